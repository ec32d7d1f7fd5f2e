#!/usr/bin/env bash
# What `cmake --install` puts in place on Linux: exactly the expected files, each checked by its
# own tool: the desktop file (desktop-file-validate), the AppStream data (appstreamcli), the man
# pages (man, without a warning), the icons (a PNG of its folder's size), the programs (their
# version).
#
#   packaging/tests/install_tree_test.sh BUILD_DIR   (CTest runs it; the build must be complete)
#   ZURVANE_VERSION, ZURVANE_APP_ID                  what the build says
set -euo pipefail
build=${1:?the build folder}
version=${ZURVANE_VERSION:?}
app_id=${ZURVANE_APP_ID:?}
echo "install_tree_test: installing $build into a scratch folder"
root=$(mktemp -d "${TMPDIR:-/tmp}/zurvane-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

sizes=(16 22 24 32 48 64 128 256)
expected=(
    bin/zurvane
    bin/zurvane-text
    "share/applications/$app_id.desktop"
    share/doc/zurvane/changelog.gz
    share/doc/zurvane/copyright
    "share/icons/hicolor/scalable/apps/$app_id.svg"
    share/man/man1/zurvane.1.gz
    share/man/man1/zurvane-text.1.gz
    "share/metainfo/$app_id.metainfo.xml"
)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$usr" && find . ! -type d | sed 's|^\./||' | sort) ||
    fail "the installed files differ from the expected ones (< expected, > installed)"

desktop=$usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx "Exec=zurvane" "$desktop" || fail "the desktop file does not start zurvane"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop file names another icon"

metainfo=$usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$root/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$root/appstream.log")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream data lacks release $version"

for page in zurvane zurvane-text; do
    file=$usr/share/man/man1/$page.1.gz
    # Rendered in a UTF-8 locale: the pages name the window's Chinese captions.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >"$root/$page.txt") ||
        fail "man cannot render $page.1"
    [ -z "$warnings" ] || fail "man warns about $page.1: $warnings"
    grep -q "zurvane $version" "$root/$page.txt" || fail "$page.1 does not name version $version"
done

# A PNG's width and height are the big-endian numbers at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*2^24+$2*2^16+$3*2^8+$4 "x" $5*2^24+$6*2^16+$7*2^8+$8 }'; }
for size in "${sizes[@]}"; do
    icon=$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [ "$(png_size "$icon")" == "${size}x$size" ] || fail "the ${size}-pixel icon is $(png_size "$icon")"
done

for program in zurvane zurvane-text; do
    answer=$("$usr/bin/$program" --version) || fail "$program --version failed"
    [ "$answer" == "$program $version" ] || fail "$program --version said '$answer'"
done

if [ "$failures" -ne 0 ]; then
    echo "install_tree_test: $failures check(s) failed"
    exit 1
fi
echo "install_tree_test: passed"
