#!/usr/bin/env bash
# The Debian package as a user gets it: lintian finds no error; `apt-get install ./<package>`
# installs it; the installed zurvane passes the main window's end-to-end test (window, one-click
# on the clipboard, Esc ending it with exit code 0) and the installed zurvane-text joins a text;
# removing the package leaves none of its files behind.
#
#   packaging/tests/deb_test.sh BUILD_DIR   (a Linux build folder where `cpack -G DEB` has run)
# Installs and removes the package system-wide: needs root, or sudo.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?the build folder}" && pwd)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$build/zurvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "deb_test: no $deb; run cpack -G DEB in $build" >&2; exit 1; }
echo "deb_test: $deb"

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' zurvane 2>/dev/null)" == installed ]; }
if installed; then
    echo "deb_test: a zurvane package is installed already; remove it first" >&2
    exit 1
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zurvane-deb.XXXXXX")
cleanup() {
    if installed; then "${as_root[@]}" apt-get purge -y -qq zurvane >/dev/null 2>&1 || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

echo "deb_test: lintian"
# Warnings are shown and allowed; an error fails.
status=0
lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$scratch/lintian.log" || true
[ "$status" -eq 0 ] || { echo "FAILED: lintian found errors"; exit 1; }

echo "deb_test: its dependencies, worked out from the binaries"
depends=$(dpkg-deb -f "$deb" Depends)
echo "  Depends: $depends"
for library in libc6 libqt6widgets6 libxcb1; do
    [[ ", $depends" == *", $library"* ]] || { echo "FAILED: Depends lacks $library"; exit 1; }
done
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' >"$scratch/files"

echo "deb_test: apt-get install $deb"
"${as_root[@]}" apt-get install -y -qq "$deb" >"$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log"; echo "FAILED: apt-get install"; exit 1; }
installed || { echo "FAILED: the package is not installed"; exit 1; }
while read -r file; do
    [ -e "$file" ] || { echo "FAILED: $file is missing after the install"; exit 1; }
done <"$scratch/files"

echo "deb_test: the installed programs"
[ "$(/usr/bin/zurvane --version)" == "zurvane $version" ] || { echo "FAILED: zurvane --version"; exit 1; }
joined=$(printf '第一行\n 第二行 \n' | /usr/bin/zurvane-text join)
[ "$joined" == "第一行第二行" ] || { echo "FAILED: zurvane-text join gave '$joined'"; exit 1; }
[ "$(man -w zurvane-text)" == /usr/share/man/man1/zurvane-text.1.gz ] ||
    { echo "FAILED: man does not find zurvane-text(1)"; exit 1; }
ZURVANE_BIN=/usr/bin/zurvane bash "$root_dir/tests/e2e/main_window_test.sh"

echo "deb_test: apt-get purge zurvane"
"${as_root[@]}" apt-get purge -y -qq zurvane >"$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log"; echo "FAILED: apt-get purge"; exit 1; }
! installed || { echo "FAILED: the package is still installed"; exit 1; }
left=0
while read -r file; do
    [ -e "$file" ] && { echo "FAILED: $file is left"; left=1; }
done <"$scratch/files"
[ ! -e /usr/share/doc/zurvane ] || { echo "FAILED: /usr/share/doc/zurvane is left"; left=1; }
[ "$left" -eq 0 ] || exit 1
echo "deb_test: passed"
