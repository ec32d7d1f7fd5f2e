# Shared by the wayland_* end-to-end tests: the tool on a private headless sway with XWayland and a
# session bus of the user's (tests/platform/wayland/sway_lib.sh), the clipboard as Wayland programs
# see it (wl-copy, wl-paste), the tool's windows reached through XWayland with lib.sh's helpers.
# Source it from a test script that runs with `set -euo pipefail`.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../platform/wayland/sway_lib.sh"

# The session's folder, E2E_TMP in it, and WAYLAND_TOOL: a copy of ZURVANE_BIN the user can run.
wayland_prepare() {
    sway_make_dir
    E2E_TMP="$SWAY_DIR/e2e"
    mkdir -p "$E2E_TMP"
    WAYLAND_TOOL=$(sway_copy_program "${ZURVANE_BIN:?}")
}

# wayland_start_desktop [CONFIG_LINES...]: the session bus, sway with XWayland and the lines,
# DISPLAY open to root's X clients.
wayland_start_desktop() {
    sway_start_bus
    sway_start "xwayland enable" "$@"
    sway_open_xwayland
}

# Starts the tool as the session's user; sets E2E_TOOL_PID and WAYLAND_WINDOW (its main window).
wayland_start_tool() {
    sway_as_user "$WAYLAND_TOOL" 2>"$E2E_TMP/tool.err" &
    E2E_TOOL_PID=$!
    WAYLAND_WINDOW=$(e2e_find_window "$main_title" 15) ||
        e2e_fail "no window titled $main_title; stderr: $(cat "$E2E_TMP/tool.err")"
}

# Esc in the main window: the tool ends with exit code 0.
wayland_stop_tool() {
    sway_x11_key "$WAYLAND_WINDOW" Escape
    e2e_wait_tool_exit 10
    e2e_expect_eq "exit code" 0 "$E2E_TOOL_EXIT"
}

# Whether the "no text" box is on screen (its title is matched by a part without brackets,
# which xdotool would read as a pattern).
wayland_box_shown() { xdotool search --onlyvisible --name '认真点嘛' >/dev/null 2>&1; }
wayland_box_gone() { ! wayland_box_shown; }

# wayland_close_box BOX: Return in the "no text" box until it goes (6 s at most). A Return that
# reaches the box as it is mapped, before it takes keys, is lost (it happened once in the
# sanitizer build); a person presses again, and so does this.
wayland_close_box() {
    local tries
    for ((tries = 0; tries < 3; tries++)); do
        wayland_box_shown || return 0
        sway_x11_key "$1" Return
        e2e_wait_until 2 wayland_box_gone && return 0
    done
    e2e_fail "the box stayed open"
}

# True when the clipboard's text is exactly $1.
wayland_clipboard_is() { [[ "$(timeout 5 wl-paste --no-newline 2>/dev/null; printf x)" == "$1x" ]]; }

# wayland_wait_clipboard TEXT: waits until the clipboard holds TEXT; on failure says what it holds.
wayland_wait_clipboard() {
    e2e_wait_until 5 wayland_clipboard_is "$1" ||
        e2e_expect_eq "clipboard text" "$1" "$(timeout 5 wl-paste --no-newline || true)"
}

# A native Wayland window (the terminal foot) that takes the keyboard focus, as the program the
# user copies from would. foot runs a command that waits rather than the user's shell: without
# $SHELL it would take the test user's login shell, nologin, and close at once.
wayland_focus_native_window() {
    sway_as_user foot sleep 600 >/dev/null 2>"$E2E_TMP/foot.err" &
    E2E_PIDS+=($!)
    e2e_wait_until 10 wayland_focused_is foot ||
        e2e_fail "foot did not get the focus (focused: $(sway_focused_app)); foot said: $(tail -5 "$E2E_TMP/foot.err")"
}

wayland_focused_is() { [[ "$(sway_focused_app)" == "$1" ]]; }
