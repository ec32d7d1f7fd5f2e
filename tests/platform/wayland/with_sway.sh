#!/usr/bin/env bash
# Runs a command (a test program) against a private headless sway: WAYLAND_DISPLAY names its
# socket. Exits with the command's code.
set -euo pipefail
source "$(dirname "$0")/sway_lib.sh"
sway_start
"$@"
