// Marks that some ways of copying out of a PDF leave in the text, made plain before the smart
// line joiner reads the lines: PDFium (Chrome, Edge) marks a hyphen it took away at a line end
// with U+FFFE, Edge with U+0002; copies carry zero-width spaces and byte order marks, tabs and
// no-break spaces at the ends of lines, and form feeds between pages.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zurvane::smart_join {

// Whether a line that starts or ends in byte b may hold such a mark: a tab, a form feed or
// U+0002.
constexpr bool is_copier_control(unsigned char b) {
    return b == 0x02 || b == 0x09 || b == 0x0C;
}

// The same by table, 1 for those bytes: asked of every line's first and last bytes while the
// lines are read, without a branch.
inline constexpr auto kCopierControls = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) table[b] = is_copier_control(static_cast<unsigned char>(b));
    return table;
}();

// s with the marks made plain, or empty where it has none to change. Asked only of a text where
// a line starts or ends in a control character above, or that holds one of the four-byte marks'
// first bytes (see holds_mangled_pairs):
// - U+200B and U+FEFF go (a line of nothing else becomes an empty one);
// - U+FFFE and U+0002 after a letter at a line's end, before a letter, are the hyphen that
//   PDFium found there (a word cut at the line end or the author's own hyphen); between two
//   letters inside a line they are that hyphen and the line end PDFium took away. Both become
//   "-" and the line end, decided as any hyphen at a line end is (by the passage's words, then
//   the word table); elsewhere they stay;
// - a tab or a no-break space at a line's start or end becomes a space, which the line reader
//   trims as any other (inside a line they stay: they are the text's own);
// - a form feed at a line's start or end goes, and inside a line it ends the line (a text is
//   read for marks where a line starts or ends in one: a form feed inside a line and nothing
//   else stays as it is, as a search for it would cost the joiner a tenth of its speed);
// - a non-breaking hyphen U+2011 that ends a line becomes "-", decided as any hyphen there.
std::string without_copier_marks(std::string_view s);

}  // namespace zurvane::smart_join
