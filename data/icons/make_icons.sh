#!/usr/bin/env bash
# Renders the tool's picture, resources/zurvane.svg, as the PNG icons of the hicolor theme
# (<size>/io.github.zurvane.Zurvane.png, 32-bit RGBA). They are kept in the repository, so that
# a build needs no image tool; run this after changing the SVG.
# Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
echo "make_icons: rendering ../../resources/zurvane.svg"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$size"
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "$size/io.github.zurvane.Zurvane.png" ../../resources/zurvane.svg
done
file -- */io.github.zurvane.Zurvane.png
