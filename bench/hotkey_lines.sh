# The clipboard text of the global key's benchmarks; source it. 10 KiB of lines (LF ends, as other
# programs put them there), Chinese and Latin mixed, with spaces to remove. hotkey_lines N carries
# N in its first line, so that every result is new; hotkey_lines_joined N is what the tool makes
# of it.

# The numbers count characters in any locale of the caller's (${#...} would count bytes in the C
# locale), so that every benchmark offers the same bytes.
hotkey_lines_body=""
while (($(printf '%s' "$hotkey_lines_body" | wc -c) < 10240 - 32)); do
    hotkey_lines_chars=$(printf '%s' "$hotkey_lines_body" | LC_ALL=C.UTF-8 wc -m)
    hotkey_lines_body+="  这是硬换行的一行文字 with some Latin words, 第$((hotkey_lines_chars % 1000))字  "$'\n'
done
unset hotkey_lines_chars

hotkey_lines() { printf '行首 %s 号\n%s' "$1" "$hotkey_lines_body"; }
hotkey_lines_joined() { hotkey_lines "$1" | tr -d ' \n'; }

# hotkey_lines_summary PRESSES: the size line the benchmarks print.
hotkey_lines_summary() {
    printf 'clipboard text: %s bytes of UTF-8 (%s in GBK), presses: %s\n' \
        "$(hotkey_lines 1 | wc -c)" "$(hotkey_lines 1 | iconv -f UTF-8 -t GBK | wc -c)" "$1"
}
