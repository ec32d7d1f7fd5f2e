#!/usr/bin/env bash
# The tool's Wayland clipboard against clipboard programs that misbehave on purpose
# (tests/platform/wayland/hostile_data_control.c) on a private headless sway, each one-click run
# by `zurvane --trigger`, with the open-file limit of a usual desktop (1,024):
# - an owner that exits after 100 kB of its text: the box, and the half text is not taken;
# - a clipboard that flips between a text and a picture every millisecond: 40 presses, none
#   puts an empty text on the clipboard;
# - 1,100 pastes of the tool's text that nobody reads: no descriptor is left behind and the
#   clipboard goes on working;
# - an owner listing 60 MIME types of 4,000 bytes, which makes sway drop the tool's connection:
#   the clipboard works again once that owner is gone;
# - a reader that waits 2 s before it reads gets the whole of the tool's text.
# Each attack logs the time to the box and the tool's memory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wayland_lib.sh"

readonly hostile="${ZURVANE_BUILD_DIR:?}/tests/platform/wayland/hostile_data_control"

wayland_prepare
tool=$WAYLAND_TOOL
wayland_start_desktop
# The tool inherits the limit (the hostile client raises its own to the hard limit).
ulimit -Sn 1024
wayland_start_tool

press() { sway_as_user "$tool" --trigger || e2e_fail "zurvane --trigger failed"; }

hostile_pid=
start_hostile() {
    : >"$E2E_TMP/hostile.out"  # the client's own redirection empties it only once it has started
    "$hostile" "$@" >"$E2E_TMP/hostile.out" 2>&1 &
    hostile_pid=$!
    E2E_PIDS+=("$hostile_pid")
    e2e_wait_until 20 grep -qx ready "$E2E_TMP/hostile.out" ||
        e2e_fail "hostile_data_control $*: not ready: $(cat "$E2E_TMP/hostile.out")"
}
stop_hostile() {
    kill "$hostile_pid" 2>/dev/null || true
    wait "$hostile_pid" 2>/dev/null || true
}

memory() {
    printf 'peak RSS %d MiB, RSS now %d MiB' "$(($(e2e_tool_status_kb VmHWM) / 1024))" \
        "$(($(e2e_tool_status_kb VmRSS) / 1024))"
}

# The tool still joins what another program copies.
expect_tool_joins() {
    printf 'one \n two\n' | wl-copy
    press
    wayland_wait_clipboard "onetwo"
}

open_descriptors() { find "/proc/$E2E_TOOL_PID/fd" -mindepth 1 | wc -l; }

e2e_log "an owner that exits after 100 kB: the box, the half text not taken"
start_hostile die 100000
start=$(e2e_now)
press
box=$(e2e_find_window "$box_title" 10) || e2e_fail "die: no box titled $box_title"
e2e_log "  the box after $(e2e_elapsed_ms "$start" "$(e2e_now)") ms; $(memory)"
wait "$hostile_pid" 2>/dev/null || true
# The owner is gone and took its data with it: nothing of the tool's on the clipboard.
if types=$(timeout 5 wl-paste --list-types 2>/dev/null); then
    e2e_fail "die: the clipboard offers $types"
fi
wayland_close_box "$box"

e2e_log "a clipboard flipping between a text and a picture: 40 presses, never an empty text"
start_hostile flip 1
boxes=0
for press_number in $(seq 40); do
    seen=$(grep -c '^other ' "$E2E_TMP/hostile.out" || true)
    press
    written() { (($(grep -c '^other ' "$E2E_TMP/hostile.out" || true) > seen)); }
    box_or_written() { written || e2e_window_shown "$box_title"; }
    e2e_wait_until 2 box_or_written || true
    if box=$(e2e_find_window "$box_title" 0); then
        boxes=$((boxes + 1))
        wayland_close_box "$box"
    fi
done
stop_hostile
writes=$(grep -c '^other ' "$E2E_TMP/hostile.out" || true)
empty=$(grep -c '^other 0$' "$E2E_TMP/hostile.out" || true)
e2e_log "  $boxes boxes, $writes texts put on the clipboard, $empty of them empty; $(memory)"
((empty == 0)) || e2e_fail "flip: $empty presses put an empty text on the clipboard"
if grep -v '^other 11$' "$E2E_TMP/hostile.out" | grep '^other '; then
    e2e_fail "flip: a text other than the joined \"hostile text\" was put on the clipboard"
fi
expect_tool_joins

e2e_log "1,100 pastes of the tool's text that nobody reads: no descriptor left behind"
# A text larger than a pipe holds, so that no paste can be written at once and be done.
python3 -c 'import sys; sys.stdout.write(("b" * 100 + "\n") * 2000)' | wl-copy
press
e2e_wait_until 10 bash -c '[[ "$(timeout 5 wl-paste --no-newline | wc -c)" == 200000 ]]' ||
    e2e_fail "unread: the tool did not put its text on the clipboard"
sleep 0.5
before=$(open_descriptors)
start_hostile unread 1100
sleep 1
e2e_log "  $(open_descriptors) descriptors open during the burst, $before before"
stop_hostile
settled() { (($(open_descriptors) <= before)); }
e2e_wait_until 5 settled || e2e_fail "unread: $(open_descriptors) descriptors open, $before before"
expect_tool_joins

e2e_log "60 MIME types of 4,000 bytes: the clipboard works again once that owner is gone"
start_hostile types 60 4000
press
if box=$(e2e_find_window "$box_title" 5); then wayland_close_box "$box"; fi
e2e_log "  $(memory)"
stop_hostile
sleep 2  # the pause before the dropped connection is made again
expect_tool_joins

e2e_log "a reader that waits 2 s before it reads gets the whole of the tool's text"
# 906,352 bytes once joined.
python3 -c 'import sys; sys.stdout.write(("a" * 100 + "\n") * 9063 + "a" * 52 + "\n")' | wl-copy
press
e2e_wait_until 10 bash -c '[[ "$(timeout 5 wl-paste --no-newline | wc -c)" == 906352 ]]' ||
    e2e_fail "slow reader: the tool's text did not arrive"
got=$(timeout 20 bash -c 'wl-paste --no-newline | (sleep 2; wc -c)')
e2e_expect_eq "bytes the slow reader got" 906352 "$got"

wayland_stop_tool
e2e_log "PASS"
