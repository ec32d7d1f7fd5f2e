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
# the caller), with the session's environment.
sway_as_user() {
    if [[ "$(id -u)" -eq 0 ]]; then
        setpriv --reuid="$sway_test_user" --regid="$sway_test_user" --clear-groups -- \
            env HOME="$SWAY_DIR" "$@"
    else
        env HOME="$SWAY_DIR" "$@"
    fi
}

# A folder the session's user owns: runtime folder, config, copies of what the user must run.
sway_make_dir() {
    sway_ensure_user
    SWAY_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zurvane-sway.XXXXXX")
    chmod 0711 "$SWAY_DIR"
    mkdir -m 0700 "$SWAY_DIR/runtime"
    if [[ "$(id -u)" -eq 0 ]]; then chown "$sway_test_user:" "$SWAY_DIR" "$SWAY_DIR/runtime"; fi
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
    sway_as_user env XDG_RUNTIME_DIR="$SWAY_DIR/runtime" WLR_BACKENDS=headless \
        WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 ${SWAY_ENV:-} \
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
