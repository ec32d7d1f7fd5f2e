# Sourced: an X display for Wine's windows, with a window manager (Wine waits for one to map
# and unmap its windows; without it each window takes seconds to go).
#
#   x_session_start   starts Xvfb on a free display and openbox on it, exports DISPLAY
#   x_session_stop    stops both (for the caller's exit trap)

x_session_pids=()
x_session_dir=

x_session_stop() {
    local pid
    for pid in "${x_session_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${x_session_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    x_session_pids=()
    [[ -z "$x_session_dir" ]] || rm -rf "$x_session_dir"
    x_session_dir=
}

# Waits up to $1 seconds for the command after it to succeed.
x_session_wait() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

x_session_server_up() { test -s "$x_session_dir/display" || ! kill -0 "$1" 2>/dev/null; }
x_session_wm_ready() { xprop -root _NET_SUPPORTED | grep -q _NET_ACTIVE_WINDOW; }

x_session_start() {
    x_session_dir=$(mktemp -d "${TMPDIR:-/tmp}/zurvane-x.XXXXXX")
    local display=${ZURVANE_X_DISPLAY:-91} attempt pid
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
            display=$((display + 1))
        done
        rm -f "$x_session_dir/display"
        # -displayfd says when this server (not another one on the same number) takes
        # connections; -noreset keeps it from resetting, and refusing openbox meanwhile, each
        # time a probe such as xprop leaves as its last client.
        Xvfb ":$display" -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp \
            3>"$x_session_dir/display" >"$x_session_dir/xvfb.log" 2>&1 &
        pid=$!
        x_session_wait 20 x_session_server_up "$pid"
        if [[ -s "$x_session_dir/display" ]] && kill -0 "$pid" 2>/dev/null; then
            x_session_pids+=("$pid")
            break
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        display=$((display + 1))
    done
    if ((${#x_session_pids[@]} == 0)); then
        echo "x-session: Xvfb did not start: $(cat "$x_session_dir/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$display"
    openbox --sm-disable >"$x_session_dir/openbox.log" 2>&1 &
    x_session_pids+=($!)
    # openbox is ready once it announces what it supports, window activation included.
    x_session_wait 30 x_session_wm_ready && return 0
    echo "x-session: openbox did not start on $DISPLAY: $(cat "$x_session_dir/openbox.log")" >&2
    return 1
}
