#!/usr/bin/env bash
# The check box 智能合并 in the settings row: ticked, one-click joins mixed Chinese and English
# text with paragraphs (an empty line between them), hyphenated words and spaces between English
# words kept; unticked, the lines are joined as before.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_start_desktop
e2e_start_tool
window=$(e2e_find_window "$main_title" 15) || e2e_fail "no main window; stderr: $(cat "$E2E_TMP/tool.err")"

readonly mixed=$'本文介绍如何用 Python 编写一个\n简单的 program，它读取 infor-\nmation from the clip-\nboard，然后合并各行。\n\n  第二段从这里开始，\n继续。'
readonly plain="本文介绍如何用Python编写一个简单的program，它读取infor-mationfromtheclip-board，然后合并各行。第二段从这里开始，继续。"

e2e_log "unticked: one-click joins the lines as it always has"
e2e_set_clipboard_text "$mixed"
click one_click_button
e2e_wait_clipboard "$plain"

e2e_log "ticked: paragraphs, hyphenation and the spaces of English are kept"
click settings_button
click smart_join_box
e2e_set_clipboard_text "$mixed"
click one_click_button
e2e_wait_clipboard $'本文介绍如何用 Python 编写一个简单的 program，它读取 information from the clipboard，然后合并各行。\n\n第二段从这里开始，继续。'

e2e_log "unticked again: as before"
click smart_join_box
e2e_set_clipboard_text "$mixed"
click one_click_button
e2e_wait_clipboard "$plain"
e2e_log "PASS"
