#!/usr/bin/env bash
# The global key on KDE Plasma's own desktop, all real: headless KWin (kwin_wayland --virtual,
# which also serves kglobalaccel, the desktop's keeper of global shortcuts, and XWayland),
# xdg-desktop-portal with xdg-desktop-portal-kde, on a private session bus, the tool started as
# the session's user. The tool binds F1 through the portal (kglobalaccel lists it); F1 pressed on
# the keyboard as KWin sees it (its fake-input protocol) while a native Wayland window has the
# focus joins the clipboard's lines, and so does kglobalaccel's own invokeShortcut of the tool's
# action; 保存 in the hotkey window binds F2 and F1 no longer joins; a second copy binds nothing and
# ends well; the portal stopped while the tool runs leaves the tool running and
# `zurvane --trigger` joining, and the portal started again gets the key bound again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wayland_lib.sh"

readonly lines=$' one \n two\n\nthree \n'
readonly joined="onetwothree"
readonly portal_kde=/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde
readonly portal_frontend=/usr/libexec/xdg-desktop-portal
readonly qt_key_f1=16777264 qt_key_f2=16777265
readonly press_key=${ZURVANE_BUILD_DIR:?}/tests/platform/wayland/press_key
[[ -x "$press_key" ]] || e2e_fail "no $press_key (it needs plasma-wayland-protocols; scripts/setup.sh test)"
declare -A input_code=([F1]=59 [F2]=60)

wayland_prepare

# KWin headless, with XWayland; exports WAYLAND_DISPLAY (the socket's full path) and DISPLAY
# (which KWin gives the program it starts), and lets root's X clients in. KWin runs as a copy:
# the installed program carries a file capability (CAP_SYS_RESOURCE) that a container may not
# grant, and then does not start at all.
kde_start_kwin() {
    local kwin
    kwin=$(sway_copy_program /usr/bin/kwin_wayland)
    # KWin offers its fake input only to programs whose desktop file asks for it.
    PRESS_KEY=$(sway_copy_program "$press_key")
    mkdir -p "$SWAY_DIR/.local/share/applications"
    printf '%s\n' "[Desktop Entry]" "Type=Application" "Name=press_key" "Exec=$PRESS_KEY" \
        "NoDisplay=true" "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input" \
        >"$SWAY_DIR/.local/share/applications/press_key.desktop"
    if [[ "$(id -u)" -eq 0 ]]; then chown -R "$sway_test_user:" "$SWAY_DIR/.local"; fi
    sway_as_user env XDG_CURRENT_DESKTOP=KDE QT_QPA_PLATFORM=wayland QT_LOGGING_RULES="kwin_scripting=true" "$kwin" --virtual \
        --no-lockscreen --socket wayland-kde --width 1280 --height 1024 --xwayland \
        "sh -c 'echo \$DISPLAY > $SWAY_DIR/display'" >"$SWAY_DIR/kwin.log" 2>&1 &
    SWAY_PID=$!  # ended by sway_lib.sh's cleanup
    local deadline=$((SECONDS + 30))
    until [[ -s "$SWAY_DIR/display" ]]; do
        kill -0 "$SWAY_PID" 2>/dev/null || sway_fail "KWin ended: $(tail -20 "$SWAY_DIR/kwin.log")"
        ((SECONDS < deadline)) || sway_fail "KWin did not start: $(tail -20 "$SWAY_DIR/kwin.log")"
        sleep 0.1
    done
    # XDG_CURRENT_DESKTOP=KDE goes only to the desktop's own programs: with it, wl-copy's guess of
    # a text's type asks KDE's tools (not installed) and offers a garbled type.
    export WAYLAND_DISPLAY="$SWAY_DIR/runtime/wayland-kde" DISPLAY
    read -r DISPLAY <"$SWAY_DIR/display"
    if [[ "$(id -u)" -eq 0 ]]; then
        sway_as_user xhost +si:localuser:root >/dev/null || sway_fail "xhost failed on $DISPLAY"
    fi
    sway_log "KWin headless on $WAYLAND_DISPLAY, XWayland on $DISPLAY"
}

bus_has() {
    sway_as_user gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}

PORTAL_PIDS=()
# The portal's two processes; the back end first, so that the front end finds it running rather
# than starting it through D-Bus without the session's environment.
kde_start_portal() {
    sway_as_user env XDG_CURRENT_DESKTOP=KDE QT_QPA_PLATFORM=wayland "$portal_kde" >>"$SWAY_DIR/portal-kde.log" 2>&1 &
    PORTAL_PIDS+=($!)
    e2e_wait_until 20 bus_has org.freedesktop.impl.portal.desktop.kde ||
        e2e_fail "xdg-desktop-portal-kde did not start: $(tail -20 "$SWAY_DIR/portal-kde.log")"
    sway_as_user env XDG_CURRENT_DESKTOP=KDE "$portal_frontend" >>"$SWAY_DIR/portal.log" 2>&1 &
    PORTAL_PIDS+=($!)
    e2e_wait_until 20 bus_has org.freedesktop.portal.Desktop ||
        e2e_fail "xdg-desktop-portal did not start: $(tail -20 "$SWAY_DIR/portal.log")"
}
kde_stop_portal() {
    local pid
    for pid in "${PORTAL_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    PORTAL_PIDS=()
}
SWAY_CLEANUP+=("kde_stop_portal")

# kglobalaccel's shortcuts of the tool's group: "action key..." lines.
kde_shortcuts() {
    sway_as_user gdbus call --session --dest org.kde.kglobalaccel --object-path /component/zurvane \
        --method org.kde.kglobalaccel.Component.allShortcutInfos 2>/dev/null |
        grep -o "('[^']*', '[^']*', '[^']*', '[^']*', '[^']*', '[^']*', \[[^]]*\]" |
        sed -E "s/^\('([^']*)'.*\[([^]]*)\]$/\1 \2/; s/,//g"
}
# kde_bound ACTION QT_KEY: kglobalaccel holds QT_KEY for the tool's ACTION.
kde_bound() { kde_shortcuts | grep -qx "$1 $2"; }
kde_components() {
    sway_as_user gdbus call --session --dest org.kde.kglobalaccel --object-path /kglobalaccel \
        --method org.kde.KGlobalAccel.allComponents
}
# kde_key KEY: KEY (F1, F2) pressed on the keyboard as KWin sees it, through its fake-input
# protocol (wtype's virtual keyboard protocol is not KWin's).
kde_key() { (sway_as_user "$PRESS_KEY" "${input_code[$1]}"); }
# kde_key_joins KEY: a press of KEY joins the clipboard's lines within a second.
kde_key_joins() {
    printf '%s' "$lines" | wl-copy
    kde_key "$1"
    e2e_wait_until 1 wayland_clipboard_is "$joined"
}
# kde_key_does_nothing KEY: the clipboard keeps its lines.
kde_key_does_nothing() {
    printf '%s' "$lines" | wl-copy
    kde_key "$1"
    sleep 0.7
    wayland_clipboard_is "$lines" || e2e_fail "$1 changed the clipboard to '$(wl-paste --no-newline)'"
}
# kde_press ACTION: the tool's shortcut ACTION pressed, as kglobalaccel does on its key.
kde_press() {
    sway_as_user gdbus call --session --dest org.kde.kglobalaccel --object-path /component/zurvane \
        --method org.kde.kglobalaccel.Component.invokeShortcut "$1" >/dev/null
}
# kde_press_does_nothing ACTION: the clipboard keeps its lines.
kde_press_does_nothing() {
    printf '%s' "$lines" | wl-copy
    kde_press "$1"
    sleep 0.7
    wayland_clipboard_is "$lines" || e2e_fail "$1 changed the clipboard to '$(wl-paste --no-newline)'"
}

# kde_press_joins ACTION: a press of ACTION joins the clipboard's lines within a second.
kde_press_joins() {
    printf '%s' "$lines" | wl-copy
    kde_press "$1"
    e2e_wait_until 1 wayland_clipboard_is "$joined"
}

# A native Wayland window that takes the keyboard focus: weston's plainest client (foot, the
# terminal the sway tests use, dies of a floating-point exception on KWin's virtual output).
kde_focus_native_window() {
    sway_as_user weston-simple-shm >/dev/null 2>"$E2E_TMP/native.err" &
    NATIVE_PID=$!
    E2E_PIDS+=("$NATIVE_PID")
    e2e_wait_until 10 kde_focused_is org.freedesktop.weston.simple-shm ||
        e2e_fail "no native window got the focus (focused: '$(kde_focused)'); it said: $(tail -5 "$E2E_TMP/native.err"); KWin: $(grep -a -v XKB "$SWAY_DIR/kwin.log" | tail -5)"
}
# The focused window's resource class, through a KWin script that prints it to KWin's log.
kde_focused() {
    local script="$SWAY_DIR/focused.js" mark="focused-$RANDOM$RANDOM"
    printf 'print("%s " + (workspace.activeClient ? workspace.activeClient.resourceClass : ""));\n' \
        "$mark" >"$script"
    chmod 0644 "$script"
    local id
    id=$(sway_as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$script" "$mark" | grep -o '[0-9]\+' | head -1)
    # KWin 5.27 puts a loaded script at /ID.
    # In parentheses: called in a subshell (as $(kde_focused)), sway_as_user would replace it.
    (sway_as_user gdbus call --session --dest org.kde.KWin --object-path "/$id" \
        --method org.kde.kwin.Script.run >/dev/null)
    local deadline=$((SECONDS + 3))
    until grep -a -q "$mark" "$SWAY_DIR/kwin.log" || ((SECONDS >= deadline)); do sleep 0.05; done
    (sway_as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.unloadScript "$mark" >/dev/null)
    grep -a -o "$mark .*" "$SWAY_DIR/kwin.log" | tail -1 | cut -d' ' -f2
}
kde_focused_is() { [[ "$(kde_focused)" == "$1" ]]; }


sway_start_bus
kde_start_kwin
kde_start_portal

e2e_log "the tool binds F1 through the portal: kglobalaccel lists it in the tool's group"
started=$SECONDS
wayland_start_tool
((SECONDS - started <= 5)) || e2e_fail "the window took $((SECONDS - started)) s"
e2e_wait_until 20 kde_bound one-click-F1 "$qt_key_f1" ||
    e2e_fail "F1 not bound: $(kde_shortcuts); components: $(kde_components); $(tail -5 "$SWAY_DIR/portal-kde.log")"

e2e_log "a native Wayland window has the focus; F1 on the keyboard joins the clipboard's lines"
kde_focus_native_window
printf '%s' "$lines" | wl-copy
kde_key F1
wayland_wait_clipboard "$joined"
e2e_expect_eq "focused window after the press" org.freedesktop.weston.simple-shm "$(kde_focused)"
e2e_log "kglobalaccel's own press of the tool's action does the same"
kde_press_joins one-click-F1 || e2e_fail "invokeShortcut one-click-F1 did not join"
kill "$NATIVE_PID"  # it aborts once it loses the focus to the tool's windows
wait "$NATIVE_PID" 2>/dev/null || true

e2e_log "保存 in the hotkey window with F2 binds F2; F1 no longer joins"
e2e_click_control "$WAYLAND_WINDOW" "${settings_button[@]}"
sleep 0.5
e2e_click_control "$WAYLAND_WINDOW" "${change_key_button[@]}"
hotkey_window=$(e2e_find_window "$hotkey_title" 10) || e2e_fail "no window titled $hotkey_title"
e2e_key "$hotkey_window" F2
e2e_click_control "$hotkey_window" "${save_button[@]}"
e2e_wait_until 5 bash -c "! xdotool search --onlyvisible --name '$hotkey_title'" ||
    e2e_fail "the hotkey window stayed open"
e2e_wait_until 20 kde_bound one-click-F2 "$qt_key_f2" || e2e_fail "F2 not bound: $(kde_shortcuts)"
e2e_wait_until 3 kde_key_joins F2 || e2e_fail "F2 did not join"
# KDE keeps F1 in the tool's group and still sends its action: the tool ignores it.
kde_key_does_nothing F1
kde_press_does_nothing one-click-F1

e2e_log "a second copy: no second binding, no crash; the first still joins"
components=$(kde_components)
sway_as_user "$WAYLAND_TOOL" 2>"$E2E_TMP/second.err" &
second=$!
E2E_PIDS+=("$second")
e2e_wait_until 15 bash -c "[[ \$(xdotool search --onlyvisible --name '^Zurvane' | wc -l) -ge 2 ]]" ||
    e2e_fail "the second copy did not show its window"
sleep 1
e2e_expect_eq "kglobalaccel's groups" "$components" "$(kde_components)"
e2e_expect_eq "the tool's shortcuts" "one-click-F1 $qt_key_f1 one-click-F2 $qt_key_f2" \
    "$(kde_shortcuts | sort | xargs)"
e2e_wait_until 3 kde_key_joins F2 || e2e_fail "F2 did not join with a second copy running"
kill -0 "$second" || e2e_fail "the second copy ended: $(cat "$E2E_TMP/second.err")"
kill "$second"
wait "$second" 2>/dev/null || true

e2e_log "the portal stopped: the tool runs on, zurvane --trigger joins"
kde_stop_portal
sleep 1
kill -0 "$E2E_TOOL_PID" || e2e_fail "the tool ended: $(cat "$E2E_TMP/tool.err")"
printf 'a\nb\n' | wl-copy
sway_as_user "$WAYLAND_TOOL" --trigger || e2e_fail "--trigger failed with the portal stopped"
wayland_wait_clipboard "ab"

e2e_log "the portal started again: the key is bound again and joins"
kde_start_portal
e2e_wait_until 20 kde_key_joins F2 ||
    e2e_fail "F2 did not join after the portal came back: $(tail -5 "$SWAY_DIR/portal-kde.log")"
kill -0 "$E2E_TOOL_PID" || e2e_fail "the tool ended: $(cat "$E2E_TMP/tool.err")"

e2e_log "Esc in the main window ends the tool with exit code 0"
e2e_key "$WAYLAND_WINDOW" Escape
e2e_wait_tool_exit 10
e2e_expect_eq "exit code" 0 "$E2E_TOOL_EXIT"
e2e_log "PASS"
