#!/usr/bin/env bash
# zurvane.exe under Wine with a big text, driven as a user would with xdotool and xclip: a few
# megabytes of lines copied by a Windows program, F1, and the clipboard holds the joined text
# within seconds, the window then answers a click at once, and both boxes hold exactly their
# texts (select all and copy in each). The edit control of Windows took minutes for this.
#
#   ZURVANE_EXE   the program (CTest sets it)
#   ZURVANE_SET_CLIPBOARD   set_clipboard_text.exe, which copies text as a Windows program would
# Uses the display in DISPLAY (scripts/test-windows starts one with a window manager), else
# starts its own, with a Wine prefix of its own.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exe=${ZURVANE_EXE:?ZURVANE_EXE names zurvane.exe}
set_clipboard_text=${ZURVANE_SET_CLIPBOARD:?ZURVANE_SET_CLIPBOARD names set_clipboard_text.exe}
source "$here/wine-env.sh"
source "$here/x-session.sh"
source "$here/x-helpers.sh"

# Far above what the tool takes (a tenth of a second here), far below what a stuck window takes.
readonly bound_seconds=5

work=$(mktemp -d "${TMPDIR:-/tmp}/zurvane-wine-big.XXXXXX")
tool=""
cleanup() {
    [ -n "$tool" ] && kill "$tool" 2>/dev/null
    x_session_stop
    rm -rf "$work"
}
trap cleanup EXIT
wine_env_own_display
wine_env_setup

failures=0
fail() {
    echo "FAILED: $1"
    failures=$((failures + 1))
}

clipboard_is() { timeout 10 xclip -selection clipboard -o >"$work/clipboard" 2>/dev/null && cmp -s "$1" "$work/clipboard"; }

# Waits up to the bound for a command to succeed; prints the seconds it took.
within_bound() {
    local start=$EPOCHREALTIME
    local deadline=$((SECONDS + bound_seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
    awk -v start="$start" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.2f", end - start }'
}

echo "e2e: a big text through zurvane.exe under Wine on $DISPLAY"
# The tool first: Wine's desktop process drops the clipboard about a second after the last
# Windows program ends (see e2e_test.sh).
env "${wine_locale[@]}" "${wine_command[@]}" "$exe" </dev/null >/dev/null 2>&1 &
tool=$!
main=$(find_window 'Zurvane')
[ -n "$main" ] || { echo "FAILED: no main window"; exit 1; }

# 4 MiB of lines with spaces to remove, CR LF as Windows programs end them.
LC_ALL=C awk 'BEGIN {
    while (total < 4 * 1024 * 1024) {
        line = sprintf("  第%d行：硬换行的文字 with Latin words  ", n++)
        printf "%s\r\n", line
        total += length(line) + 2
    }
}' >"$work/text"
tr -d ' \r\n' <"$work/text" >"$work/joined"
tr -d '\r' <"$work/text" >"$work/text_lf"  # as X programs get it from Wine
wine_run "$set_clipboard_text" <"$work/text" >/dev/null 2>&1

activate "$main"
xdotool key F1
if took=$(within_bound clipboard_is "$work/joined"); then
    echo "ok: F1 leaves the joined text on the clipboard (${took} s)"
else
    fail "the joined text was not on the clipboard within $bound_seconds s"
fi

window_is() { [ "$(window_size "$main")" == "$1" ]; }
click_at_scale "$main" 224 120 80 32  # 设置
if took=$(within_bound window_is "$(size 539 267)"); then
    echo "ok: then the window answers a click on 设置 (${took} s)"
else
    fail "the window did not answer a click on 设置 within $bound_seconds s"
fi

# Each box's text, selected and copied as a user would. Another text goes on the clipboard
# first, so that the check cannot find the box's text there from before.
copy_box() {  # left, top, width, height of the box
    set_clipboard "before the copy"
    click_at_scale "$main" "$@"
    xdotool key ctrl+a ctrl+c
}
copy_box 310 18 214 182  # 编辑框2
if within_bound clipboard_is "$work/joined" >/dev/null; then
    echo "ok: the right box holds exactly the joined text"
else
    fail "the right box does not hold exactly the joined text"
fi
copy_box 6 19 214 181  # 编辑框1
if within_bound clipboard_is "$work/text_lf" >/dev/null; then
    echo "ok: the left box holds exactly the copied text"
else
    fail "the left box does not hold exactly the copied text"
fi

if [ "$failures" -ne 0 ]; then
    echo "e2e: $failures check(s) failed"
    exit 1
fi
echo "e2e: all checks passed"
