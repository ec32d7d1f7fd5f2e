#!/usr/bin/env bash
# Installs the Debian packages a command needs; does nothing for those already installed. Needs
# root (or sudo) only when something is missing.
#
#   scripts/setup.sh run    what building and running the Linux tool needs (scripts/run)
#   scripts/setup.sh test   that and everything the tests need (scripts/test)
#   scripts/setup.sh bench  that and the documents and PDF tools of bench/smart_join.sh
set -euo pipefail

# Building the desktop tool and the filter (the "release" preset) and running the tool.
run_packages=(
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev libxcb1-dev
    libxkbcommon-dev libxkbcommon-x11-dev   # key names, and the X keyboard's keycodes and lock keys
    libx11-dev                         # COMPOUND_TEXT clipboards, converted by Xlib
    libwayland-dev                     # the Wayland clipboard (libwayland-client, wayland-scanner)
    fonts-wqy-microhei                 # Chinese captions instead of boxes
    python3 wamerican-large            # the line joiner's English word table, made at build time
)
# The tests, on top of that.
test_packages=(
    git
    googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev           # the libFuzzer target and its sanitizers
    xvfb openbox xclip xdotool x11-utils imagemagick   # end-to-end tests and screenshots
    libxcb-xtest0-dev                  # a test client that opens and closes windows quickly
    # The Wayland parts: on headless sway with XWayland, wl-clipboard and wtype, and against a
    # fake desktop portal made with python3-dbusmock on a bus of their own.
    dbus sway xwayland wl-clipboard wtype python3-dbusmock
    foot x11-xserver-utils libglib2.0-bin   # a native Wayland window to focus; xhost; gdbus
    # KDE Plasma's own desktop for the global key: headless KWin (with kglobalaccel), the portal
    # and its KDE back end (on Qt's Wayland platform), weston's plain client to focus, and KWin's
    # fake-input protocol for a test program that presses keys.
    kwin-wayland xdg-desktop-portal xdg-desktop-portal-kde qtwayland5 weston
    plasma-wayland-protocols
    # The Windows build (mingw-w64) and its tests under Wine in a Chinese locale.
    g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 fonts-wine locales
    libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3 libxext6
    # The installed files, checked by their tools; the packages, made and checked.
    desktop-file-utils appstream man-db lintian nsis unzip
)
# The corpus of passages copied out of real PDFs: the documents (PDF and HTML), the three ways
# of copying (poppler, MuPDF, pdf.js under node), and LaTeX to typeset more of them.
bench_packages=(
    python3 poppler-utils mupdf-tools nodejs
    debmake-doc debian-faq debian-faq-zh-cn
    texlive-latex-base texlive-latex-recommended texlive-xetex texlive-lang-chinese
    texlive-fonts-recommended
    # Typesetters other than TeX: LibreOffice Writer, with the fonts it sets by (its own
    # Liberation fonts, Noto for Chinese).
    libreoffice-writer fonts-liberation2 fonts-noto-cjk
    # Chromium printing web pages, under faketime so that the date in its header stays the same.
    chromium faketime
    # pandoc (with lmodern for its template) setting the Chinese manual pages with XeLaTeX.
    pandoc lmodern manpages-zh
    # The Chinese New Maintainers' Guide, PDF and HTML.
    maint-guide-zh-cn
    # The OCR copier (bench/smart_join/copier_ocr.py): pages read by tesseract, in English and
    # in Chinese (simplified or traditional) with English.
    tesseract-ocr tesseract-ocr-eng tesseract-ocr-chi-sim tesseract-ocr-chi-tra
)
# Debian's nodejs comes without npm; NodeSource's brings its own and conflicts with Debian's.
command -v npm >/dev/null || bench_packages+=(npm)

case "${1:-}" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    bench) packages=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
    *)
        echo "usage: scripts/setup.sh run|test|bench" >&2
        exit 2
        ;;
esac
echo "setup: the packages for '$1'"

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
        missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all packages present"
    exit 0
fi

echo "setup: installing ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
