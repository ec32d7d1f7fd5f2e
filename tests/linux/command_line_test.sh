#!/usr/bin/env bash
# The desktop tool's command line as a shell sees it, without a display: --version and --help
# answer on standard output and exit 0, a wrong argument gets one line on standard error and
# exit code 2, --trigger without a session bus one line and exit code 1, a failed write exit
# code 1.
#
#   ZURVANE_BIN, ZURVANE_VERSION   the program and the version the build gave it (CTest sets both)
set -euo pipefail
source "$(dirname "$0")/../e2e/lib.sh"
bin=${ZURVANE_BIN:?}
version=${ZURVANE_VERSION:?}
e2e_setup_tmp
e2e_log "$bin"

# run ARGUMENT...: sets status, out and err; no display, so nothing can open a window.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$bin" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    out=$(cat "$E2E_TMP/out")
    err=$(cat "$E2E_TMP/err")
}

e2e_log "--version"
run --version
e2e_expect_eq "exit code" 0 "$status"
e2e_expect_eq "standard output" "zurvane $version" "$out"
e2e_expect_eq "standard error" "" "$err"

e2e_log "--help"
run --help
e2e_expect_eq "exit code" 0 "$status"
e2e_expect_eq "first line" "Usage: zurvane [--trigger | --version | --help]" "$(head -1 <<<"$out")"

e2e_log "a wrong argument"
run --bogus
e2e_expect_eq "exit code" 2 "$status"
e2e_expect_eq "standard output" "" "$out"
e2e_expect_eq "lines on standard error" 1 "$(wc -l <"$E2E_TMP/err")"
[[ $err == *"'--bogus'"* ]] || e2e_fail "the message does not name the argument: $err"

e2e_log "--trigger without a session bus"
DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus run --trigger
e2e_expect_eq "exit code" 1 "$status"
e2e_expect_eq "lines on standard error" 1 "$(wc -l <"$E2E_TMP/err")"
[[ $err == *"D-Bus session bus"* ]] || e2e_fail "the message does not say what is missing: $err"

e2e_log "--version into a full disk"
status=0
env -u DISPLAY "$bin" --version >/dev/full 2>/dev/null || status=$?
e2e_expect_eq "exit code" 1 "$status"
e2e_log "PASS"
