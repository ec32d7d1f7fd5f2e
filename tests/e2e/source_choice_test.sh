#!/usr/bin/env bash
# The clipboard and the source of the global key named in the environment on an X11 desktop: a
# value the tool does not know and a source that cannot serve here each give one line on standard
# error and the automatic choice, so F1 still joins; values count without case and surrounding
# spaces; ZURVANE_GLOBAL_KEYS=none leaves the tool without a global key, says that the user asked
# so, and the button still works. A WAYLAND_DISPLAY left set by a compositor that has ended makes
# no Wayland session: the X11 grab serves F1.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

readonly lines=$' one \n two\n\nthree \n'
readonly joined="onetwothree"

start_tool() {
    e2e_start_tool
    window=$(e2e_find_window "$main_title" 15) ||
        e2e_fail "no window titled $main_title; stderr: $(cat "$E2E_TMP/tool.err")"
    xdotool windowactivate --sync "$window"
}

stop_tool() {
    e2e_key "$window" Escape
    e2e_wait_tool_exit 10
    e2e_expect_eq "exit code" 0 "$E2E_TOOL_EXIT"
}

e2e_start_desktop
unset WAYLAND_DISPLAY

e2e_log "an unknown key source and a Wayland clipboard without Wayland: said, then the automatic choice"
ZURVANE_GLOBAL_KEYS=portals ZURVANE_CLIPBOARD=wayland start_tool
e2e_expect_eq "standard error" \
    "zurvane: ZURVANE_GLOBAL_KEYS=\"portals\" is not one of x11, portal, trigger, none; choosing automatically
zurvane: ZURVANE_CLIPBOARD=wayland cannot serve: WAYLAND_DISPLAY is not set; choosing automatically" \
    "$(cat "$E2E_TMP/tool.err")"
e2e_set_clipboard_text "$lines"
xdotool key F1
e2e_wait_clipboard "$joined"
stop_tool

e2e_log "values in capitals with spaces around: taken as named"
ZURVANE_GLOBAL_KEYS=" X11 " ZURVANE_CLIPBOARD=$'Qt\t' start_tool
e2e_set_clipboard_text "$lines"
xdotool key F1
e2e_wait_clipboard "$joined"
e2e_expect_eq "standard error" "" "$(cat "$E2E_TMP/tool.err")"
stop_tool

# A compositor that has ended leaves its socket behind, with nobody listening on it.
stale_socket="$E2E_TMP/runtime/wayland-ended"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$stale_socket"
for display in "$stale_socket" wayland-never-was; do
    e2e_log "WAYLAND_DISPLAY=$display names no compositor: the X11 grab serves F1"
    WAYLAND_DISPLAY=$display start_tool
    e2e_set_clipboard_text "$lines"
    xdotool key F1
    e2e_wait_clipboard "$joined"
    e2e_expect_eq "standard error" \
        "zurvane: no Wayland compositor answers on WAYLAND_DISPLAY=\"$display\"; choosing as without it" \
        "$(cat "$E2E_TMP/tool.err")"
    stop_tool
done

e2e_log "ZURVANE_GLOBAL_KEYS=none: F1 does nothing, the button still joins"
ZURVANE_GLOBAL_KEYS=None ZURVANE_CLIPBOARD=x11 start_tool
e2e_set_clipboard_text "$lines"
xdotool key F1
sleep 0.5
e2e_clipboard_is "$lines" || e2e_fail "F1 changed the clipboard to '$(e2e_clipboard_text)'"
e2e_expect_eq "standard error" \
    "zurvane: the global key F1 is not registered: global keys are turned off (ZURVANE_GLOBAL_KEYS=none)" \
    "$(cat "$E2E_TMP/tool.err")"
e2e_click_control "$window" "${one_click_button[@]}"
e2e_wait_clipboard "$joined"
stop_tool
e2e_log "PASS"
