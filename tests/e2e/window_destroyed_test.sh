#!/usr/bin/env bash
# The tool's windows destroyed by another program (xdotool windowclose), not closed by the user:
# each counts as closed. The "no text" box goes and the tool answers again; the hotkey window
# goes and the main window takes input again; the main window goes while the About window is
# open and the tool lives on until that one goes too; the main window alone goes and the tool
# ends with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

start_tool() {
    e2e_start_tool
    window=$(e2e_find_window "$main_title" 15) ||
        e2e_fail "no main window; stderr: $(cat "$E2E_TMP/tool.err")"
}

# destroy TITLE: another program destroys the visible window titled TITLE.
destroy() {
    local target
    target=$(e2e_find_window "$1" 10) || e2e_fail "no window titled $1"
    xdotool windowclose "$target"
    e2e_wait_until 5 bash -c "! xwininfo -id $target" || e2e_fail "$1 was not destroyed"
}

e2e_start_desktop
start_tool

e2e_log "the no-text box destroyed: the tool answers 设置 again"
e2e_set_clipboard_file image/png "$(e2e_make_png)"
click one_click_button
destroy "$box_title"
click settings_button
e2e_wait_until 5 e2e_settings_row_shown "$window" ||
    e2e_fail "the tool did not answer after its box was destroyed"

e2e_log "the hotkey window destroyed: the main window takes input again"
click change_key_button
e2e_find_window "$hotkey_title" 10 >/dev/null || e2e_fail "no hotkey window"
destroy "$hotkey_title"
click settings_button
e2e_wait_until 5 e2e_settings_row_hidden "$window" ||
    e2e_fail "the main window took no input after the hotkey window was destroyed"

e2e_log "the main window destroyed while the About window is open: the tool lives on until it goes"
click settings_button
e2e_wait_until 5 e2e_settings_row_shown "$window" || e2e_fail "the settings row did not show"
click about_button
e2e_find_window "$about_title" 10 >/dev/null || e2e_fail "no About window"
destroy "$main_title"
sleep 1
if e2e_tool_gone; then e2e_fail "the tool ended with its About window open"; fi
destroy "$about_title"
e2e_wait_tool_exit 5
e2e_expect_eq "exit code" 0 "$E2E_TOOL_EXIT"

e2e_log "the main window alone destroyed: the tool ends with exit code 0"
start_tool
destroy "$main_title"
e2e_wait_tool_exit 5
e2e_expect_eq "exit code" 0 "$E2E_TOOL_EXIT"
e2e_log "PASS"
