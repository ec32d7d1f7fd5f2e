#!/usr/bin/env bash
# Big texts in the main window's edit boxes, as a user meets them: one of many lines and one of a
# single long line go through one-click exactly; the source box then gives back exactly what it
# holds (select all, copy), takes typing at its end (Ctrl+End) that "转换" joins in, and after a
# small text the tool goes on as before.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

clipboard_is_file() {
    timeout 10 xclip -o -selection clipboard >"$E2E_TMP/clipboard" 2>/dev/null &&
        cmp -s "$1" "$E2E_TMP/clipboard"
}

# expect_clipboard_file FILE WHAT: the clipboard's text becomes FILE's bytes.
expect_clipboard_file() {
    e2e_wait_until 30 clipboard_is_file "$1" ||
        e2e_fail "$2: the clipboard differs: $(cmp "$1" "$E2E_TMP/clipboard" 2>&1 | head -1)"
}

# The source box's whole text, selected and copied as a user would. Another text goes on the
# clipboard first: the box's text may be there already (one-click put it there), and a check
# that found it would not wait for the copy, which could then come after the next step's text.
copy_source_box() {
    e2e_set_clipboard_text "before the copy"
    click source_box
    e2e_key "$window" ctrl+a ctrl+c
}

e2e_start_desktop
e2e_start_tool
window=$(e2e_find_window "$main_title" 15) || e2e_fail "no main window; stderr: $(cat "$E2E_TMP/tool.err")"

e2e_log "60,000 lines, some ending in CR LF: one-click joins them exactly"
awk 'BEGIN { for (i = 0; i < 60000; i++) printf "第%05d行，文字%s\n", i, (i % 3 ? "" : "\r") }' \
    >"$E2E_TMP/lines"
tr -d '\r\n' <"$E2E_TMP/lines" >"$E2E_TMP/joined"
tr -d '\r' <"$E2E_TMP/lines" >"$E2E_TMP/lines_lf"
e2e_set_clipboard_file UTF8_STRING "$E2E_TMP/lines"
click one_click_button
expect_clipboard_file "$E2E_TMP/joined" "one-click on many lines"

e2e_log "  the source box gives back every line (each line end as LF)"
copy_source_box
expect_clipboard_file "$E2E_TMP/lines_lf" "select all and copy in the source box"

e2e_log "  typing at the end of the source box, then 转换 and 复制右侧文本"
e2e_key "$window" ctrl+End
e2e_type "$window" "END"
click convert_button
click copy_button
{ cat "$E2E_TMP/joined"; printf 'END'; } >"$E2E_TMP/joined_end"
expect_clipboard_file "$E2E_TMP/joined_end" "the typed text joined in"

e2e_log "one line of half a million characters: one-click and the source box give it back exactly"
awk 'BEGIN { for (i = 0; i < 30000; i++) printf "这是一行很长的文字没有换行%04d", i % 10000 }' \
    >"$E2E_TMP/long_line"
e2e_set_clipboard_file UTF8_STRING "$E2E_TMP/long_line"
click one_click_button
expect_clipboard_file "$E2E_TMP/long_line" "one-click on one long line"
copy_source_box
expect_clipboard_file "$E2E_TMP/long_line" "select all and copy of one long line"

e2e_log "a small text afterwards: joined as before, and the tool answers 设置"
e2e_set_clipboard_text $'a\nb\n'
click one_click_button
e2e_wait_clipboard "ab" 10
click settings_button
e2e_wait_outer_size "$window" 539 267 10 || e2e_fail "the tool did not answer 设置"
e2e_log "PASS"
