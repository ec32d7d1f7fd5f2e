#!/usr/bin/env bash
# Latency of the global key on a Wayland session without a global-shortcut portal, measured from
# outside the tool: from the start of `wtype -k F1` to the joined text being readable on the
# clipboard, for 10 KiB of clipboard text, over repeated presses on a private headless sway where
# `bindsym F1 exec zurvane --trigger` runs the tool's one-click and a native Wayland window (foot)
# has the focus. A small client (tests/platform/wayland/clipboard_after_trigger.cpp) starts wtype and reads
# the clipboard through data control until the text is there. Prints every sample, the median and
# the worst; the same figures as bench/hotkey_latency.sh gives for X11.
#
# Usage: bench/wayland_hotkey_latency.sh [PRESSES]   (default 20)
# BUILD_DIR names the build (default: build/default).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/stats.sh"
source "$here/../tests/e2e/lib.sh"
source "$here/../tests/platform/wayland/sway_lib.sh"

readonly presses=${1:-20}
readonly target_ms=50
readonly build_dir=${BUILD_DIR:-$here/../build/default}
readonly probe="$build_dir/tests/platform/wayland/clipboard_after_trigger"

# The lines of bench/hotkey_latency.sh: 10 KiB, Chinese and Latin mixed, with spaces to remove;
# the first line carries the press number so that every result is new.
body=""
while (($(printf '%s' "$body" | wc -c) < 10240 - 32)); do
    body+="  这是硬换行的一行文字 with some Latin words, 第$((${#body} % 1000))字  "$'\n'
done
make_lines() { printf '行首 %s 号\n%s' "$1" "$body"; }

sway_make_dir
E2E_TMP="$SWAY_DIR/e2e"
mkdir -p "$E2E_TMP"
tool=$(sway_copy_program "$build_dir/app/linux/zurvane")
sway_start_bus
sway_start "xwayland enable" "bindsym F1 exec $tool --trigger"
sway_open_xwayland
sway_as_user "$tool" 2>"$E2E_TMP/tool.err" &
E2E_TOOL_PID=$!
e2e_find_window "Zurvane——Kelvoth" 15 >/dev/null || e2e_fail "the tool did not show its window"
sway_as_user foot >/dev/null 2>&1 &
E2E_PIDS+=($!)
e2e_wait_until 10 bash -c "[[ \$(source '$here/../tests/platform/wayland/sway_lib.sh'; sway_focused_app) == foot ]]" ||
    e2e_fail "foot did not get the focus"
sleep 0.5

samples=()
for ((press = 1; press <= presses; press++)); do
    make_lines "$press" | tr -d ' \n' >"$E2E_TMP/expected"
    make_lines "$press" | wl-copy
    text_us=$("$probe" "$E2E_TMP/expected" 5 wtype -k F1) ||
        e2e_fail "press $press: no joined text on the clipboard"
    samples+=("$text_us")
    printf 'press %2d: %s ms\n' "$press" "$(ms "$text_us")"
done

read -r median worst < <(median_and_worst "${samples[@]}")
printf 'clipboard text: %s bytes of UTF-8 (%s in GBK), presses: %s\n' \
    "$(make_lines 1 | wc -c)" "$(make_lines 1 | iconv -f UTF-8 -t GBK | wc -c)" "${#samples[@]}"
printf 'median: %s ms, worst: %s ms (target: under %s ms)\n' "$(ms "$median")" "$(ms "$worst")" \
    "$target_ms"
