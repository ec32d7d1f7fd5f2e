#!/usr/bin/env bash
# Runs a test program on a desktop of its own (Xvfb with openbox, as the end-to-end tests use)
# and fails if the program fails or skipped its cases for want of a display.
# Usage: run_on_desktop.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/../../e2e/lib.sh"

e2e_start_desktop
e2e_log "running $(basename "$1") on $DISPLAY"
"$@" | tee "$E2E_TMP/output"
if grep -q '^\[  SKIPPED \]' "$E2E_TMP/output"; then
    e2e_fail "cases were skipped although a display was running"
fi
e2e_log "PASS"
