#include "text/smart_join/copier_marks.h"

#include <cstddef>
#include <vector>

#include "text/gbk.h"
#include "text/smart_join/marks.h"
#include "text/smart_join/scans.h"

namespace zurvane::smart_join {
namespace {

using gbk::byte_at;

// The marks, in GB18030.
constexpr std::string_view kNoncharacterFffe = "\x84\x31\xA4\x38";   // U+FFFE
constexpr std::string_view kZeroWidthSpace = "\x81\x36\xA4\x37";     // U+200B
constexpr std::string_view kByteOrderMark = "\x84\x31\x95\x33";      // U+FEFF
constexpr std::string_view kNoBreakSpace = "\x81\x30\x84\x32";       // U+00A0
constexpr std::string_view kNonBreakingHyphen = "\x81\x36\xA5\x32";  // U+2011
constexpr std::string_view kStartOfText = "\x02";                    // U+0002
constexpr std::string_view kTab = "\t";
constexpr std::string_view kFormFeed = "\f";

bool is_space(std::string_view c) {
    return c == " " || c == "\xA1\xA1" || c == kTab || c == kNoBreakSpace;
}

bool is_hyphen_mark(std::string_view c) {
    return c == kNoncharacterFffe || c == kStartOfText;
}

// A letter of a word that a hyphen may cut: an ASCII letter, a Greek or Cyrillic one (rows
// A6-A7), or any four-byte character but the marks (the Latin letters with accents, among
// others).
bool is_letter(std::string_view c) {
    if (c.empty()) return false;
    if (c.size() == 1) return marks::is_letter(byte_at(c, 0));
    if (c.size() == 2) return byte_at(c, 0) == 0xA6 || byte_at(c, 0) == 0xA7;
    return c != kNoncharacterFffe && c != kZeroWidthSpace && c != kByteOrderMark &&
           c != kNoBreakSpace && c != kNonBreakingHyphen;
}

// The characters of the line [begin, end) of s.
std::vector<std::string_view> characters_of(std::string_view s, std::size_t begin,
                                            std::size_t end) {
    std::vector<std::string_view> characters;
    for (std::size_t pos = begin; pos < end;) {
        const std::size_t length = character_length(s, pos, end);
        characters.push_back(s.substr(pos, length));
        pos += length;
    }
    return characters;
}

// The first character of the line that starts at begin, past spaces, or empty.
std::string_view first_of_line(std::string_view s, std::size_t begin) {
    std::size_t end = s.find("\r\n", begin);
    if (end == std::string_view::npos) end = s.size();
    for (const std::string_view c : characters_of(s, begin, end)) {
        if (!is_space(c) && c != kZeroWidthSpace && c != kByteOrderMark) return c;
    }
    return {};
}

// The line's characters with its marks made plain, appended to out. next: where the next line
// starts, or the text's size after its last line.
void put_plain_line(std::string_view s, std::size_t begin, std::size_t end, std::size_t next,
                    std::string& out) {
    const std::vector<std::string_view> c = characters_of(s, begin, end);
    // The line's first and last characters that are no space nor mark that goes. At its end,
    // a soft hyphen goes too, and so does a lead byte that ends the text: what stands before
    // them ends the line once they are gone.
    const auto shows = [](std::string_view x) {
        return !is_space(x) && x != kZeroWidthSpace && x != kByteOrderMark;
    };
    const bool last_line = next >= s.size() && end == s.size();
    const auto ends_nothing = [&](std::size_t i) {
        return !shows(c[i]) || c[i] == marks::kSoftHyphen ||
               (last_line && i + 1 == c.size() && c[i].size() == 1 && byte_at(c[i], 0) >= 0x80);
    };
    std::size_t first = 0;
    while (first < c.size() && !shows(c[first])) ++first;
    std::size_t last = c.size();
    while (last > first && ends_nothing(last - 1)) --last;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const std::string_view x = c[i];
        const bool at_edge = i < first || i >= last;
        if (x == kZeroWidthSpace || x == kByteOrderMark) continue;
        if (at_edge && (x == kTab || x == kNoBreakSpace)) {
            out += ' ';
            continue;
        }
        // PDFium writes the mark for a hyphen after a letter at a line end, the author's own
        // as much as a word cut there, and joins the two lines: both come back, and the hyphen
        // is decided at the line end as any other.
        if (is_hyphen_mark(x) && i > 0 && is_letter(c[i - 1])) {
            if (i + 1 < last && is_letter(c[i + 1])) {
                out += "-\r\n";
                continue;
            }
            if (i + 1 == last && next < s.size() && is_letter(first_of_line(s, next))) {
                out += '-';
                continue;
            }
        }
        if (x == kNonBreakingHyphen && i + 1 == last) {
            out += '-';
            continue;
        }
        out += x;
    }
}

// The text with each form feed made a line end, or nothing at a line's start or end: the
// lines then have their own starts and ends for the rest.
std::string with_form_feeds_as_line_ends(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 16);
    std::size_t begin = 0;
    while (begin <= s.size()) {
        std::size_t end = s.find("\r\n", begin);
        const bool last_line = end == std::string_view::npos;
        if (last_line) end = s.size();
        const std::vector<std::string_view> c = characters_of(s, begin, end);
        // Between two form feeds or a form feed and the line's start or end: a piece of the
        // line, which goes on a line of its own where it shows something on both sides.
        bool shown_before = false;
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (c[i] != kFormFeed) {
                out += c[i];
                shown_before = shown_before || !is_space(c[i]);
                continue;
            }
            bool shown_after = false;
            for (std::size_t j = i + 1; j < c.size() && !shown_after; ++j) {
                shown_after = c[j] != kFormFeed && !is_space(c[j]);
            }
            if (shown_before && shown_after) out += "\r\n";
        }
        if (last_line) break;
        out += "\r\n";
        begin = end + 2;
    }
    return out;
}

}  // namespace

std::string without_copier_marks(std::string_view text) {
    std::string lines;
    if (text.find('\f') != std::string_view::npos) lines = with_form_feeds_as_line_ends(text);
    const std::string_view s = lines.empty() ? text : std::string_view(lines);
    std::string out;
    out.reserve(s.size());
    std::size_t begin = 0;
    while (begin <= s.size()) {
        std::size_t end = s.find("\r\n", begin);
        const bool last_line = end == std::string_view::npos;
        if (last_line) end = s.size();
        const std::size_t next = last_line ? s.size() : end + 2;
        put_plain_line(s, begin, end, next, out);
        if (last_line) break;
        out += "\r\n";
        begin = next;
    }
    if (out == text) return {};
    return out;
}

}  // namespace zurvane::smart_join
