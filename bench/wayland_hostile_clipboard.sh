#!/usr/bin/env bash
# The tool's Wayland clipboard against clipboard programs that misbehave on purpose
# (tests/platform/wayland/hostile_data_control.c) on a private headless sway, with the open-file
# limit of a usual desktop (1,024). One row per attack, each against a freshly started tool,
# one-click run by `zurvane --trigger`: the time to the "没有可用文本" box (or none), the tool's peak
# and present memory, what the clipboard holds afterwards, and whether the tool joins the next
# copied text. Meant for comparing two builds of the tool; it fails on nothing but a broken setup.
#
# Usage: bench/wayland_hostile_clipboard.sh
# BUILD_DIR names the build with the hostile client (default: build/default); ZURVANE_BIN the tool
# to attack (default: the one in BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/wayland_lib.sh"

readonly build_dir=${BUILD_DIR:-$here/../build/default}
readonly hostile="$build_dir/tests/platform/wayland/hostile_data_control"
export ZURVANE_BIN=${ZURVANE_BIN:-$build_dir/app/linux/zurvane}

wayland_prepare
wayland_start_desktop
ulimit -Sn 1024  # the tool inherits it; the hostile client raises its own

# In a subshell of its own: sway_as_user replaces a subshell it runs in, and press runs in $(...).
press() { (sway_as_user "$WAYLAND_TOOL" --trigger 2>/dev/null) || true; }

hostile_pid=
start_hostile() {
    : >"$E2E_TMP/hostile.out"  # the client's own redirection empties it only once it has started
    "$hostile" "$@" >"$E2E_TMP/hostile.out" 2>&1 &
    hostile_pid=$!
    E2E_PIDS+=("$hostile_pid")
    e2e_wait_until 20 grep -qx ready "$E2E_TMP/hostile.out" || e2e_fail "hostile client $*: not ready"
}
stop_hostile() {
    kill "$hostile_pid" 2>/dev/null || true
    wait "$hostile_pid" 2>/dev/null || true
}

# Closes the box if it is open; true if it was.
close_box() {
    local box
    box=$(e2e_find_window "$box_title" "${1:-0}") || return 1
    sway_x11_key "$box" Return
    e2e_wait_until 5 bash -c "! xdotool search --onlyvisible --name '认真点嘛'" || true
}

memory() {
    printf '%d / %d MiB' "$(($(e2e_tool_status_kb VmHWM) / 1024))" "$(($(e2e_tool_status_kb VmRSS) / 1024))"
}

clipboard_now() {
    local types
    types=$(timeout 5 wl-paste --list-types 2>/dev/null | head -n 3 | tr '\n' ' ') || true
    [[ -n "$types" ]] || { echo "nothing"; return; }
    if [[ "$types" == *text/plain* ]]; then
        echo "text of $(timeout 5 wl-paste --no-newline 2>/dev/null | wc -c) bytes"
    else
        echo "$types"
    fi
}

joins_next_text() {
    printf 'one \n two\n' | wl-copy
    press
    if e2e_wait_until 5 wayland_clipboard_is onetwo; then echo "joins next"; else echo "next press: $(clipboard_now)"; fi
}

open_descriptors() { find "/proc/$E2E_TOOL_PID/fd" -mindepth 1 | wc -l; }

# row ATTACK RESULT...
row() { printf '%-28s | %s\n' "$1" "${*:2}"; }

restart_tool() {
    if [[ -n "${E2E_TOOL_PID:-}" ]]; then
        kill "$E2E_TOOL_PID" 2>/dev/null || true
        wait "$E2E_TOOL_PID" 2>/dev/null || true
        close_box || true
    fi
    wayland_start_tool
    sleep 0.5
}

# One press against an owner; reports the box's time, memory and the clipboard.
press_against() {
    local start box_ms="no box"
    start=$(e2e_now)
    press
    if e2e_find_window "$box_title" 7 >/dev/null; then
        box_ms="box after $(e2e_elapsed_ms "$start" "$(e2e_now)") ms"
    fi
    printf '%s; memory %s' "$box_ms" "$(memory)"
}

for types in "20000 20" "60 4000"; do
    restart_tool
    read -r count length <<<"$types"
    start_hostile types "$count" "$length"
    result="$(press_against); clipboard: $(clipboard_now)"
    close_box || true
    stop_hostile
    sleep 2
    row "types $count x $length" "$result; then $(joins_next_text)"
done

restart_tool
start_hostile die 100000
result=$(press_against)
wait "$hostile_pid" 2>/dev/null || true
row "dies after 100 kB" "$result; clipboard: $(clipboard_now)"
close_box || true

restart_tool
start_hostile flip 1
boxes=0
for _ in $(seq 40); do
    press
    sleep 0.3
    if close_box; then boxes=$((boxes + 1)); fi
done
stop_hostile
row "flips every ms, 40 presses" "$boxes boxes; texts written: $(grep -c '^other ' "$E2E_TMP/hostile.out" || true), empty: $(grep -c '^other 0$' "$E2E_TMP/hostile.out" || true); memory $(memory)"

restart_tool
python3 -c 'import sys; sys.stdout.write(("b" * 100 + "\n") * 2000)' | wl-copy
press
e2e_wait_until 10 bash -c '[[ "$(timeout 5 wl-paste --no-newline | wc -c)" == 200000 ]]' || true
before=$(open_descriptors)
start_hostile unread 1100
sleep 1
during=$(open_descriptors)
stop_hostile
sleep 3
row "1,100 unread pastes" "descriptors $before before, $during during, $(open_descriptors) 3 s after; then $(joins_next_text)"

restart_tool
python3 -c 'import sys; sys.stdout.write(("a" * 100 + "\n") * 9063 + "a" * 52 + "\n")' | wl-copy
press
e2e_wait_until 10 bash -c '[[ "$(timeout 5 wl-paste --no-newline | wc -c)" == 906352 ]]' || true
row "reader waits 2 s" "$(timeout 40 bash -c 'wl-paste --no-newline | (sleep 2; wc -c)') of 906352 bytes"
