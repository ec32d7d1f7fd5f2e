#include "platform/win32/large_text_shape.h"

#include <algorithm>

namespace zurvane::win32 {

namespace {

constexpr std::size_t k = kBlockLength;

bool is_high_surrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool is_low_surrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool is_space(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// Characters a line may wrap before or after without a space: CJK ideographs, kana, hangul and
// their full-width punctuation and forms.
bool is_wide(wchar_t c) {
    return (c >= 0x2E80 && c < 0xD800) || (c >= 0xF900 && c < 0xFB00) ||
           (c >= 0xFE30 && c < 0xFE50) || (c >= 0xFF00 && c < 0xFF61) ||
           (c >= 0xFFE0 && c < 0xFFE7);
}

bool splits_pair(std::wstring_view text, std::size_t pos) {
    return pos > 0 && pos < text.size() && is_low_surrogate(text[pos]) &&
           is_high_surrogate(text[pos - 1]);
}

// The block boundary for the multiple m of kBlockLength: m, or past the surrogate pair it cuts.
std::size_t boundary_at(std::wstring_view text, std::size_t m) {
    return splits_pair(text, m) ? m + 1 : m;
}

// The end of the block that starts at start: the line's end or the next boundary. The first
// boundary of a line is the first multiple at least kBlockLength after its start.
std::size_t block_end(std::wstring_view text, std::size_t start, bool starts_line) {
    const std::size_t next_multiple = starts_line ? (start + 2 * k - 1) / k * k : start / k * k + k;
    const std::size_t limit = std::min(boundary_at(text, next_multiple), text.size());
    std::size_t end = start;
    while (end < limit && !is_line_end(text[end])) ++end;
    return end;
}

}  // namespace

bool is_line_end(wchar_t c) {
    return c == L'\n' || c == L'\r' || c == 0x2028 || c == 0x2029;
}

bool is_large_text(std::wstring_view text) {
    if (text.size() > kLargeTextLength) return true;
    std::size_t line_length = 0;
    for (const wchar_t c : text) {
        if (is_line_end(c))
            line_length = 0;
        else if (++line_length > kLongLineLength)
            return true;
    }
    return false;
}

std::size_t after_line_end(std::wstring_view text, std::size_t pos) {
    if (text[pos] == L'\r' && pos + 1 < text.size() && text[pos + 1] == L'\n') return pos + 2;
    return pos + 1;
}

std::size_t character_start(std::wstring_view text, std::size_t pos) {
    pos = std::min(pos, text.size());
    if (pos > 0 && pos < text.size() && text[pos] == L'\n' && text[pos - 1] == L'\r')
        return pos - 1;
    return splits_pair(text, pos) ? pos - 1 : pos;
}

TextBlock block_at(std::wstring_view text, std::size_t pos) {
    pos = character_start(text, pos);
    std::size_t multiple = pos / k * k;
    if (multiple > 0 && boundary_at(text, multiple) > pos) multiple -= k;
    // The line's start, if it lies within a block's length before that multiple; if not, the
    // multiple lies at least a block's length into the line, so a block starts there.
    const std::size_t lowest = multiple >= k ? multiple - k : 0;
    std::size_t line_start = pos;
    while (line_start > lowest && !is_line_end(text[line_start - 1])) --line_start;
    const bool line_start_found =
        line_start > lowest || lowest == 0 || is_line_end(text[lowest - 1]);
    if (line_start_found && multiple < line_start + k)
        return {line_start, block_end(text, line_start, true)};
    const std::size_t start = boundary_at(text, multiple);
    // No block starts where the line ends: the position belongs to the one before.
    if (start == pos && (pos == text.size() || is_line_end(text[pos])))
        return block_at(text, pos - 1);
    return {start, block_end(text, start, false)};
}

bool is_last_block(std::wstring_view text, const TextBlock& block) {
    return block.end >= text.size();
}

TextBlock next_block(std::wstring_view text, const TextBlock& block) {
    if (is_last_block(text, block)) return block;
    if (is_line_end(text[block.end])) {
        const std::size_t start = after_line_end(text, block.end);
        return {start, block_end(text, start, true)};
    }
    return {block.end, block_end(text, block.end, false)};
}

TextBlock previous_block(std::wstring_view text, const TextBlock& block) {
    return block.start == 0 ? block : block_at(text, block.start - 1);
}

std::vector<std::size_t> wrap_block(std::wstring_view chars, const std::vector<int>& ends,
                                    int width) {
    std::vector<std::size_t> starts{0};
    const std::size_t n = chars.size();
    std::size_t start = 0;
    while (start < n) {
        const int base = start > 0 ? ends[start - 1] : 0;
        std::size_t fits = start;  // the first character that does not fit
        while (fits < n && ends[fits] - base <= width) ++fits;
        if (fits == n) break;
        std::size_t next = fits;
        if (is_space(chars[fits])) {
            while (next < n && is_space(chars[next])) ++next;  // spaces hang past the edge
        } else {
            while (next > start && !is_space(chars[next - 1]) && !is_wide(chars[next - 1]) &&
                   !is_wide(chars[next]))
                --next;
            if (next == start) next = fits;  // one word wider than the line: cut it
            if (next == start) ++next;       // at least one character a line
            if (splits_pair(chars, next)) {
                if (next - 1 > start)
                    --next;
                else
                    ++next;
            }
        }
        if (next >= n) break;
        starts.push_back(next);
        start = next;
    }
    return starts;
}

}  // namespace zurvane::win32
