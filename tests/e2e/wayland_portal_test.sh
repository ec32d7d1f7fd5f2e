#!/usr/bin/env bash
# The tool on a Wayland session whose desktop portal offers global shortcuts: a fake portal
# (tests/platform/wayland/fake_portal.py on the session bus) on headless sway. The tool binds F1 by its
# name; the portal's activation joins the clipboard; 保存 in the hotkey window binds the new key
# (in a new session, the old one closed); a second copy binds nothing; a portal that binds another
# trigger leaves the tool without a key and says why on standard error; a portal that never
# answers, or is stopped, does not keep the window from showing at once, and `zurvane --trigger`
# still joins.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wayland_lib.sh"

readonly lines=$' one \n two\n\nthree \n'
readonly joined="onetwothree"

wayland_prepare
template=$(sway_copy_program "$here/../platform/wayland/fake_portal.py")
wayland_start_desktop

PORTAL_PID=
# start_portal [JSON]: the fake portal, replacing the one before.
start_portal() {
    stop_portal
    sway_as_user /usr/bin/python3 -m dbusmock --template "$template" -p "${1:-{\}}" \
        >"$E2E_TMP/portal.log" 2>&1 &
    PORTAL_PID=$!
    e2e_wait_until 15 portal_call Sessions || e2e_fail "the fake portal did not start: $(cat "$E2E_TMP/portal.log")"
}
stop_portal() {
    [[ -n "$PORTAL_PID" ]] || return 0
    kill "$PORTAL_PID" 2>/dev/null || true
    wait "$PORTAL_PID" 2>/dev/null || true
    PORTAL_PID=
}
SWAY_CLEANUP+=("stop_portal")

# portal_call METHOD [ARGUMENT...]: a call of the fake portal's control interface.
portal_call() {
    sway_as_user gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop --method "org.freedesktop.DBus.Mock.$1" \
        "${@:2}"
}
# The portal's sessions and their shortcuts, as gdbus prints them.
portal_sessions() { portal_call Sessions; }
session_count() { portal_sessions | grep -o "/session/" | wc -l; }
press() { portal_call Press "$1" >/dev/null; }

# press_does_nothing SHORTCUT: the clipboard keeps its lines, no box shows.
press_does_nothing() {
    printf '%s' "$lines" | wl-copy
    press "$1"
    sleep 0.5
    wayland_clipboard_is "$lines" || e2e_fail "$1 changed the clipboard to '$(wl-paste --no-newline)'"
    if e2e_window_shown "$box_title"; then e2e_fail "$1 showed a message box"; fi
}

bound() { portal_sessions | grep -q "'one-click-$1': '$1'"; }

start_portal
wayland_start_tool
e2e_log "the tool made one session and bound F1 by its name"
e2e_wait_until 10 bound F1 || e2e_fail "F1 not bound: $(portal_sessions)"
e2e_expect_eq "sessions" 1 "$(session_count)"

e2e_log "the portal's activation of the shortcut joins the clipboard's lines"
printf '%s' "$lines" | wl-copy
press one-click-F1
wayland_wait_clipboard "$joined"

e2e_log "保存 in the hotkey window binds F2 (a new session, the old one closed); F1 no longer does anything"
e2e_click_control "$WAYLAND_WINDOW" "${settings_button[@]}"
sleep 0.5
e2e_click_control "$WAYLAND_WINDOW" "${change_key_button[@]}"
hotkey_window=$(e2e_find_window "$hotkey_title" 10) || e2e_fail "no window titled $hotkey_title"
sway_x11_key "$hotkey_window" F2
e2e_click_control "$hotkey_window" "${save_button[@]}"
e2e_wait_until 5 bash -c "! xdotool search --onlyvisible --name '$hotkey_title'" ||
    e2e_fail "the hotkey window stayed open"
e2e_wait_until 10 bound F2 || e2e_fail "F2 not bound: $(portal_sessions)"
e2e_expect_eq "sessions" 1 "$(session_count)"
printf '%s' "$lines" | wl-copy
press one-click-F2
wayland_wait_clipboard "$joined"
press_does_nothing one-click-F1

e2e_log "a second copy binds nothing; the first still answers"
sway_as_user "$WAYLAND_TOOL" 2>"$E2E_TMP/second.err" &
second=$!
E2E_PIDS+=("$second")
e2e_wait_until 15 bash -c "[[ \$(xdotool search --onlyvisible --name '^Zurvane' | wc -l) -ge 2 ]]" ||
    e2e_fail "the second copy did not show its window"
e2e_expect_eq "sessions" 1 "$(session_count)"
printf '%s' "$lines" | wl-copy
press one-click-F2
wayland_wait_clipboard "$joined"
kill "$second"
e2e_expect_eq "the second copy's standard error" \
    "zurvane: the global key F1 is not registered: another copy of zurvane runs and takes the key" \
    "$(cat "$E2E_TMP/second.err")"
wayland_stop_tool

e2e_log "a portal that binds another trigger than asked: no key, and one line on standard error"
start_portal '{"bound_trigger": "F5"}'
wayland_start_tool
press_does_nothing one-click-F1
e2e_wait_until 5 test -s "$E2E_TMP/tool.err" || true
e2e_expect_eq "the tool's standard error" \
    "zurvane: the global key F1 is not registered: the desktop did not bind it" \
    "$(cat "$E2E_TMP/tool.err")"
wayland_stop_tool

# trigger_joins: `zurvane --trigger` joins the clipboard's lines.
trigger_joins() {
    printf '%s' "$lines" | wl-copy
    sway_as_user "$WAYLAND_TOOL" --trigger || e2e_fail "--trigger failed"
    wayland_wait_clipboard "$joined"
}

for never in CreateSession BindShortcuts; do
    e2e_log "a portal that never answers $never: the window at once, --trigger joins"
    start_portal "{\"never_answer\": [\"$never\"]}"
    started=$SECONDS
    wayland_start_tool
    ((SECONDS - started <= 5)) || e2e_fail "the window took $((SECONDS - started)) s"
    trigger_joins
    press_does_nothing one-click-F1
    wayland_stop_tool
done

e2e_log "a portal stopped at start: the window at once, --trigger joins"
start_portal
kill -STOP "$PORTAL_PID"
started=$SECONDS
wayland_start_tool
((SECONDS - started <= 5)) || e2e_fail "the window took $((SECONDS - started)) s"
trigger_joins
kill -CONT "$PORTAL_PID"

e2e_log "a portal that starts again binds the key again"
start_portal
e2e_wait_until 10 bound F1 || e2e_fail "F1 not bound again: $(portal_sessions)"
printf '%s' "$lines" | wl-copy
press one-click-F1
wayland_wait_clipboard "$joined"
wayland_stop_tool
e2e_log "PASS"
