#!/usr/bin/env bash
# The global key of zurvane.exe under Wine on big clipboard texts: for 64 KiB, 1 MiB and 10 MiB
# of lines copied by a Windows program, from the start of `xdotool key F1` until the tool owns
# the clipboard with the joined text ("clipboard"), and until its window answers again
# ("answers": a _NET_WM_PING, as a window manager asks whether a window still answers, sent once
# the clipboard has changed and answered from the tool's event loop, so after the boxes are
# filled). Both from outside (tests/e2e/clipboard_after_key.cpp); one press per size, the
# joined text checked with xclip afterwards.
#
# Usage: bench/wine_big_text_latency.sh [SIZE...]   (bytes of UTF-8; default 65536 1048576 10485760)
# ZURVANE_EXE and ZURVANE_SET_CLIPBOARD name the programs (default: the windows build's). Uses the
# display in DISPLAY, else starts Xvfb with openbox and a Wine prefix of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/stats.sh"
source "$here/../tests/windows/wine-env.sh"
source "$here/../tests/windows/x-session.sh"
source "$here/../tests/windows/x-helpers.sh"

sizes=("$@")
((${#sizes[@]})) || sizes=(65536 1048576 10485760)
exe=${ZURVANE_EXE:-$here/../build/windows/app/windows/zurvane.exe}
set_clipboard_text=${ZURVANE_SET_CLIPBOARD:-$here/../build/windows/tests/windows/set_clipboard_text.exe}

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
echo "wine-big-text: zurvane.exe under Wine on $DISPLAY, sizes: ${sizes[*]}"

probe="$work/clipboard_after_key"
c++ -O2 -o "$probe" "$here/../tests/e2e/clipboard_after_key.cpp" -lxcb

env "${wine_locale[@]}" "${wine_command[@]}" "$exe" </dev/null >/dev/null 2>&1 &
tool=$!
main=$(find_window 'Zurvane')
[ -n "$main" ] || { echo "wine-big-text: the tool did not show its window" >&2; exit 1; }

clipboard_is() { timeout 20 xclip -selection clipboard -o >"$work/clipboard" 2>/dev/null && cmp -s "$1" "$work/clipboard"; }

for size in "${sizes[@]}"; do
    # Lines of Chinese and Latin text with spaces to remove, CR LF as Windows programs end them.
    LC_ALL=C awk -v size="$size" 'BEGIN {
        while (total < size) {
            line = sprintf("  这是硬换行的一行文字 with some Latin words, 第%d字  ", n++)
            printf "%s\r\n", line
            total += length(line) + 2
        }
    }' >"$work/text"
    tr -d ' \r\n' <"$work/text" >"$work/joined"
    wine_run "$set_clipboard_text" <"$work/text" >/dev/null 2>&1
    # Wine delivers the hotkey only while its window has the X focus.
    activate "$main"
    read -r clipboard_us _ answer_us < <("$probe" --ping "$main" - 60 xdotool key --delay 0 F1) || {
        echo "wine-big-text: $size bytes: no new clipboard or no answer within 60 s" >&2
        exit 1
    }
    for _ in $(seq 1 50); do clipboard_is "$work/joined" && break; sleep 0.2; done
    clipboard_is "$work/joined" || {
        echo "wine-big-text: $size bytes: not the joined text on the clipboard" >&2
        exit 1
    }
    printf '%9s bytes: clipboard %8s ms, answers %8s ms\n' "$size" "$(ms "$clipboard_us")" \
        "$(ms "$answer_us")"
done
