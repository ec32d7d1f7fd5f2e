// What the smart line joiner's rules ask of a line of the passage: its characters, how it
// starts and ends. Questions only; the rules that decide by them are in the rule files.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "text/gbk.h"
#include "text/join_classes.h"
#include "text/line_shapes.h"
#include "text/smart_join/line_reader.h"
#include "text/smart_join/marks.h"
#include "text/smart_join/scans.h"
#include "text/smart_join/thresholds.h"

namespace zurvane::smart_join {

using gbk::byte_at;
using marks::is_letter;
using marks::is_lower;
using marks::is_upper;

// GB2312's ideographs are rows B0-F7 (GBK's rarer ones, elsewhere, are left out).
inline bool starts_with_ideograph(std::string_view t) {
    return t.size() >= 2 && byte_at(t, 0) >= marks::kIdeographRowsFirst &&
           byte_at(t, 0) <= marks::kIdeographRowsLast;
}

// An upper-case Latin or Cyrillic letter.
inline bool starts_with_capital(std::string_view t) {
    return is_upper(byte_at(t, 0)) ||
           (t.size() >= 2 && gbk::is_cyrillic_capital(byte_at(t, 0), byte_at(t, 1)));
}

inline bool starts_with_small_cyrillic(std::string_view t) {
    return t.size() >= 2 && gbk::is_cyrillic_small(byte_at(t, 0), byte_at(t, 1));
}

inline bool starts_like_sentence(std::string_view t) {
    const unsigned char first = byte_at(t, 0);
    return is_upper(first) || first >= 0x80;
}

inline std::size_t words_in(std::string_view t) {
    return 1 + static_cast<std::size_t>(std::count(t.begin(), t.end(), ' '));
}

// Columns of a text: two for a Chinese character, one for any other.
inline std::size_t columns(std::string_view t) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < t.size();) {
        const std::size_t length = character_length(t, pos, t.size());
        count += join_class(t.substr(pos, length)) == JoinClass::kWide ? 2 : 1;
        pos += length;
    }
    return count;
}

// Whether the line holds a Chinese full stop, comma or semicolon: no heading does.
inline bool holds_chinese_clause_mark(std::string_view t) {
    for (std::size_t pos = 0; pos < t.size();) {
        const std::size_t length = character_length(t, pos, t.size());
        if (length == 2) {
            const std::string_view c = t.substr(pos, 2);
            if (c == marks::kChineseFullStop || c == marks::kChineseComma ||
                c == marks::kChineseSemicolon) {
                return true;
            }
        }
        pos += length;
    }
    return false;
}

// Whether the line's last opening quote “ is not closed in it.
inline bool ends_inside_quotes(std::string_view t) {
    bool open = false;
    for (std::size_t i = 0; i < t.size(); i += character_length(t, i, t.size())) {
        if (byte_at(t, i) == marks::kQuoteLead && i + 1 < t.size()) {
            if (byte_at(t, i + 1) == marks::kOpeningDoubleQuoteSecond) open = true;
            if (byte_at(t, i + 1) == marks::kClosingDoubleQuoteSecond) open = false;
        }
    }
    return open;
}

// Whether a Chinese character (GB 2312's, rows B0-F7) is among the first bytes: a line of
// Chinese that may start with a name in lower case ("dpkg-source 命令...").
inline bool starts_in_chinese(std::string_view t) {
    const std::size_t end = std::min<std::size_t>(t.size(), thresholds::kChineseStartBytes);
    for (std::size_t i = 0; i < end; i += character_length(t, i, t.size())) {
        if (byte_at(t, i) >= marks::kIdeographRowsFirst &&
            byte_at(t, i) <= marks::kIdeographRowsLast) {
            return true;
        }
    }
    return false;
}

// A name and an option, ASCII letters, digits and - _ + ("compat -x3", "debuild -sa").
inline bool is_name_with_option(std::string_view t) {
    const std::size_t space = t.find(' ');
    if (space == std::string_view::npos || !is_letter(byte_at(t, 0)) || t.size() < space + 3 ||
        byte_at(t, space + 1) != '-' || !gbk::is_ascii_alnum(byte_at(t, space + 2))) {
        return false;
    }
    const auto is_name = [](std::string_view word) {
        return std::all_of(word.begin(), word.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return gbk::is_ascii_alnum(b) || b == '-' || b == '_' || b == '+';
        });
    };
    return is_name(t.substr(0, space)) && is_name(t.substr(space + 1));
}

// Starts with a file name, in any alphabet ("gbp.conf", "README.Debian -x1",
// "Binärpaket.docs -x2", "двоичныйпакет.symbols"), and has no Chinese in it: a first word
// with a dot or slash between a letter or digit and a letter, that does not end in a full
// stop ("e.g.").
inline bool starts_with_name_of_file(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char b = byte_at(t, i);
        if (b < 0x80) continue;
        const unsigned char second = i + 1 < t.size() ? byte_at(t, i + 1) : 0;
        if (second >= 0x30 && second <= 0x39) {
            if (b != 0x81) return false;  // the alphabets' four-byte letters start 81 3x
            i += 3;
        } else {
            if (b < marks::kAlphabetRowsFirst || b > marks::kAlphabetRowsLast) return false;
            ++i;
        }
    }
    const std::string_view word = t.substr(0, t.find(' '));
    if (word.empty() || word.back() == '.') return false;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        const unsigned char b = byte_at(word, i);
        const unsigned char before = byte_at(word, i - 1);
        const unsigned char after = byte_at(word, i + 1);
        if ((b == '.' || b == '/') && (gbk::is_ascii_alnum(before) || before >= 0x80) &&
            (is_letter(after) || after >= 0x80)) {
            return true;
        }
    }
    return false;
}

// Starts with a file name and has no wide character: a copy that starts inside a line of
// Chinese is no such line.
inline bool names_a_file(std::string_view t) {
    return line_shapes::starts_with_file_name(t) && std::none_of(t.begin(), t.end(), [](char c) {
               return static_cast<unsigned char>(c) >= 0x80;
           });
}

enum class Alphabet { kLatin, kCyrillic, kNeither };

// The alphabet of two in three of the line's letters or more, where it has a few and no
// Chinese character: Latin (ASCII) or Cyrillic (row A7).
inline Alphabet alphabet_of(std::string_view t) {
    std::size_t latin = 0;
    std::size_t cyrillic = 0;
    for (std::size_t i = 0; i < t.size(); i += character_length(t, i, t.size())) {
        const unsigned char b = byte_at(t, i);
        if (is_letter(b)) {
            ++latin;
        } else if (b >= marks::kIdeographRowsFirst) {
            return Alphabet::kNeither;  // a Chinese character: a line of Chinese
        } else if (i + 1 < t.size() && (gbk::is_cyrillic_capital(b, byte_at(t, i + 1)) ||
                                        gbk::is_cyrillic_small(b, byte_at(t, i + 1)))) {
            ++cyrillic;
        }
    }
    using thresholds::kAlphabetMajority;
    using thresholds::kLettersOfAnAlphabet;
    if (latin >= kLettersOfAnAlphabet && latin >= kAlphabetMajority * cyrillic) {
        return Alphabet::kLatin;
    }
    if (cyrillic >= kLettersOfAnAlphabet && cyrillic >= kAlphabetMajority * latin) {
        return Alphabet::kCyrillic;
    }
    return Alphabet::kNeither;
}

// Whether one line is written in one alphabet and the next in another.
inline bool changes_alphabet(std::string_view t, std::string_view n) {
    // Without a byte A7 in either line there is no Cyrillic letter: nothing to read closer.
    const auto holds_a7 = [](std::string_view x) {
        return std::memchr(x.data(), marks::kCyrillicRow, x.size()) != nullptr;
    };
    if (!holds_a7(t) && !holds_a7(n)) return false;
    const Alphabet a = alphabet_of(t);
    if (a == Alphabet::kNeither) return false;
    const Alphabet b = alphabet_of(n);
    return b != Alphabet::kNeither && b != a;
}

inline bool is_list_item(const Line& line) {
    return line.start == line_shapes::Start::kBullet ||
           line.start == line_shapes::Start::kNumberedItem;
}

// The questions that need the passage's text to read a line record.
class LineQuestions {
public:
    explicit LineQuestions(std::string_view s) : s_(s) {}

    std::string_view source() const { return s_; }

    std::string_view text(const Line& line) const { return s_.substr(line.begin, line.width()); }

    bool ends_with(const Line& line, std::string_view tail) const {
        if (line.last_length != tail.size()) return false;
        for (std::size_t i = 0; i < tail.size(); ++i) {
            if (s_[line.last() + i] != tail[i]) return false;
        }
        return true;
    }

    std::string_view first_character(const Line& line) const {
        return s_.substr(line.begin, character_length(s_, line.begin, line.end));
    }

    std::string_view last_character(const Line& line) const {
        return std::string_view(s_.data() + line.last(), line.last_length);
    }

    unsigned char first_byte(const Line& line) const { return byte_at(s_, line.begin); }
    unsigned char last_byte(const Line& line) const { return byte_at(s_, line.end - 1); }

    // Whether the line starts a list item or a heading, for the widths: lines that start with
    // an ideograph ("第三章", "一、") are too few to move them.
    bool starts_item(const Line& line) const {
        return line.start != line_shapes::Start::kText &&
               byte_at(s_, line.begin) < marks::kIdeographRowsFirst;
    }

    // Ends in a clause mark, or in a word cut at the line end ("OB-" + "JCFLAGS"): no
    // heading's or term's end.
    bool ends_clause(const Line& line) const {
        const std::string_view end = last_character(line);
        return end == "," || end == ";" || end == "-" || end == marks::kChineseComma ||
               end == marks::kEnumerationComma || end == marks::kChineseSemicolon;
    }

    bool ends_with_colon(const Line& line) const {
        const std::string_view end = last_character(line);
        return end == ":" || end == marks::kChineseColon;
    }

    // Ends in an opening bracket or quote: （ “ ‘ ( [.
    bool ends_in_opening_bracket(const Line& line) const {
        const std::string_view end = last_character(line);
        return end == "(" || end == "[" || end == marks::kOpeningBracket ||
               end == marks::kOpeningDoubleQuote || end == marks::kOpeningSingleQuote;
    }

    // Ends in ASCII, or in a closing quote after ASCII ("a “tutorial reference”").
    bool ends_in_ascii_word(const Line& line) const {
        if (line.last_length == 1) return true;
        return line.last_length == 2 && line.width() >= 3 && is_closing_quote(line.last()) &&
               byte_at(s_, line.end - 3) < 0x80;
    }

    bool starts_with_closing_quote(const Line& line) const {
        return line.width() >= 2 && is_closing_quote(line.begin);
    }

    // ” or ’ at pos.
    bool is_closing_quote(std::size_t pos) const {
        return byte_at(s_, pos) == marks::kQuoteLead &&
               (byte_at(s_, pos + 1) == marks::kClosingDoubleQuoteSecond ||
                byte_at(s_, pos + 1) == marks::kClosingSingleQuoteSecond);
    }

    // Whether an ASCII letter, digit or other mark that starts a word follows the line's first
    // bytes.
    bool starts_word_after(const Line& line, std::size_t bytes) const {
        if (line.width() <= bytes) return false;
        const unsigned char after = byte_at(s_, line.begin + bytes);
        return after < 0x80 &&
               marks::kNoWordAfter.find(static_cast<char>(after)) == std::string_view::npos;
    }

    // Starts with a capital, a digit, a wide character, a list mark or a heading number.
    bool starts_like_paragraph(const Line& line) const {
        const unsigned char first = byte_at(s_, line.begin);
        return is_upper(first) || marks::is_digit(first) || first >= 0x80 ||
               line.start != line_shapes::Start::kText;
    }

    // Starts the way paragraphs start, or with a file name ("binarypackage.cron.weekly -x3",
    // "debian/rules"), which after a sentence's end is the term a paragraph describes.
    bool starts_after_sentence(const Line& line) const {
        return starts_like_paragraph(line) || line_shapes::starts_with_file_name(text(line));
    }

    // Starts with a capital or an ideograph and has no comma, bracket or clause mark in it: a
    // title ("Debian 常见问题"), not the last line of a sentence ("already exist)").
    bool looks_like_title(const Line& line) const {
        const unsigned char first = byte_at(s_, line.begin);
        if (!is_upper(first) && first < marks::kIdeographRowsFirst) return false;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const unsigned char b = byte_at(s_, i);
            if (b >= 0x80) {
                if (b >= marks::kPunctuationRowsFirst && b <= marks::kPunctuationRowsLast) {
                    return false;  // Chinese punctuation
                }
                ++i;
            } else if (b == ',' || b == ';' || b == '(' || b == ')' || b == ':' || b == '.') {
                return false;
            }
        }
        return true;
    }

    // Whether the line end between the two lines, with no gap between them, cuts a four-byte
    // sequence: the line ends in half of one, a lead byte and a digit, and the next line starts
    // with a lead byte and a digit too, the other half or a sequence of its own, which the
    // half before it would take the start of once the line end is gone.
    bool cuts_sequence(const Line& line, const Line& next) const {
        const auto digit = [](unsigned char b) { return b >= 0x30 && b <= 0x39; };
        if (line.last_length != 2 || !digit(byte_at(s_, line.end - 1))) return false;
        return next.width() >= 2 && byte_at(s_, next.begin) >= 0x80 &&
               digit(byte_at(s_, next.begin + 1));
    }

private:
    std::string_view s_;
};

}  // namespace zurvane::smart_join
