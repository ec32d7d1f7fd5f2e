#!/usr/bin/env bash
# zurvane.exe under Wine, driven as a user would with xdotool and xclip: the hotkey joins the
# clipboard's lines (whatever ends them) and keeps every character, the window's title, outer
# size and place, the settings toggle, the "中文" button, the box for a clipboard without text,
# and Esc ending the program with exit code 0.
# Sizes and clicks follow the system's DPI: the layouts are pixels at 100 %.
#
#   ZURVANE_EXE   the program (CTest sets it)
#   ZURVANE_SET_CLIPBOARD   set_clipboard_text.exe, which copies text as a Windows program would
#   ZURVANE_WINE_LOGPIXELS   the system's DPI (wine-env.sh; default 96)
# Uses the display in DISPLAY (scripts/test-windows starts one with a window manager), else
# starts its own, with a Wine prefix of its own.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exe=${ZURVANE_EXE:?ZURVANE_EXE names zurvane.exe}
set_clipboard_text=${ZURVANE_SET_CLIPBOARD:?ZURVANE_SET_CLIPBOARD names set_clipboard_text.exe}
source "$here/wine-env.sh"
source "$here/x-session.sh"
source "$here/x-helpers.sh"

tool=""
cleanup() {
    [ -n "$tool" ] && kill "$tool" 2>/dev/null
    x_session_stop
}
trap cleanup EXIT
wine_env_own_display
wine_env_setup

failures=0
check() {  # description, expected, actual
    if [ "$2" == "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1"
        echo "  expected: $(printf '%s' "$2" | od -An -tx1 | tr -s ' \n' ' ')"
        echo "  actual:   $(printf '%s' "$3" | od -An -tx1 | tr -s ' \n' ' ')"
        failures=$((failures + 1))
    fi
}

# Copies text in Wine, as a user copying from another Windows program, line ends as given, and
# waits until X sees it too. (Text an X program holds reaches the tool only if that program
# answers Wine within half a second, which a loaded machine does not always do.) Wine hands X
# each CR LF as LF, and an unpaired surrogate (given as its three UTF-8 bytes) as U+FFFD: the
# second argument says what X reads where it differs otherwise.
copy_text() {  # text, [text as X reads it]
    printf '%s' "$1" | wine_run "$set_clipboard_text" >/dev/null 2>&1
    local readable=${2:-${1//$'\r\n'/$'\n'}}  # as $(clipboard) reads it: without the final LFs
    while [[ $readable == *$'\n' ]]; do readable=${readable%$'\n'}; done
    wait_for "$readable" clipboard >/dev/null
}

# Copies text, presses F1 and checks what the tool leaves on the clipboard, byte for byte.
check_join() {  # description, text to copy, joined text, [copied text as X reads it]
    copy_text "$2" "${4:-}"
    # Wine delivers the hotkey only while one of its windows has the X focus.
    activate "$main"
    xdotool key F1
    check "$1" "$3" "$(wait_for "$3" clipboard)"
}

echo "e2e: zurvane.exe under Wine on $DISPLAY at $wine_logpixels DPI"
# The tool first: Wine's desktop process, which serves the clipboard to X, drops it about a
# second after the last Windows program ends (set_clipboard_text.exe, were it alone), and an X
# read sent as it does so is never answered.
env "${wine_locale[@]}" "${wine_command[@]}" "$exe" </dev/null >/dev/null 2>&1 &
tool=$!

main=$(find_window 'Zurvane')
[ -n "$main" ] || { echo "FAILED: no main window"; exit 1; }
check "the main window's title" "Zurvane——Kelvoth" "$(xdotool getwindowname "$main")"
check "the main window's outer size" "$(size 539 240)" "$(window_size "$main")"
check "centred on the screen for the defined size" \
    "$(((1280 - $(px 539)) / 2)),$(((1024 - $(px 267)) / 2))" "$(window_position "$main")"

check_join "F1 joins lines that end in LF alone" $'第一行 \n second line\n\n  第三行\n' \
    "第一行secondline第三行"
check_join "F1 joins lines that end in CR alone" $'第一行 \r second line\r\r  第三行\r' \
    "第一行secondline第三行"
check_join "F1 joins lines that end in CR LF" $'第一行 \r\n second line\r\n\r\n  第三行\r\n' \
    "第一行secondline第三行"
check_join "F1 keeps every character, none of them in GBK" \
    $'a😀 한국어\nöß ñ À\n\u200B\uFEFF𠀀\n end' $'a😀한국어ößñÀ\u200B\uFEFF𠀀end'
check_join "F1 makes an unpaired surrogate U+FFFD" $'a\xED\xA0\xBD\nb' $'a\uFFFDb' $'a\uFFFD\nb'

click_at_scale "$main" 224 120 80 32  # 设置
check "设置 expands the window" "$(size 539 267)" "$(wait_for "$(size 539 267)" window_size "$main")"
click_at_scale "$main" 224 120 80 32  # 收起
check "收起 collapses it again" "$(size 539 240)" \
    "$(wait_for "$(size 539 240)" window_size "$main")"

click_at_scale "$main" 224 120 80 32  # 设置 again: the row with "中文" comes into view
wait_for "$(size 539 267)" window_size "$main" >/dev/null
copy_text 'Hello, world!'
click_at_scale "$main" 456 216 32 17  # 中文
check "中文 converts the clipboard's punctuation" "Hello，　world！" \
    "$(wait_for "Hello，　world！" clipboard)"

set_clipboard_picture
activate "$main"
xdotool key F1
box=$(find_window '认真点嘛')
check "a clipboard with only a picture gets the box" "╮(╯▽╰)╭认真点嘛" \
    "$( [ -n "$box" ] && xdotool getwindowname "$box")"
if [ -n "$box" ]; then
    activate "$box"
    xdotool key Return
    check "the box closes with its OK button" "" \
        "$(wait_for "" xdotool search --onlyvisible --name '认真点嘛')"
fi
check "the picture stays on the clipboard" "image/png" "$(offers_picture)"

activate "$main"
xdotool key Escape
for _ in $(seq 1 100); do
    kill -0 "$tool" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$tool" 2>/dev/null; then
    echo "FAILED: Esc did not end the program"
    failures=$((failures + 1))
else
    status=0
    wait "$tool" || status=$?
    tool=""
    check "Esc ends the program with exit code 0" 0 "$status"
fi

if [ "$failures" -ne 0 ]; then
    echo "e2e: $failures check(s) failed"
    exit 1
fi
echo "e2e: all checks passed"
