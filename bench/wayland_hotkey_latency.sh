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
source "$here/hotkey_lines.sh"
source "$here/../tests/e2e/wayland_lib.sh"

readonly presses=${1:-20}
readonly target_ms=50
readonly build_dir=${BUILD_DIR:-$here/../build/default}
readonly probe="$build_dir/tests/platform/wayland/clipboard_after_trigger"

export ZURVANE_BIN=$build_dir/app/linux/zurvane
wayland_prepare
wayland_start_desktop "bindsym F1 exec $WAYLAND_TOOL --trigger"
wayland_start_tool
wayland_focus_native_window
sleep 0.5

samples=()
for ((press = 1; press <= presses; press++)); do
    hotkey_lines_joined "$press" >"$E2E_TMP/expected"
    hotkey_lines "$press" | wl-copy
    text_us=$("$probe" "$E2E_TMP/expected" 5 wtype -k F1) ||
        e2e_fail "press $press: no joined text on the clipboard"
    samples+=("$text_us")
    printf 'press %2d: %s ms\n' "$press" "$(ms "$text_us")"
done

read -r median worst < <(median_and_worst "${samples[@]}")
hotkey_lines_summary "${#samples[@]}"
printf 'median: %s ms, worst: %s ms (target: under %s ms)\n' "$(ms "$median")" "$(ms "$worst")" \
    "$target_ms"
