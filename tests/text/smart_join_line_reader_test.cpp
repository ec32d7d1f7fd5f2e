// The smart line joiner's line reader (smart_join/line_reader.h) against a plain reading of the
// same text: the lines split at each CR LF and trimmed a character at a time, and the length of
// each line's last character found by walking the line from its start. The reader finds line
// ends 16 and 32 bytes at a time and takes a line's last character from a mask of the ASCII
// bytes it saw on the way; random texts with lines shorter and longer than its blocks, high
// bytes before a CR and lone lead bytes hold it to the plain reading.
#include "text/smart_join/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "exact_bytes.h"
#include "random_texts.h"
#include "sanitizer_scale.h"
#include "support/hex.h"
#include "text/gb18030.h"
#include "text/line_shapes.h"
#include "text/smart_join/copier_marks.h"
#include "text/smart_join/marks.h"
#include "text/smart_join/scans.h"

namespace zurvane::smart_join {
namespace {

using testing::ExactBytes;
using testing::hex;
using testing::RandomTexts;

struct PlainLine {
    std::size_t begin;
    std::size_t end;
    bool gap_before;
    std::size_t last_length;

    bool operator==(const PlainLine&) const = default;
};

std::string describe(const std::vector<PlainLine>& lines) {
    std::string out;
    for (const PlainLine& l : lines) {
        out += "[" + std::to_string(l.begin) + ", " + std::to_string(l.end) + ")" +
               (l.gap_before ? " gap" : "") + " last " + std::to_string(l.last_length) + "\n";
    }
    return out;
}

bool is_space_character(std::string_view c) {
    return c == " " || c == "\xA1\xA1";
}

// Soft hyphens and spaces, and nothing else: a line that shows nothing.
bool only_soft_hyphens(std::string_view t) {
    while (!t.empty()) {
        if (t.starts_with(marks::kSoftHyphen)) {
            t.remove_prefix(marks::kSoftHyphen.size());
        } else if (t.starts_with(" ")) {
            t.remove_prefix(1);
        } else if (t.starts_with("\xA1\xA1")) {
            t.remove_prefix(2);
        } else {
            return false;
        }
    }
    return true;
}

// Bytes of the last character of a line, walked from its start: a byte 80-FF starts a
// character of two bytes, or of four where GB18030 has one there, or of one where it is the
// line's last byte.
std::size_t last_length_by_walking(std::string_view line) {
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        start = pos;
        if (static_cast<unsigned char>(line[pos]) < 0x80 || pos + 1 == line.size()) {
            pos += 1;
        } else {
            pos += gb18030::is_four_byte_at(line, pos) ? 4 : 2;
        }
    }
    return line.size() - start;
}

// The lines as the reader's comments say it finds them, read a byte and a character at a time.
std::vector<PlainLine> plain_lines(std::string_view s) {
    std::vector<PlainLine> lines;
    bool gap = false;
    std::size_t from = 0;
    for (bool last_segment = false; !last_segment;) {
        const std::size_t crlf = s.find("\r\n", from);
        last_segment = crlf == std::string_view::npos;
        const std::size_t end = last_segment ? s.size() : crlf;
        // The characters between from and end, two bytes from a byte 80-FF on (one before the
        // line end, where a lead byte stands alone).
        std::vector<std::string_view> characters;
        for (std::size_t i = from; i < end;) {
            const std::size_t length =
                static_cast<unsigned char>(s[i]) >= 0x80 && i + 1 < end ? 2 : 1;
            characters.push_back(s.substr(i, length));
            i += length;
        }
        // A lead byte that ends the text is dropped.
        if (last_segment && !characters.empty() && characters.back().size() == 1 &&
            static_cast<unsigned char>(characters.back()[0]) >= 0x80) {
            characters.pop_back();
        }
        std::size_t first = 0;
        std::size_t past = characters.size();
        std::size_t indent = 0;
        while (first < past && is_space_character(characters[first])) {
            indent += characters[first++].size();
        }
        while (past > first && is_space_character(characters[past - 1])) --past;
        if (!last_segment) from = crlf + 2;
        if (first == past) {
            gap = true;
            continue;
        }
        const std::size_t begin = characters[first].data() - s.data();
        const std::size_t line_end =
            characters[past - 1].data() - s.data() + characters[past - 1].size();
        const std::string_view line = s.substr(begin, line_end - begin);
        if (only_soft_hyphens(line)) {
            gap = true;
            continue;
        }
        lines.push_back({begin, line_end, gap || indent >= 2, last_length_by_walking(line)});
        gap = false;
    }
    return lines;
}

// Pieces that make lines shorter and longer than the reader's blocks of 16 and 32 bytes, put
// high bytes and spaces before a line end, and start lines as list items and page numbers.
constexpr const char* kLinePieces[] = {
    "\r\n",
    "\r\n\r\n",
    "\xB0\r\n",          // a lone lead byte before CR LF
    "\xB0\xA1\xB0\r\n",  // and after a character
    "\xA1\xA1\xA1\r\n",  // an ideographic space and a lone A1
    "\xB0\xA1 \r\n",     // a space after a character
    " \xA1\xA1\r\n  ",   // spaces at both ends
    // 18 bytes of Chinese
    "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0",
    "The smart line joiner reads",  // 27 bytes of ASCII
    "\x81\x30\x85\x32",             // a soft hyphen
    "\x81\x30\x85\x32 \x81\x30\x85\x32",
    "\x95\x32\x82\x36",  // a four-byte character
    "\x95\x32\x82",      // and one cut short
    "\x84\x30\x81\x39",
    "1. ",
    "- 12 -",
    "Page 7",
    "\xB5\xDA\xC8\xFD\xD5\xC2",  // 第三章
    "\xD2\xBB\xA1\xA2",          // 一、
    "\xA1\xF1",                  // ●
    "\xA3\xA8\xD2\xBB\xA3\xA9",  // （一）
    "a) ",
    "\xA3\xA9\r\n",  // ）before a line end
    ".\r\n",
    "\t\r\n\x0C",  // a tab and a form feed at the ends of lines
    "\x02",
};

// Reads text with the reader, from a block of its own size, and compares each line with the
// plain reading; and what the reader tells of each line with the line shapes asked in full
// (the reader asks them only where a line's first or last bytes leave them open).
::testing::AssertionResult reads_as_plainly(std::string_view source) {
    const ExactBytes exact(source);
    const std::string_view s = exact.view();
    LineReader reader(s);
    std::vector<PlainLine> got;
    for (Line line; reader.next(line);) {
        got.push_back({line.begin, line.end, line.gap_before, line.last_length});
        const std::string_view t = s.substr(line.begin, line.width());
        if (line.start != line_shapes::start_of(t)) {
            return ::testing::AssertionFailure() << "the start of " << hex(t) << " in " << hex(s);
        }
        if (line.furniture != line_shapes::looks_like_page_furniture(t)) {
            return ::testing::AssertionFailure() << "page furniture " << hex(t) << " in " << hex(s);
        }
    }
    const std::vector<PlainLine> want = plain_lines(s);
    if (got != want) {
        return ::testing::AssertionFailure() << "in " << hex(s) << "\nthe reader found\n"
                                             << describe(got) << "a plain reading\n"
                                             << describe(want);
    }
    // Text without a byte 80, 81, 84 or 85 is not looked at again for ligatures, Kangxi
    // radicals and the four-byte marks copiers leave: a text with the pairs that start them
    // must be.
    if (plain::holds_mangled_pairs(s) && !reader.may_hold_mangled_pairs()) {
        return ::testing::AssertionFailure() << "mangled pairs missed in " << hex(s);
    }
    // Nor for the control characters copiers leave, unless a line starts or ends in one.
    bool copier_controls = false;
    for (const PlainLine& line : want) {
        copier_controls = copier_controls || is_copier_control(gbk::byte_at(s, line.begin)) ||
                          is_copier_control(gbk::byte_at(s, line.end - 1));
    }
    if (reader.may_hold_copier_controls() != copier_controls) {
        return ::testing::AssertionFailure()
               << "copier controls " << (copier_controls ? "missed" : "seen") << " in " << hex(s);
    }
    return ::testing::AssertionSuccess();
}

TEST(SmartJoinLineReader, KnownLines) {
    struct Case {
        std::string text;
        std::vector<PlainLine> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb", {{0, 1, false, 1}, {3, 4, false, 1}}},
        {"a\r\n\r\n  b  \r\n", {{0, 1, false, 1}, {7, 8, true, 1}}},
        {"\xA1\xA1\xD6\xD0\xA1\xA1", {{2, 4, true, 2}}},  // an indent of one ideographic space
        {"\xD6\xD0\xB0\r\nx", {{0, 3, false, 1}, {5, 6, false, 1}}},  // a lone lead byte stays
        {"\xD6\xD0\xB0", {{0, 2, false, 2}}},  // and goes where it ends the text
        {"\xB0 \r\n", {{0, 2, false, 2}}},     // 20 is the character's second byte, not a space
        {"x\x95\x32\x82\x36", {{0, 5, false, 4}}},
        {"x\r\r\n", {{0, 2, false, 1}}},  // a CR alone is no line end
        {"a\r\n\x81\x30\x85\x32\r\nb",
         {{0, 1, false, 1}, {9, 10, true, 1}}},  // a soft hyphen alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(plain_lines(c.text)), describe(c.lines)) << hex(c.text);
        EXPECT_TRUE(reads_as_plainly(c.text));
    }
}

// Lines of every width up to and past two blocks, of ASCII, Chinese or both, ending in a
// character whose bytes are all high, a lone lead byte, a two-byte character with an ASCII
// second byte, an ideographic space or a four-byte sequence; after a first line whose width
// falls around the blocks too, and with a line after them or at the text's end.
TEST(SmartJoinLineReader, LineEndsAtEveryPlaceOfTheBlocks) {
    const std::string ends[] = {"\xD6\xD0", "\xB0",     "\xB0\x41",
                                "x",        "\xA1\xA1", "\x95\x32\x82\x36"};
    const std::string fills[] = {"x", "\xD6\xD0", "x\xD6\xD0"};
    for (const std::string& fill : fills) {
        for (const std::size_t before : {0, 1, 14, 15, 16, 17, 30, 31, 32, 33}) {
            for (std::size_t width = 0; width < 70; ++width) {
                for (const std::string& end : ends) {
                    std::string text(before, 'y');
                    text += "\r\n";
                    while (text.size() < before + 2 + width) text += fill;
                    text += end;
                    ASSERT_TRUE(reads_as_plainly(text + "\r\nnext line"));
                    ASSERT_TRUE(reads_as_plainly(text));
                }
            }
        }
    }
}

TEST(SmartJoinLineReader, ReadsRandomTextsAsAPlainReadingDoes) {
    RandomTexts texts(20260303, kLinePieces);
    for (int i = 0; i < 20000 / testing::kSanitizerSlowdown; ++i) {
        ASSERT_TRUE(reads_as_plainly(texts.next(i % 2 == 0 ? 30 : 150)));
    }
}

}  // namespace
}  // namespace zurvane::smart_join
