#!/usr/bin/env bash
# What big and oddly shaped texts cost the desktop tool, measured from outside the whole process
# on a private Xvfb display with openbox: for each text another program puts on the clipboard,
# a click of "一键操作" until the tool has put the result on the clipboard and answers again (it
# serves a TARGETS request), and the tool's peak resident memory during that one-click. Every
# result is checked byte for byte. Each case has a tool of its own; after it a small one-click
# brings both edit boxes back to small texts, and the memory the tool still holds then is shown
# as kept (a fresh tool holds about 35 MB).
#
# A case that takes under 5 s runs three times (the median is shown, the peak is the largest);
# a longer one runs once. The cases that end in the "没有可用文本" box (invalid_100mib: 100 MiB of
# the byte FF offered as UTF-8 text, which would become four times as much Text, past the tool's
# 256 MiB limit) are timed until the box shows, and must leave the clipboard as it was.
# Usage: bench/big_texts.sh [CASE...]   (default: every case; names as listed below)
# BUILD_DIR names the build (default: build/default).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/stats.sh"
source "$here/prose.sh"
source "$here/../tests/e2e/lib.sh"

readonly build_dir=${BUILD_DIR:-$here/../build/default}
export ZURVANE_BIN=$build_dir/app/linux/zurvane
readonly clipboard_probe=$build_dir/tests/e2e/clipboard_after_key
readonly all_cases=(lf_10mb crlf_4mb cr_lf_mixed_2mb line_10mib prose_10mib prose_100mib
    invalid_100mib)
cases=("$@")
((${#cases[@]} > 0)) || cases=("${all_cases[@]}")

echo "big_texts: one-click on big texts, time and memory of the whole tool"

# repeat TEXT BYTES: TEXT over and over, about BYTES in all.
repeat() {
    awk -v text="$1" -v count="$(($2 / ${#1}))" \
        'BEGIN { for (i = 0; i < count; i++) printf "%s", text }'
}

# make_case NAME: the clipboard's text in $E2E_TMP/source, what one-click makes of it in
# $E2E_TMP/expected.
make_case() {
    case $1 in
        lf_10mb) head -c 10000000 /dev/zero | tr '\0' '\n' >"$E2E_TMP/source" ;;
        crlf_4mb) repeat $'\r\n' 4000000 >"$E2E_TMP/source" ;;
        cr_lf_mixed_2mb) repeat $'\r\n\r\r\n' 2500000 >"$E2E_TMP/source" ;;
        line_10mib) make_prose 10485760 | tr -d '\n' >"$E2E_TMP/source" ;;
        prose_10mib) make_prose 10485760 >"$E2E_TMP/source" ;;
        prose_100mib) make_prose 104857600 >"$E2E_TMP/source" ;;
        invalid_100mib) head -c 104857600 /dev/zero | tr '\0' '\377' >"$E2E_TMP/source" ;;
        *) e2e_fail "no case named $1" ;;
    esac
    # Joined with spaces removed: no line ends (of any kind), no spaces.
    tr -d '\r\n ' <"$E2E_TMP/source" >"$E2E_TMP/expected"
}

mb() { awk -v kb="$1" 'BEGIN { printf "%.0f", kb / 1024 }'; }
# Starts the peak over from what the tool holds now.
reset_peak() { echo 5 >"/proc/$E2E_TOOL_PID/clear_refs"; }

now_us() { echo $(($(date +%s%N) / 1000)); }

# one_click: clicks "一键操作"; prints the microseconds until the tool owned the clipboard and
# until it then answered a TARGETS request.
one_click() {
    local start owner_us done_us
    xdotool mousemove "$button_x" "$button_y"
    start=$(now_us)
    read -r owner_us _ < <("$clipboard_probe" - 300 xdotool click 1) ||
        e2e_fail "no result on the clipboard"
    timeout 120 xclip -o -selection clipboard -t TARGETS >/dev/null ||
        e2e_fail "the tool does not answer after the one-click"
    done_us=$(($(now_us) - start))
    echo "$owner_us $done_us"
}

# refused_click: clicks "一键操作" for a text the tool refuses; prints the microseconds until the
# box showed, and closes it.
refused_click() {
    local start box
    xdotool mousemove "$button_x" "$button_y"
    start=$(now_us)
    xdotool click 1
    box=$(e2e_find_window "$box_title" 120) || e2e_fail "no box for a refused text"
    echo $(($(now_us) - start))
    e2e_key "$box" Return
    e2e_wait_until 10 bash -c "! xdotool search --onlyvisible --name '认真点嘛'" ||
        e2e_fail "the box stayed open"
}

# The clipboard still holds the case's source, from the program that put it there.
expect_source_kept() {
    timeout 60 xclip -o -selection clipboard >"$E2E_TMP/result"
    cmp -s "$E2E_TMP/source" "$E2E_TMP/result" || e2e_fail "the clipboard changed for $1"
}

# measure NAME: a fresh tool, the case's one-clicks, then a small one-click; adds the case's line
# to results.
measure() {
    local name=$1 samples=() peak=0 run done_us hwm median line
    make_case "$name"
    e2e_start_tool
    window=$(e2e_find_window "$main_title" 15) || e2e_fail "the tool did not show its window"
    sleep 1
    local cx cy x y
    read -r cx cy _ _ < <(e2e_client_geometry "$window")
    read -r x y < <(e2e_control_centre one_click_button)
    button_x=$((cx + x)) button_y=$((cy + y))
    for run in 1 2 3; do
        e2e_set_clipboard_file UTF8_STRING "$E2E_TMP/source"
        reset_peak
        if [[ "$name" == invalid_* ]]; then
            done_us=$(refused_click)
        else
            read -r _ done_us < <(one_click)
        fi
        samples+=("$done_us")
        hwm=$(e2e_tool_status_kb VmHWM)
        ((hwm <= peak)) || peak=$hwm
        if [[ "$name" == invalid_* ]]; then
            expect_source_kept "$name"
        else
            timeout 120 xclip -o -selection clipboard >"$E2E_TMP/result"
            cmp -s "$E2E_TMP/expected" "$E2E_TMP/result" || e2e_fail "wrong result for $name"
        fi
        ((done_us < 5000000)) || break
    done
    # Both boxes hold small texts again.
    e2e_set_clipboard_text $'a\nb\n'
    one_click >/dev/null
    e2e_wait_clipboard "ab" 10
    sleep 2
    read -r median _ < <(median_and_worst "${samples[@]}")
    printf -v line '%-16s %4s MB  done in %9s ms  peak %5s MB  kept %5s MB  (%d runs)' "$name" \
        "$(mb $(($(stat -c %s "$E2E_TMP/source") / 1024)))" "$(ms "$median")" "$(mb "$peak")" \
        "$(mb "$(e2e_tool_status_kb VmRSS)")" ${#samples[@]}
    results+=("$line")
    kill "$E2E_TOOL_PID"
    e2e_wait_tool_exit 20
}

e2e_start_desktop
results=()
for name in "${cases[@]}"; do
    e2e_log "$name"
    measure "$name"
done
printf '%s\n' "${results[@]}"
