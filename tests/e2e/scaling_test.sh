#!/usr/bin/env bash
# The windows on scaled screens, driven from outside at factors 1, 1.5 and 2, each set the way a
# desktop sets it (nothing, the X server's Xft.dpi, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS):
# the main window's outer size and place, 设置 toggling the height and back, the settings row
# out of sight while collapsed, a click at each button's scaled centre reaching that button, and
# the outer sizes of the hotkey and About windows. Sizes in device pixels may be off by one
# from the exact product: Qt rounds each length and position to whole device pixels.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

factor=1
# Layout pixels at the factor, rounded as Qt rounds.
px() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", int(v * f + 0.5) }'; }
near() { (($1 - $2 <= 1 && $2 - $1 <= 1)); }

outer_size_near() {  # window, layout width, layout height
    local x y w h
    read -r x y w h < <(e2e_outer_geometry "$1")
    near "$w" "$(px "$2")" && near "$h" "$(px "$3")"
}

expect_outer_size() {  # what, window, layout width, layout height
    e2e_wait_until 5 outer_size_near "$2" "$3" "$4" ||
        e2e_fail "$1: outer geometry $(e2e_outer_geometry "$2"), not $(px "$3") x $(px "$4") (±1)"
}

# The scaled centre of a box's side: its start and length in layout pixels.
centre() { awk -v s="$1" -v l="$2" -v f="$factor" 'BEGIN { printf "%d", int((s + l / 2) * f) }'; }

# A click at the scaled centre of a button of the main window.
click() {
    local -n box=$1
    xdotool mousemove --window "$window" "$(centre "${box[0]}" "${box[2]}")" \
        "$(centre "${box[1]}" "${box[3]}")" click 1
    xdotool mousemove 0 0
}

# Every pixel of the client area from the settings row's scaled top down is one colour: the
# window's background.
row_out_of_sight() {
    local x y w h top colours
    read -r x y w h < <(e2e_client_geometry "$window")
    top=$(px 216)
    ((top < h)) || return 0
    colours=$(import -window root -crop "${w}x$((h - top))+${x}+$((y + top))" +repage \
        -format '%k' info: 2>/dev/null)
    [[ "$colours" == 1 ]] || e2e_fail "the settings row shows: $colours colours below $top of $h"
}

# One run of the tool with the environment given, at the factor it makes.
run_at() {  # factor, how, environment...
    factor=$1
    e2e_log "factor $factor: $2"
    shift 2
    env "$@" "$ZURVANE_BIN" 2>"$E2E_TMP/tool.err" &
    E2E_TOOL_PID=$!
    window=$(e2e_find_window "$main_title" 15) || e2e_fail "no main window: $(cat "$E2E_TMP/tool.err")"

    expect_outer_size "collapsed at start" "$window" 539 240
    local x0 y0 x y _
    read -r x0 y0 _ _ < <(e2e_outer_geometry "$window")
    near "$x0" $(((1280 - $(px 539)) / 2)) ||
        e2e_fail "left edge $x0, not centred: $(((1280 - $(px 539)) / 2))"
    near "$y0" $(((1024 - $(px 267)) / 2)) ||
        e2e_fail "top edge $y0, not centred for the defined height: $(((1024 - $(px 267)) / 2))"
    sleep 0.3  # the first paint
    row_out_of_sight

    e2e_log "  设置 expands, the corner stays"
    click settings_button
    expect_outer_size "expanded" "$window" 539 267
    read -r x y _ _ < <(e2e_outer_geometry "$window")
    e2e_expect_eq "top-left corner after expanding" "$x0 $y0" "$x $y"

    e2e_log "  each button's scaled centre reaches that button"
    click convert_button  # the first box's text, joined into the second
    click copy_button
    e2e_wait_clipboard '这里输入将要转换的文本'
    e2e_set_clipboard_text 'Hi, you.'
    click chinese_button
    e2e_wait_clipboard 'Hi，　you。'
    click english_button
    e2e_wait_clipboard 'Hi, you.'
    e2e_set_clipboard_text $'one\ntwo'
    click one_click_button
    e2e_wait_clipboard 'onetwo'
    click change_key_button
    local hotkey
    hotkey=$(e2e_find_window "$hotkey_title" 5) || e2e_fail "更改快捷键 opened no hotkey window"
    expect_outer_size "the hotkey window" "$hotkey" 207 140
    e2e_key "$hotkey" Escape
    e2e_wait_until 5 bash -c "! xwininfo -id $hotkey 2>/dev/null | grep -q IsViewable" ||
        e2e_fail "the hotkey window stayed"
    click about_button
    local about
    about=$(e2e_find_window "$about_title" 5) || e2e_fail "关于 opened no About window"
    expect_outer_size "the About window" "$about" 394 194
    e2e_key "$about" alt+F4
    e2e_wait_until 5 bash -c "! xwininfo -id $about 2>/dev/null | grep -q IsViewable" ||
        e2e_fail "the About window stayed"

    e2e_log "  收起 collapses again, the row goes out of sight"
    click settings_button
    expect_outer_size "collapsed again" "$window" 539 240
    sleep 0.3
    row_out_of_sight

    e2e_key "$window" Escape
    e2e_wait_tool_exit 10
    e2e_expect_eq "exit code" 0 "$E2E_TOOL_EXIT"
}

e2e_start_desktop
run_at 1 "no scaling"
run_at 2 "QT_SCALE_FACTOR=2" QT_SCALE_FACTOR=2
run_at 2 "QT_SCREEN_SCALE_FACTORS=2" QT_SCREEN_SCALE_FACTORS=2
# The X server's DPI, as a desktop sets it for every program (Qt 6 reads it when it starts).
xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t144\n'
run_at 1.5 "Xft.dpi 144"
xprop -root -remove RESOURCE_MANAGER
run_at 1.5 "QT_SCALE_FACTOR=1.5" QT_SCALE_FACTOR=1.5
e2e_log "PASS"
