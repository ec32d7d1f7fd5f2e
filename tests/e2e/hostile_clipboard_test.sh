#!/usr/bin/env bash
# The clipboard against owners that misbehave on purpose (hostile_owner.cpp): one that refuses
# what it lists, one that claims a text it never writes, one that sends without end, one that
# trickles, one that dies mid-transfer, one with a garbage list of targets. Each read ends with
# the "no text" box within the read's deadline, the owner keeps the clipboard, the tool's memory
# stays under the size cap and goes back afterwards, and the tool answers. While a read waits,
# its windows go on painting. Text offered only as COMPOUND_TEXT is read. A paste into an edit
# box (Ctrl+V, Shift+Insert, the menu's Paste, in the small and in the large view) reads the same
# way: the box, nothing pasted.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

readonly hostile_owner="${ZURVANE_BUILD_DIR:?}/tests/e2e/hostile_owner"
# The reader's limits (src/platform/x11/x11_selection_reader.h), and what this test allows
# beyond them: the box's own time to show, and the memory of the tool's start.
readonly deadline_ms=5000
readonly box_slack_ms=2000
readonly cap_kb=$((256 * 1024))
readonly margin_kb=$((64 * 1024))

owner_pid=
start_owner() {
    # Emptied here: the owner's own redirection empties it only once it has started, and until
    # then the last owner's "owned" would pass for the new one's.
    : >"$E2E_TMP/owner.out"
    "$hostile_owner" "$@" >"$E2E_TMP/owner.out" 2>&1 &
    owner_pid=$!
    E2E_PIDS+=("$owner_pid")
    e2e_wait_until 5 grep -qx owned "$E2E_TMP/owner.out" ||
        e2e_fail "hostile_owner $1 did not take the clipboard: $(cat "$E2E_TMP/owner.out")"
}

stop_owner() {
    kill "$owner_pid" 2>/dev/null || true
    wait "$owner_pid" 2>/dev/null || true
}

# The tool takes a click again: 设置 shows the settings row, and hides it. On a loaded machine a
# window just shown, or just given back by a box, may not take the first click: 设置 until it
# answers, within a few tries.
expect_tool_answers() {
    local try
    for try in 1 2 3 4 5; do
        e2e_settings_row_shown "$window" && break
        click settings_button
        e2e_wait_until 3 e2e_settings_row_shown "$window" && break
    done
    e2e_settings_row_shown "$window" || e2e_fail "$1: the tool does not answer 设置"
    click settings_button
    e2e_wait_until 5 e2e_settings_row_hidden "$window" ||
        e2e_fail "$1: 设置 did not hide the settings row"
}

# How a read is started: one-click, unless a test says otherwise.
press_one_click() { click one_click_button; }
read_by=press_one_click

# attack MODE [WHILE_WAITING]: the owner takes the clipboard, $read_by reads it; the box comes
# within the deadline and nothing of the owner's is taken. WHILE_WAITING runs while the read
# waits.
attack() {
    local mode=$1 while_waiting=${2:-} start box ms
    e2e_log "$mode${3:+ ($3)}"
    start_owner "$mode"
    start=$(e2e_now)
    "$read_by"
    [[ -z "$while_waiting" ]] || "$while_waiting"
    box=$(e2e_find_window "$box_title" $(((deadline_ms + box_slack_ms) / 1000 + 5))) ||
        e2e_fail "$mode: no box titled $box_title"
    ms=$(e2e_elapsed_ms "$start" "$(e2e_now)")
    local peak rss
    peak=$(e2e_tool_status_kb VmHWM)
    rss=$(e2e_tool_status_kb VmRSS)
    e2e_log "  the box after $ms ms; peak RSS $((peak / 1024)) MiB, RSS now $((rss / 1024)) MiB"
    ((ms <= deadline_ms + box_slack_ms)) || e2e_fail "$mode: the box came after $ms ms"
    if ! e2e_sanitized; then
        ((peak <= start_rss + cap_kb + margin_kb)) ||
            e2e_fail "$mode: peak RSS $peak kB, more than the cap and a margin above $start_rss kB"
        ((rss <= start_rss + margin_kb)) ||
            e2e_fail "$mode: RSS $rss kB after the read: the transfer was not freed"
    fi
    if [[ "$mode" == die ]]; then
        grep -qx dying "$E2E_TMP/owner.out" ||
            e2e_fail "die: the owner did not get to its end; it said: $(tr '\n' ' ' <"$E2E_TMP/owner.out")"
        if e2e_clipboard_offers TIMESTAMP; then e2e_fail "die: the tool took the clipboard"; fi
    elif grep -qx lost "$E2E_TMP/owner.out"; then
        e2e_fail "$mode: the owner lost the clipboard"
    fi
    e2e_key "$box" Return
    e2e_wait_until 5 bash -c "! xdotool search --onlyvisible --name '认真点嘛'" ||
        e2e_fail "$mode: the box stayed open"
    if [[ "$mode" != die ]] && grep -qx lost "$E2E_TMP/owner.out"; then
        e2e_fail "$mode: one-click went on after the box and took the clipboard"
    fi
    expect_tool_answers "$mode"
    stop_owner
}

canvas_hash() {
    e2e_region_hash "$about" "${canvas[0]}" "${canvas[1]}" "${canvas[2]}" "${canvas[3]}"
}

e2e_start_desktop
e2e_start_tool
window=$(e2e_find_window "$main_title" 15) || e2e_fail "no main window; stderr: $(cat "$E2E_TMP/tool.err")"
start_rss=$(e2e_tool_status_kb VmRSS)

for mode in lie phantom garbage die incr-forever; do attack "$mode"; done

# The About window's marquee ticks once a second: it must be seen to change before the box.
marquee_goes_on() {
    local first
    sleep 0.5
    first=$(canvas_hash)
    if e2e_window_shown "$box_title"; then
        e2e_fail "the read ended early, not at its deadline; the owner said:" \
            "$(tr '\n' ' ' <"$E2E_TMP/owner.out")"
    fi
    repainted() { [[ "$(canvas_hash)" != "$first" ]]; }
    e2e_wait_until 3 repainted || e2e_fail "the About window did not repaint while the read waited"
    if e2e_window_shown "$box_title"; then e2e_fail "the box came before the marquee had ticked"; fi
    e2e_log "  the marquee went on while the read waited"
}

e2e_log "the About window opened, out of the main window's way"
click settings_button
e2e_wait_until 5 e2e_settings_row_shown "$window" || e2e_fail "the settings row did not show"
click about_button
about=$(e2e_find_window "$about_title" 10) || e2e_fail "no About window"
xdotool windowmove --sync "$about" 0 0
click settings_button
e2e_wait_until 5 e2e_settings_row_hidden "$window" || e2e_fail "the settings row did not hide"
attack incr-trickle marquee_goes_on

# Pastes into the left box: keys after a click into it, or its menu's Paste.
paste_keys=()
paste_by_keys() {
    click source_box
    e2e_key "$window" "${paste_keys[@]}"
}
tool_windows() { xdotool search --onlyvisible --pid "$E2E_TOOL_PID" 2>/dev/null | wc -l; }
more_tool_windows_than() { (($(tool_windows) > $1)); }
paste_by_menu() {
    local before
    before=$(tool_windows)
    xdotool mousemove --window "$window" 60 60 click 3
    e2e_wait_until 5 more_tool_windows_than "$before" || e2e_fail "no menu on the left box"
    xdotool key p
}

read_by=paste_by_keys
paste_keys=(ctrl+v)
attack incr-forever "" "Ctrl+V in the left box"
paste_keys=(shift+Insert)
attack incr-forever "" "Shift+Insert in the left box"
read_by=paste_by_menu
attack incr-forever "" "Paste in the left box's menu"
e2e_log "nothing was pasted: the left box holds its first text"
click convert_button
click copy_button
e2e_wait_clipboard "这里输入将要转换的文本" 10

e2e_log "a text too big for the small view: the large view pastes the same way"
seq 1 30000 >"$E2E_TMP/lines.txt"
e2e_set_clipboard_file UTF8_STRING "$E2E_TMP/lines.txt"
click one_click_button
e2e_wait_clipboard "$(tr -d '\n' <"$E2E_TMP/lines.txt")" 20
read_by=paste_by_keys
paste_keys=(ctrl+v)
attack incr-forever "" "Ctrl+V in the large view"
click convert_button
click copy_button
e2e_wait_clipboard "$(tr -d '\n' <"$E2E_TMP/lines.txt")" 20
read_by=press_one_click

e2e_log "compound-text: text offered only as COMPOUND_TEXT is read and joined"
{
    printf '\033$)A'  # GB 2312 in the right half
    printf '第一行\n 第二行 \nabc\n' | iconv -f UTF-8 -t GB2312
} >"$E2E_TMP/compound.txt"
start_owner compound-text "$E2E_TMP/compound.txt"
click one_click_button
e2e_wait_clipboard "第一行第二行abc" 10
if e2e_window_shown "$box_title"; then e2e_fail "a box came up for COMPOUND_TEXT"; fi
stop_owner
expect_tool_answers compound-text

# close_during_read HOW KEY...: a fresh tool; while one-click waits on the trickling owner, the
# main window is asked to close (KEY, sent to it); the read ends with the box, and once it is
# answered the window has closed and the tool ends.
main_window_gone() { ! e2e_window_shown "$main_title"; }
close_during_read() {
    local how=$1 box
    shift
    e2e_log "a close asked for during a read: $how"
    kill "$E2E_TOOL_PID"
    e2e_wait_tool_exit 20
    e2e_start_tool
    window=$(e2e_find_window "$main_title" 15) || e2e_fail "no main window; stderr: $(cat "$E2E_TMP/tool.err")"
    expect_tool_answers "$how"
    start_owner incr-trickle
    click one_click_button
    e2e_wait_until 10 grep -qx sending "$E2E_TMP/owner.out" ||
        e2e_fail "$how: the read did not start; the owner said: $(tr '\n' ' ' <"$E2E_TMP/owner.out"); a box: $(e2e_window_shown "$box_title" && echo yes || echo no)"
    e2e_key "$window" "$@"
    box=$(e2e_find_window "$box_title" $((deadline_ms / 1000 + 5))) || e2e_fail "$how: no box"
    e2e_key "$box" Return
    e2e_wait_until 5 main_window_gone || e2e_fail "$how: the main window stayed"
    e2e_wait_tool_exit 10
    e2e_expect_eq "$how: exit code" 0 "$E2E_TOOL_EXIT"
    stop_owner
    e2e_start_tool  # for the next case, or for the cleanup to end
}
close_during_read "Alt+F4 (the window manager's close)" alt+F4
close_during_read "Esc" Escape
e2e_log "PASS"
