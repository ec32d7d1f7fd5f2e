# Sourced by the scripts that run Windows programs under Wine: a quiet Wine with its own prefix
# and a Chinese locale, set up once per run.
#
#   ZURVANE_WINE_DIR   where the prefix and the locale live; scripts/test-windows gives every run
#                      a fresh one (default: a directory per user under /tmp, kept between runs)
#   ZURVANE_WINE_LOGPIXELS
#                      the system's DPI (Windows' LogPixels: 96 is 100 %, 144 is 150 %, 192 is
#                      200 %); a DPI other than 96 gets a prefix of its own (default: 96)
#
# After wine_env_setup: WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES are exported, the prefix is
# ready, and wine_run runs a program under Wine in the Chinese locale.

ZURVANE_WINE_DIR=${ZURVANE_WINE_DIR:-${TMPDIR:-/tmp}/zurvane-wine-$(id -u)}
export ZURVANE_WINE_DIR
wine_logpixels=${ZURVANE_WINE_LOGPIXELS:-96}
wine_prefix_name=prefix
[ "$wine_logpixels" = 96 ] || wine_prefix_name=prefix-dpi$wine_logpixels
export WINEPREFIX="$ZURVANE_WINE_DIR/$wine_prefix_name"
# Without these Wine prints fixme lines and offers to install Mono and Gecko, which hangs a run
# without a user. A WINEDEBUG of the caller's (err+all, say, to look into a failure) is kept.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="

# A Chinese Windows: code page 936 and default fonts with Chinese glyphs. Wine takes both from
# the Unix locale, so a zh_CN.UTF-8 locale is generated here when the system has none.
wine_locale=(LC_ALL=zh_CN.UTF-8)
wine_env_locale() {
    # (Read whole: grep -q would end the pipe early, a failure under pipefail.)
    [[ $'\n'$(locale -a 2>/dev/null)$'\n' == *$'\nzh_CN.utf8\n'* ]] && return
    local dir="$ZURVANE_WINE_DIR/locale"
    if [ ! -d "$dir/zh_CN.UTF-8" ]; then
        mkdir -p "$dir"
        # -c: the locale sources carry harmless warnings that would otherwise fail the build.
        localedef -c -i zh_CN -f UTF-8 "$dir/zh_CN.UTF-8" 2>/dev/null ||
            [ -d "$dir/zh_CN.UTF-8" ] || {
            echo "wine-env: cannot generate the zh_CN.UTF-8 locale (package locales)" >&2
            return 1
        }
    fi
    # Only for Wine: set in this shell, the locale would make bash complain.
    wine_locale=(LOCPATH="$dir" LC_ALL=zh_CN.UTF-8)
}

# Wine maps the shared user data at a fixed address, which a randomly placed mapping takes now
# and then: about one start in a thousand ended with "failed to map the shared user data",
# status 1 and nothing else said. Without address randomization the address is always free.
wine_command=(setarch "$(uname -m)" -R wine)

wine_run() {
    env "${wine_locale[@]}" "${wine_command[@]}" "$@"
}

# The prefix's settings; a prefix made with other settings is made again.
wine_prefix_version=2

# Wine's Chinese UI faces (SimSun and the rest) are Windows fonts that Linux does not have, so
# Wine draws their glyphs with what fontconfig ranks first for Chinese, which changes with every
# font package installed (the AR PL fonts draw other heights than WenQuanYi). The tests measure
# captions in pixels: the faces are replaced by the font scripts/setup.sh installs.
wine_env_chinese_fonts() {
    local face
    for face in SimSun "Microsoft YaHei" "Microsoft YaHei UI"; do
        wine_run reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" \
            /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
    done
    wine_run reg add 'HKCU\Software\Wine\Fonts\Replacements' /v NSimSun \
        /d "WenQuanYi Micro Hei Mono" /f >/dev/null 2>&1
}

wine_env_prefix_ready() {
    [ "$(cat "$WINEPREFIX/.zurvane-ready" 2>/dev/null)" = "$wine_prefix_version" ]
}

wine_env_prefix() {
    wine_env_prefix_ready && return
    echo "wine-env: creating the Wine prefix $WINEPREFIX" >&2
    # Tests running in parallel wait for the first one to finish the set-up.
    (
        flock 9
        wine_env_prefix_ready && exit 0
        rm -rf "$WINEPREFIX"
        wine_run wineboot --init >/dev/null 2>&1
        # Wine draws the window frames itself, so that the X window is the whole Windows window
        # (its outer size), with or without a window manager; no crash dialog waits for a user.
        wine_run reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
        wine_run reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            >/dev/null 2>&1
        # Read when Wine starts: the server's end below makes the next program see it.
        wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
            /d "$wine_logpixels" /f >/dev/null 2>&1
        wine_env_chinese_fonts
        wineserver -w
        echo "$wine_prefix_version" >"$WINEPREFIX/.zurvane-ready"
    ) 9>"$ZURVANE_WINE_DIR/.$wine_prefix_name-lock"
}

# Where the caller has no display, starts one (x_session_start, from x-session.sh) with a prefix
# of its own there: a prefix whose wineserver serves another display must not be shared.
wine_env_own_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    x_session_start
    export ZURVANE_WINE_DIR="$ZURVANE_WINE_DIR/display${DISPLAY#:}"
    export WINEPREFIX="$ZURVANE_WINE_DIR/$wine_prefix_name"
}

wine_env_setup() {
    mkdir -p "$ZURVANE_WINE_DIR"
    wine_env_locale
    wine_env_prefix
    # One wineserver for the prefix that outlives each program by a little saves its start-up
    # for the next. Started here, without the caller's output: a test runner waits for every
    # process that holds its pipes.
    wineserver -p30 </dev/null >/dev/null 2>&1 || true
}
