#!/usr/bin/env bash
# The Windows packages as a user gets them, under Wine in a fresh prefix: the zip holds the
# program, README and LICENSE; the installer, run silently, asks for no administrator rights and
# puts the program in the user's local programs folder with a Start-menu shortcut and an entry
# in the user's list of installed programs; the shortcut starts the program, which passes the
# Wine end-to-end test; the uninstaller, run silently, leaves nothing of it behind, not even
# the shortcut in the Startup folder that starts it with the session.
#
#   packaging/tests/windows_installer_test.sh BUILD_DIR
#     (the windows preset's build folder, where `cpack -G ZIP` and `cpack -G NSIS` have run)
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?the build folder}" && pwd)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
name=zurvane-$version-win64
zip=$build/$name.zip
installer=$build/$name.exe
for file in "$zip" "$installer"; do
    [ -f "$file" ] || { echo "windows_installer_test: no $file; run cpack in $build" >&2; exit 1; }
done

ZURVANE_WINE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zurvane-installer.XXXXXX")
export ZURVANE_WINE_DIR
source "$root_dir/tests/windows/wine-env.sh"
source "$root_dir/tests/windows/x-session.sh"
source "$root_dir/tests/windows/x-helpers.sh"
# Wine would copy the Start-menu shortcut into the Linux desktop's menus, outside the prefix.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
cleanup() {
    wineserver -k >/dev/null 2>&1 || true  # this prefix's server and its programs
    x_session_stop
    rm -rf "$ZURVANE_WINE_DIR"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

echo "windows_installer_test: $zip"
expected=$(printf '%s\n' "$name/LICENSE.txt" "$name/README.txt" "$name/zurvane.exe")
[ "$(unzip -Z1 "$zip" | sort)" == "$expected" ] || fail "the zip holds $(unzip -Z1 "$zip" | xargs)"

echo "windows_installer_test: $installer"
# RequestExecutionLevel user gives the installer a manifest that asks for no elevation.
grep -aq 'level="asInvoker"' "$installer" || fail "the installer asks for administrator rights"

x_session_start
wine_env_setup
# A folder of the user's, as a Unix path.
user_folder() {
    local windows_path
    windows_path=$(wine_run cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
    wine_run winepath -u "$windows_path" 2>/dev/null
}
install_dir=$(user_folder LOCALAPPDATA)/Programs/Zurvane
shortcut=$(user_folder APPDATA)"/Microsoft/Windows/Start Menu/Programs/Zurvane.lnk"
startup_shortcut=$(user_folder APPDATA)"/Microsoft/Windows/Start Menu/Programs/StartUp/Zurvane.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zurvane'
# A program under Wine, bounded in time (a message box nobody answers would wait for ever), its
# output kept from the caller's pipes, which Wine's desktop process would hold open.
wine_bounded() {
    timeout 120 env "${wine_locale[@]}" "${wine_command[@]}" "$@" </dev/null >>"$ZURVANE_WINE_DIR/wine.log" 2>&1
}
registry_value() {  # value name: its data, or nothing
    wine_run reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}

echo "windows_installer_test: installing silently"
wine_bounded "$installer" /S || fail "the installer exited with $?"
for file in zurvane.exe README.txt LICENSE.txt Uninstall.exe; do
    [ -f "$install_dir/$file" ] || fail "$install_dir/$file is missing"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
[ "$(registry_value DisplayName)" == Zurvane ] || fail "no DisplayName in $uninstall_key"
[ "$(registry_value DisplayVersion)" == "$version" ] || fail "DisplayVersion is not $version"
[[ "$(registry_value UninstallString)" == *'Uninstall.exe"' ]] || fail "no UninstallString"
if wine_run reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zurvane' \
    >/dev/null 2>&1; then
    fail "the installer wrote to the machine's list of programs (HKLM)"
fi

echo "windows_installer_test: the Start-menu shortcut starts the program"
wine_bounded start /unix "$shortcut" || fail "the shortcut did not start"
main=$(find_window 'Zurvane')
if [ -n "$main" ]; then
    # A key can come before the new window takes the focus: try again while it stays.
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$main" 2>/dev/null && xdotool key Escape
        [ -z "$(wait_for "" xdotool search --onlyvisible --name Zurvane)" ] && break
    done
    if [ -n "$(xdotool search --onlyvisible --name Zurvane)" ]; then
        fail "the program started from the shortcut did not end on Esc"
        wineserver -k  # not to confuse the test below with its window
    fi
else
    fail "no window after starting the shortcut"
fi

echo "windows_installer_test: the installed program under the Wine end-to-end test"
# The test's own helper, which copies text as a Windows program would, comes from the build.
ZURVANE_EXE="$install_dir/zurvane.exe" \
    ZURVANE_SET_CLIPBOARD="$build/tests/windows/set_clipboard_text.exe" \
    bash "$root_dir/tests/windows/e2e_test.sh" ||
    fail "the end-to-end test of the installed program"

echo "windows_installer_test: uninstalling silently"
# Start with the session, as the installer's finish page offers.
mkdir -p "$(dirname "$startup_shortcut")"
cp "$shortcut" "$startup_shortcut"
# The uninstaller copies itself away and runs from there, so that it can remove itself: wait
# until the folder has gone.
wine_bounded "$install_dir/Uninstall.exe" /S || fail "the uninstaller exited with $?"
for _ in $(seq 1 100); do
    [ -e "$install_dir" ] || break
    sleep 0.1
done
[ ! -e "$install_dir" ] || fail "left behind: $(find "$install_dir" | xargs)"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left"
[ ! -e "$startup_shortcut" ] || fail "the shortcut in the Startup folder is left"
! wine_run reg query "$uninstall_key" >/dev/null 2>&1 || fail "$uninstall_key is left"
left=$(find "$WINEPREFIX/drive_c" -iname '*zurvane*' | head -5)
[ -z "$left" ] || fail "files of it are left: $left"

if [ "$failures" -ne 0 ]; then
    echo "windows_installer_test: $failures check(s) failed"
    exit 1
fi
echo "windows_installer_test: passed"
