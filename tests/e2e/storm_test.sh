#!/usr/bin/env bash
# Storms of input: the hotkey window opened and closed a thousand times (the heap stays flat), F1
# held down on a large text (its repeats make at most one more one-click, so the tool answers
# soon after the key is released), F1 pressed while the 中文 box is open (one box at a time).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

readonly open_close_window="${ZURVANE_BUILD_DIR:?}/tests/e2e/open_close_window"

boxes_open() { xdotool search --onlyvisible --name '认真点嘛' 2>/dev/null | wc -l; }

close_box() {
    local box
    box=$(e2e_find_window "$box_title" 10) || e2e_fail "$1: no box titled $box_title"
    sleep 0.5
    e2e_expect_eq "$1: boxes open" 1 "$(boxes_open)"
    e2e_key "$box" Return
    e2e_wait_until 5 bash -c "! xdotool search --onlyvisible --name '认真点嘛' | grep -qx $box" ||
        e2e_fail "$1: the box stayed open"
}

e2e_start_desktop
e2e_start_tool
window=$(e2e_find_window "$main_title" 15) || e2e_fail "no main window; stderr: $(cat "$E2E_TMP/tool.err")"

# open_and_close_hotkey_window TIMES
open_and_close_hotkey_window() {
    "$open_close_window" "$window" $((change_key_button[0] + 6)) $((change_key_button[1] + 6)) \
        "$hotkey_title" "$1" || e2e_fail "the hotkey window did not open and close"
}

# The sanitizer build is slower and keeps freed memory in quarantine: fewer openings, no measure.
openings=1000
if e2e_sanitized; then openings=100; fi
e2e_log "the hotkey window opened and closed $openings times: the heap stays flat"
click settings_button
e2e_wait_until 5 e2e_settings_row_shown "$window" || e2e_fail "设置 did not show the settings row"
open_and_close_hotkey_window 50 >/dev/null  # what Qt makes once
before=$(e2e_tool_status_kb RssAnon)
open_and_close_hotkey_window "$openings"
after=$(e2e_tool_status_kb RssAnon)
e2e_log "  anonymous memory $before kB before, $after kB after"
if ! e2e_sanitized && ((after - before > 1024)); then
    e2e_fail "the heap grew by $((after - before)) kB over $openings openings"
fi

e2e_log "F1 held for 3 s on 1.3 MB of lines: the tool answers soon after the key is released"
line="这是一行中文文本，用来测试很长的剪贴板内容。"
for ((i = 0; i < 18000; i++)); do printf '%s%05d\n' "$line" "$i"; done >"$E2E_TMP/lines.txt"
tr -d '\n' <"$E2E_TMP/lines.txt" >"$E2E_TMP/joined.txt"
e2e_set_clipboard_file UTF8_STRING "$E2E_TMP/lines.txt"
# The X server repeats a key held down (25 a second after 660 ms here): some 60 presses.
xdotool keydown F1
sleep 3
xdotool keyup F1
released=$(e2e_now)
click settings_button
e2e_wait_until 60 e2e_settings_row_hidden "$window" ||
    e2e_fail "the tool did not answer 设置 after F1 was held"
answer_ms=$(e2e_elapsed_ms "$released" "$(e2e_now)")
e2e_log "  answered 设置 $answer_ms ms after the key was released"
limit_ms=2000
if e2e_sanitized; then limit_ms=15000; fi  # several times slower
((answer_ms <= limit_ms)) || e2e_fail "the tool answered $answer_ms ms after the key was released"
timeout 10 xclip -o -selection clipboard >"$E2E_TMP/result.txt"
cmp -s "$E2E_TMP/joined.txt" "$E2E_TMP/result.txt" || e2e_fail "the clipboard does not hold the joined lines"
# Qt takes the clipboard with the time of the last X event it saw: a press of the global key
# must count, or the X server refuses a time earlier than the copy made before it.
if grep -q "Cannot set X11 selection owner" "$E2E_TMP/tool.err"; then
    e2e_fail "a one-click could not put its result on the clipboard"
fi

e2e_log "the 中文 box open, then F1 three times: one box at a time, then one more one-click"
e2e_set_clipboard_file image/png "$(e2e_make_png)"
click settings_button
e2e_wait_until 5 e2e_settings_row_shown "$window" || e2e_fail "设置 did not show the settings row"
click chinese_button
e2e_find_window "$box_title" 10 >/dev/null || e2e_fail "中文 showed no box"
xdotool key F1 F1 F1
close_box "中文"
close_box "the presses' one-click"
sleep 1
e2e_expect_eq "boxes open at the end" 0 "$(boxes_open)"

e2e_log "the tool still answers and ends with Esc"
click settings_button
e2e_wait_until 5 e2e_settings_row_hidden "$window" || e2e_fail "设置 did not hide the settings row"
e2e_key "$window" Escape
e2e_wait_tool_exit 10
e2e_expect_eq "exit code" 0 "$E2E_TOOL_EXIT"
e2e_log "PASS"
