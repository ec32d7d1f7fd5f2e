# A private headless sway for the Wayland tests: started as an unprivileged user (sway refuses to
# run as root; as root this creates the user zurvane-test first), with its own runtime folder.
# Source it from a script that runs with `set -euo pipefail`; it installs a trap that ends what it
# started. Clients run as root reach it through the socket's full path; X11 and D-Bus clients of
# the session run as the user (sway_as_user), since XWayland and a session bus let only the user
# in.
#
# Needs: sway, setpriv (util-linux).

readonly sway_test_user=zurvane-test
SWAY_PID=
SWAY_DIR=
SWAY_CLEANUP=()

sway_log() { printf '[%s] %s\n' "$(basename "$0" .sh)" "$*"; }

sway_fail() {
    printf '[%s] FAIL: %s\n' "$(basename "$0" .sh)" "$*" >&2
    exit 1
}

sway_cleanup() {
    local step
    # The end-to-end helpers (tests/e2e/lib.sh), when sourced too, end the tool first.
    if declare -F e2e_cleanup >/dev/null; then e2e_cleanup; fi
    for step in "${SWAY_CLEANUP[@]}"; do eval "$step" || true; done
    if [[ -n "$SWAY_PID" ]]; then
        kill "$SWAY_PID" 2>/dev/null || true
        wait "$SWAY_PID" 2>/dev/null || true
    fi
    if [[ -n "$SWAY_DIR" ]]; then rm -rf "$SWAY_DIR"; fi
    return 0
}
trap sway_cleanup EXIT

# As root: the unprivileged user, made if missing (a parallel test may make it at the same time).
sway_ensure_user() {
    [[ "$(id -u)" -eq 0 ]] || return 0
    id -u "$sway_test_user" >/dev/null 2>&1 && return 0
    useradd --system --user-group --no-create-home --home-dir /nonexistent \
        --shell /usr/sbin/nologin "$sway_test_user" 2>/dev/null ||
        id -u "$sway_test_user" >/dev/null 2>&1 || sway_fail "could not create the user $sway_test_user"
}

# sway_as_user COMMAND...: runs COMMAND as the session's user (as root: zurvane-test; otherwise
# the caller), with the session's environment (the exported WAYLAND_DISPLAY, DISPLAY and
# DBUS_SESSION_BUS_ADDRESS, the user's runtime folder). Started in the background
# (`sway_as_user ... &`) it runs in a subshell, which it replaces: $! is then COMMAND's own id.
sway_as_user() {
    local as_user=()
    if [[ "$(id -u)" -eq 0 ]]; then
        as_user=(setpriv --reuid="$sway_test_user" --regid="$sway_test_user" --clear-groups --)
    fi
    if ((BASH_SUBSHELL > 0)); then
        exec "${as_user[@]}" env HOME="$SWAY_DIR" XDG_RUNTIME_DIR="$SWAY_DIR/runtime" "$@"
    fi
    "${as_user[@]}" env HOME="$SWAY_DIR" XDG_RUNTIME_DIR="$SWAY_DIR/runtime" "$@"
}

# A folder the session's user owns: runtime folder, config, copies of what the user must run.
sway_make_dir() {
    sway_ensure_user
    SWAY_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zurvane-sway.XXXXXX")
    chmod 0711 "$SWAY_DIR"
    mkdir -m 0700 "$SWAY_DIR/runtime"
    if [[ "$(id -u)" -eq 0 ]]; then chown "$sway_test_user:" "$SWAY_DIR" "$SWAY_DIR/runtime"; fi
    # A sanitizer build's leak suppressions, where the user can read them (the source folder may
    # be closed to it).
    if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) && -r "${BASH_REMATCH[1]}" ]]; then
        cp "${BASH_REMATCH[1]}" "$SWAY_DIR/lsan.supp"
        chmod 0644 "$SWAY_DIR/lsan.supp"
        export LSAN_OPTIONS=${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/"$SWAY_DIR/lsan.supp"}
    fi
}

# sway_start [CONFIG_LINES...]: starts sway headless with the given config lines (XWayland off
# unless a line turns it on) and exports WAYLAND_DISPLAY as the socket's full path.
sway_start() {
    [[ -n "$SWAY_DIR" ]] || sway_make_dir
    local config="$SWAY_DIR/config" line
    {
        echo "xwayland disable"
        echo "output HEADLESS-1 resolution 1280x1024"
        for line in "$@"; do echo "$line"; done
    } >"$config"
    chmod 0644 "$config"
    sway_as_user env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$config" >"$SWAY_DIR/sway.log" 2>&1 &
    SWAY_PID=$!
    local deadline=$((SECONDS + 15)) socket=
    while [[ -z "$socket" ]]; do
        socket=$(compgen -G "$SWAY_DIR/runtime/wayland-[0-9]" || true)
        kill -0 "$SWAY_PID" 2>/dev/null || sway_fail "sway ended: $(cat "$SWAY_DIR/sway.log")"
        ((SECONDS < deadline)) || sway_fail "sway did not start: $(cat "$SWAY_DIR/sway.log")"
        [[ -n "$socket" ]] || sleep 0.05
    done
    export WAYLAND_DISPLAY=$socket
    export SWAYSOCK
    SWAYSOCK=$(compgen -G "$SWAY_DIR/runtime/sway-ipc.*.sock" | head -n 1)
    sway_log "sway headless on $WAYLAND_DISPLAY"
}

# A session bus of the user's, which sway's children and the user's programs share; exports
# DBUS_SESSION_BUS_ADDRESS. Call before sway_start.
sway_start_bus() {
    [[ -n "$SWAY_DIR" ]] || sway_make_dir
    sway_as_user dbus-daemon --session --nofork --nopidfile --print-address=1 \
        >"$SWAY_DIR/bus" 2>"$SWAY_DIR/bus.log" &
    SWAY_CLEANUP+=("kill $!; wait $! 2>/dev/null")
    local deadline=$((SECONDS + 10))
    until [[ -s "$SWAY_DIR/bus" ]]; do
        ((SECONDS < deadline)) || sway_fail "dbus-daemon did not start: $(cat "$SWAY_DIR/bus.log")"
        sleep 0.02
    done
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$SWAY_DIR/bus")
}

# After sway_start with "xwayland enable": exports DISPLAY, sway's XWayland display, and lets
# root's X clients (xdotool and friends, as the tests run them) in.
sway_open_xwayland() {
    rm -f "$SWAY_DIR/display"
    swaymsg -q exec "echo \$DISPLAY > $SWAY_DIR/display"
    local deadline=$((SECONDS + 10))
    until [[ -s "$SWAY_DIR/display" ]]; do
        ((SECONDS < deadline)) || sway_fail "sway did not say its X display"
        sleep 0.02
    done
    export DISPLAY
    DISPLAY=$(cat "$SWAY_DIR/display")
    if [[ "$(id -u)" -eq 0 ]]; then
        sway_as_user xhost +si:localuser:root >/dev/null || sway_fail "xhost failed on $DISPLAY"
    fi
    sway_log "XWayland on $DISPLAY"
}

# sway_copy_program FILE: a copy the session's user can run (the build folder may be closed to it);
# prints its path.
sway_copy_program() {
    local copy
    copy="$SWAY_DIR/$(basename "$1")"
    cp "$1" "$copy"
    chmod 0755 "$copy"
    printf '%s\n' "$copy"
}

# The focused window's app_id (Wayland) or class (XWayland), from sway's tree.
sway_focused_app() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("focused"):
        print(node.get("app_id") or (node.get("window_properties") or {}).get("class") or "")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# sway_x11_key WINDOW KEY...: keys (xdotool names) to an XWayland window, focused through sway:
# sway's X11 window manager does not take focus requests the way xdotool makes them.
sway_x11_key() {
    local window=$1
    shift
    swaymsg -q "[id=$window] focus" || sway_fail "sway cannot focus X11 window $window"
    local deadline=$((SECONDS + 5))
    until [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]]; do
        ((SECONDS < deadline)) || sway_fail "X11 window $window did not get the focus"
        sleep 0.05
    done
    xdotool key --clearmodifiers "$@"
}
