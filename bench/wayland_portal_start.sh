#!/usr/bin/env bash
# Time from the start of the tool to its main window being mapped, on a private headless sway
# with XWayland whose desktop portal (the tests' fake portal) misbehaves: it answers normally, never
# answers CreateSession, never answers BindShortcuts, or is stopped (SIGSTOP) before the tool
# starts. Measured from outside with tests/e2e/time_to_map, once per case, after one warm-up
# start. Prints one line per case.
#
# Usage: bench/wayland_portal_start.sh
# BUILD_DIR names the build (default: build/default).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/wayland_lib.sh"

readonly build_dir=${BUILD_DIR:-$here/../build/default}
readonly map_probe="$build_dir/tests/e2e/time_to_map"

export ZURVANE_BIN=$build_dir/app/linux/zurvane
wayland_prepare
template=$(sway_copy_program "$here/../tests/platform/wayland/fake_portal.py")
wayland_start_desktop

PORTAL_PID=
start_portal() {
    sway_as_user /usr/bin/python3 -m dbusmock --template "$template" -p "$1" \
        >"$E2E_TMP/portal.log" 2>&1 &
    PORTAL_PID=$!
    e2e_wait_until 15 sway_as_user gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop --method org.freedesktop.DBus.Mock.Sessions ||
        e2e_fail "the fake portal did not start"
}
stop_portal() {
    kill -CONT "$PORTAL_PID" 2>/dev/null || true
    kill "$PORTAL_PID" 2>/dev/null || true
    wait "$PORTAL_PID" 2>/dev/null || true
}

# time_window: the tool started as the session's user, until its window maps; prints ms.
time_window() {
    local us window
    us=$(sway_as_user "$map_probe" 120 "$WAYLAND_TOOL") || e2e_fail "the tool showed no window"
    # Ends the tool it started, by the process id its window gives.
    window=$(e2e_find_window "$main_title" 10) || e2e_fail "no window titled $main_title"
    kill "$(xdotool getwindowpid "$window")"
    sleep 0.5
    echo $((us / 1000))
}

start_portal '{}'
time_window >/dev/null  # warm-up: caches, fonts
for case in '{}' '{"never_answer": ["CreateSession"]}' '{"never_answer": ["BindShortcuts"]}' stopped; do
    if [[ "$case" == stopped ]]; then
        stop_portal
        start_portal '{}'
        kill -STOP "$PORTAL_PID"
    else
        stop_portal
        start_portal "$case"
    fi
    printf '%-40s %6s ms\n' "$case" "$(time_window)"
done
stop_portal
