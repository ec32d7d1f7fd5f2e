#!/usr/bin/env bash
# Screenshots of the main window for the README, made under Xvfb with openbox (the window with
# its frame, as it is on the screen):
#   docs/main-window-collapsed.png, docs/main-window-expanded.png   Linux at 100 %
#   docs/main-window-linux-200.png     Linux at 200 % (QT_SCALE_FACTOR=2), settings row shown
#   docs/main-window-windows-200.png   zurvane.exe under Wine at 200 % (LogPixels 192), settings
#                                      row shown; made when the Windows build is there
# Usage: scripts/screenshots.sh [path of the zurvane program]  (default: build/default/app/linux/zurvane)
# ZURVANE_EXE names zurvane.exe (default: build/windows/app/windows/zurvane.exe).
# Needs: xvfb, openbox, xdotool, x11-utils, imagemagick; wine for the Windows picture.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
export ZURVANE_BIN=${1:-${ZURVANE_BIN:-$repo/build/default/app/linux/zurvane}}
exe=${ZURVANE_EXE:-$repo/build/windows/app/windows/zurvane.exe}
source "$repo/tests/e2e/lib.sh"
echo "screenshots: the main window at 100 % and 200 % into docs/"

# capture X Y WIDTH HEIGHT FILE: that part of the screen.
capture() {
    import -window root -crop "${3}x${4}+${1}+${2}" +repage "PNG32:$5"
    e2e_log "wrote $5 (${3} x ${4})"
}

# The tool on Linux, collapsed and expanded, at the scale factor in QT_SCALE_FACTOR.
linux_shots() {  # factor, file for collapsed (or ""), file for expanded
    local factor=$1 window x y w h
    QT_SCALE_FACTOR=$factor e2e_start_tool
    window=$(e2e_find_window "$main_title" 15) ||
        e2e_fail "no main window: $(cat "$E2E_TMP/tool.err")"
    px() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", int(v * f + 0.5) }'; }
    e2e_wait_outer_size "$window" "$(px 539)" "$(px 240)" || sleep 1  # within a pixel will do
    xdotool mousemove 0 0
    sleep 0.5  # let the first paint settle
    if [[ -n "$2" ]]; then
        read -r x y w h < <(e2e_outer_geometry "$window")
        capture "$x" "$y" "$w" "$h" "$2"
    fi
    # 设置, at its centre
    local centre_x centre_y
    read -r centre_x centre_y < <(e2e_control_centre settings_button)
    xdotool mousemove --window "$window" "$(px "$centre_x")" "$(px "$centre_y")" click 1 mousemove 0 0
    sleep 1
    read -r x y w h < <(e2e_outer_geometry "$window")
    capture "$x" "$y" "$w" "$h" "$3"
    e2e_key "$window" Escape
    e2e_wait_tool_exit 10
}

mkdir -p "$repo/docs"
e2e_start_desktop
linux_shots 1 "$repo/docs/main-window-collapsed.png" "$repo/docs/main-window-expanded.png"
linux_shots 2 "" "$repo/docs/main-window-linux-200.png"

if [[ ! -f "$exe" ]]; then
    e2e_log "no $exe: no Windows picture (cmake --build --preset windows builds it)"
    exit 0
fi
export ZURVANE_WINE_LOGPIXELS=192
source "$repo/tests/windows/wine-env.sh"
source "$repo/tests/windows/x-helpers.sh"
wine_env_setup
wine_run "$exe" </dev/null >/dev/null 2>&1 &
E2E_PIDS+=($!)
window=$(find_window 'Zurvane')
[[ -n "$window" ]] || e2e_fail "zurvane.exe showed no window"
# 设置, at 200 %
settings_at_200=()
for length in "${settings_button[@]}"; do settings_at_200+=($((length * 2))); done
click_control "$window" "${settings_at_200[@]}"
xdotool mousemove 0 0
sleep 1
# Wine draws the frame itself: the X window is the whole window.
read -r x y w h < <(e2e_client_geometry "$window")
capture "$x" "$y" "$w" "$h" "$repo/docs/main-window-windows-200.png"
xdotool windowactivate --sync "$window" key Escape
wineserver -k >/dev/null 2>&1 || true
