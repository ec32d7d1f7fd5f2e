#!/usr/bin/env bash
# Without a D-Bus session bus (no DBUS_SESSION_BUS_ADDRESS, nothing at $XDG_RUNTIME_DIR/bus) the
# tool starts none: libdbus would otherwise autolaunch one for the first connection (dbus-launch,
# whose bus outlives the tool; Qt's accessibility bridge connects by itself), and the desktop
# portal with its back ends would be activated on it. On X11 the key grab serves F1 all the same;
# ZURVANE_GLOBAL_KEYS=portal says why it cannot serve; `zurvane --trigger` says there is no bus.
# Every process the tool starts carries the mark it is given in its environment (a bus passes
# its own on to the services it activates): none may run beside the tool, nor after it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

readonly lines=$' one \n two\n\nthree \n'
readonly joined="onetwothree"

# The processes other than the tool whose environment holds the mark, one "pid command" a line.
marked_processes() {
    local entry pid
    for entry in /proc/[0-9]*; do
        pid=${entry#/proc/}
        [[ "$pid" == "${E2E_TOOL_PID:-}" ]] && continue
        if tr '\0' '\n' <"$entry/environ" 2>/dev/null | grep -qxF "$mark"; then
            printf '%s %s\n' "$pid" "$(tr '\0' ' ' <"$entry/cmdline" 2>/dev/null)"
        fi
    done
}

expect_none_started() {
    local started
    started=$(marked_processes)
    [[ -z "$started" ]] || e2e_fail "$1, the tool has started: $started"
}

# A failing run leaves nothing behind either: what the tool started ends with the test.
end_marked_processes() {
    local pid command
    while read -r pid command; do
        kill "$pid" 2>/dev/null || true
    done < <(marked_processes)
}
trap 'end_marked_processes; e2e_cleanup' EXIT

e2e_start_desktop
unset DBUS_SESSION_BUS_ADDRESS
readonly mark="ZURVANE_E2E_MARK=$E2E_TMP"
expect_none_started "before the tool ran"

for keys in "" portal; do
    e2e_log "ZURVANE_GLOBAL_KEYS=$keys without a session bus: no bus started, F1 grabbed on X11"
    env "$mark" ZURVANE_GLOBAL_KEYS="$keys" "$ZURVANE_BIN" 2>"$E2E_TMP/tool.err" &
    E2E_TOOL_PID=$!
    window=$(e2e_find_window "$main_title" 15) ||
        e2e_fail "no window titled $main_title; stderr: $(cat "$E2E_TMP/tool.err")"
    e2e_set_clipboard_text "$lines"
    xdotool key F1
    e2e_wait_clipboard "$joined"
    # The windows are made, so Qt's accessibility bridge has asked for the bus by now.
    expect_none_started "while it runs"
    if [[ "$keys" == portal ]]; then
        e2e_expect_eq "standard error" \
            "zurvane: ZURVANE_GLOBAL_KEYS=portal cannot serve: no D-Bus session bus (DBUS_SESSION_BUS_ADDRESS is not set and $XDG_RUNTIME_DIR/bus is not a bus socket of this user's); choosing automatically" \
            "$(cat "$E2E_TMP/tool.err")"
    else
        e2e_expect_eq "standard error" "" "$(cat "$E2E_TMP/tool.err")"
    fi
    e2e_key "$window" Escape
    e2e_wait_tool_exit 10
    e2e_expect_eq "exit code" 0 "$E2E_TOOL_EXIT"
    expect_none_started "after it ended"
done

e2e_log "zurvane --trigger without a session bus: exit code 1, one line, no bus started"
status=0
env "$mark" "$ZURVANE_BIN" --trigger 2>"$E2E_TMP/trigger.err" || status=$?
e2e_expect_eq "exit code" 1 "$status"
e2e_expect_eq "standard error" \
    "zurvane: cannot reach the D-Bus session bus (DBUS_SESSION_BUS_ADDRESS is not set and $XDG_RUNTIME_DIR/bus is not a bus socket of this user's), so no running Zurvane either" \
    "$(cat "$E2E_TMP/trigger.err")"
expect_none_started "after --trigger"
e2e_log "PASS"
