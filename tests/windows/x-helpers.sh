# Sourced: what the Wine end-to-end tests and the benchmarks do on the X display.

# xdotool matches the tool's Chinese window titles only in a UTF-8 locale; a bare environment
# (no LANG, as a CI job may have) is in the C locale.
if [[ "$(locale charmap 2>/dev/null)" != UTF-8 ]]; then export LC_ALL=C.UTF-8; fi

# Activates a window and waits until it has the X input focus. The window manager asks Wine to
# take the focus and calls the window active at once; Wine sets the focus when it gets to the
# request, and a key sent before that goes to the window that had the focus.
activate() {  # window
    xdotool windowactivate --sync "$1"
    wait_for "$1" xdotool getwindowfocus >/dev/null
}

# xclip waits for the owner's answer without end, and an owner that ends while it answers
# never gives one: each read is bounded, and the caller's wait_for asks again.
clipboard() { timeout 5 xclip -selection clipboard -o 2>/dev/null || true; }

# xclip stays behind to serve the text until another program takes the clipboard; it must
# not keep the caller's output open. It takes the clipboard in the background: wait for that,
# or a program reading at once would get the old contents.
set_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
    local readable=$1  # as $(clipboard) reads it: without the final line ends
    while [[ $readable == *$'\n' ]]; do readable=${readable%$'\n'}; done
    wait_for "$readable" clipboard >/dev/null
}

clipboard_targets() { timeout 5 xclip -selection clipboard -o -t TARGETS 2>/dev/null || true; }

# A 1 x 1 PNG: a picture and no text.
set_clipboard_picture() {
    base64 -d <<<'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==' |
        xclip -selection clipboard -t image/png -i >/dev/null 2>&1
    wait_for image/png offers_picture >/dev/null
}
offers_picture() { clipboard_targets | grep -x image/png || true; }

# Waits up to 10 s for a command's output to equal the expected text; prints the last output.
wait_for() {  # expected, command...
    local expected=$1 actual=""
    shift
    for _ in $(seq 1 100); do
        actual=$("$@" 2>/dev/null) || true
        [ "$actual" == "$expected" ] && break
        sleep 0.1
    done
    printf '%s' "$actual"
}

# The first visible window whose title matches, waiting up to 15 s; empty if none came.
find_window() {  # title pattern
    local found=""
    for _ in $(seq 1 150); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        [ -n "$found" ] && break
        sleep 0.1
    done
    printf '%s' "$found"
}

# Outer size as WIDTHxHEIGHT: Wine draws the frame itself (the prefix's Decorated=N), so the
# X window is the whole Windows window.
window_size() {
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '$1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2} END {print w "x" h}'
}

# Top-left corner as X,Y.
window_position() {
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '$1 == "X" {x = $2} $1 == "Y" {y = $2} END {print x "," y}'
}

# A click at a control's centre, given in client coordinates (device pixels). The frame Wine
# draws adds 3 pixels at the sides and the title bar above: 19 pixels at 100 %, scaled with the
# system's DPI (ZURVANE_WINE_LOGPIXELS), give or take one.
click_control() {  # window, client left, top, width, height
    local title=$(((19 * ${ZURVANE_WINE_LOGPIXELS:-96} + 48) / 96))
    xdotool mousemove --window "$1" $(($2 + $4 / 2 + 3)) $(($3 + $5 / 2 + 3 + title)) click 1
    sleep 0.3
}

# Layout pixels at the system's DPI, rounded as Windows rounds (halves up).
px() { echo $((($1 * ${ZURVANE_WINE_LOGPIXELS:-96} + 48) / 96)); }
size() { echo "$(px "$1")x$(px "$2")"; }
# A click at the scaled centre of a control given in layout pixels.
click_at_scale() {  # window, left, top, width, height
    click_control "$1" "$(px "$2")" "$(px "$3")" "$(px "$4")" "$(px "$5")"
}
