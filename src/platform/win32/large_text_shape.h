// The shape of a text in the large-text view (win32_large_text_view.h), worked out without the
// window: which texts are too big for the EDIT control, where the lines and the blocks the view
// lays out one at a time are, and where a block's screen lines wrap. Positions count UTF-16
// units; LF, CR LF, a lone CR, U+2028 and U+2029 end lines, as in the encoding bridge.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zurvane::win32 {

// Beyond these the EDIT control under Wine takes more than a few tenths of a second to show a
// text (it lays out a wrapped line in time that grows with the square of its length: 8 K
// characters on one line take 0.1 s, 32 K 1.2 s, 64 K 5 s; short lines cost it 2 to 8 µs a
// character: a megabyte takes seconds, ten half a minute).
inline constexpr std::size_t kLargeTextLength = 32 * 1024;
inline constexpr std::size_t kLongLineLength = 4096;

// A line longer than this is laid out in blocks of about this length, each wrapped on its own,
// so that no layout grows with the line.
inline constexpr std::size_t kBlockLength = 4096;

bool is_line_end(wchar_t c);
// Whether a text is too big for the EDIT control: long, or with a long line.
bool is_large_text(std::wstring_view text);

// Where the line end at pos (a line-end character) ends: CR LF counts as one.
std::size_t after_line_end(std::wstring_view text, std::size_t pos);
// A position never stands between CR and LF nor inside a surrogate pair: the nearest one before.
std::size_t character_start(std::wstring_view text, std::size_t pos);

// Part of one line, [start, end): no line end inside; end is where the line ends or where the
// next block of the same line starts. A line's blocks start at its start and then at each
// multiple of kBlockLength that lies at least kBlockLength after it (moved past a surrogate pair
// it would cut), so that a block can be found from any position by looking at most two blocks'
// length back.
struct TextBlock {
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const TextBlock&) const = default;
};

// The block holding pos; a position in a line end belongs to the block that ends there.
TextBlock block_at(std::wstring_view text, std::size_t pos);
// The next and the previous block; the same block when there is none.
TextBlock next_block(std::wstring_view text, const TextBlock& block);
TextBlock previous_block(std::wstring_view text, const TextBlock& block);
bool is_last_block(std::wstring_view text, const TextBlock& block);

// Where the screen lines of a block start, from its characters and the x where each ends
// (ends[i]: the width of characters 0..i), for lines at most width wide: after the last space
// that fits, else between two characters of which one is wide (CJK), else after the last
// character that fits, and never inside a surrogate pair. Spaces at a line's end may go past
// the width. The first line starts at 0; a block of no characters has that one line.
std::vector<std::size_t> wrap_block(std::wstring_view chars, const std::vector<int>& ends,
                                    int width);

}  // namespace zurvane::win32
