#!/usr/bin/env bash
# The tool on a Wayland session without a global-shortcut portal (headless sway): its windows
# through XWayland, the clipboard through data control, the global key through sway's
# `bindsym F1 exec zurvane --trigger`. F1 pressed while a native Wayland window has the focus joins
# the lines that wl-copy put on the clipboard; a picture on the clipboard stays; --trigger without
# a running tool fails with a message, an unknown argument with exit code 2.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wayland_lib.sh"

readonly lines=$' one \n two\n\nthree \n'
readonly joined="onetwothree"

wayland_prepare
tool=$WAYLAND_TOOL
wayland_start_desktop "bindsym F1 exec $tool --trigger"

e2e_log "--trigger with no tool running: exit code 1 and a message"
code=0
sway_as_user "$tool" --trigger 2>"$E2E_TMP/trigger.err" || code=$?
e2e_expect_eq "exit code of --trigger without a tool" 1 "$code"
grep -q "no Zurvane is running" "$E2E_TMP/trigger.err" ||
    e2e_fail "no message for --trigger without a tool: $(cat "$E2E_TMP/trigger.err")"

e2e_log "an unknown argument: exit code 2"
code=0
sway_as_user "$tool" --no-such-option 2>"$E2E_TMP/wrong.err" || code=$?
e2e_expect_eq "exit code for an unknown argument" 2 "$code"

e2e_log "the tool started, then a native Wayland window (foot) focused"
wayland_start_tool
wayland_focus_native_window

e2e_log "F1 in foot: the lines wl-copy put there come back joined"
printf '%s' "$lines" | wl-copy
wtype -k F1
wayland_wait_clipboard "$joined"
e2e_expect_eq "focused window after F1" foot "$(sway_focused_app)"

e2e_log "once more, with Chinese text"
printf '第一行 \n 第二行\n' | wl-copy
wtype -k F1
wayland_wait_clipboard "第一行第二行"

e2e_log "a picture on the clipboard: the message box, the picture stays"
e2e_make_png >/dev/null
wl-copy --type image/png <"$E2E_TMP/picture.png"
wtype -k F1
box=$(e2e_find_window "$box_title" 10) || e2e_fail "no box titled $box_title"
e2e_expect_eq "clipboard types" "image/png" "$(wl-paste --list-types)"
cmp -s "$E2E_TMP/picture.png" <(wl-paste --type image/png) || e2e_fail "the picture changed"
wayland_close_box "$box"
e2e_expect_eq "clipboard types after the box" "image/png" "$(wl-paste --list-types)"

e2e_log "zurvane --trigger run by hand: exit code 0, the clipboard joined"
printf 'a\nb\n' | wl-copy
sway_as_user "$tool" --trigger || e2e_fail "--trigger failed with the tool running"
wayland_wait_clipboard "ab"

e2e_log "Esc in the main window ends the tool with exit code 0"
wayland_stop_tool
e2e_log "PASS"
