#include "text/line_shapes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/english_words.h"
#include "text/gb18030.h"
#include "text/gbk.h"
#include "text/line_shape_lists.h"

namespace zurvane::line_shapes {
namespace {

unsigned char at(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

bool is_digit(unsigned char b) {
    return b >= '0' && b <= '9';
}

bool is_lower(unsigned char b) {
    return b >= 'a' && b <= 'z';
}

bool is_upper(unsigned char b) {
    return b >= 'A' && b <= 'Z';
}

bool is_alnum(unsigned char b) {
    return is_digit(b) || is_lower(b) || is_upper(b);
}

// Byte by byte: the prefixes are a few bytes long, too short to be worth a memcmp call.
bool starts_with(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (s[i] != prefix[i]) return false;
    }
    return true;
}

// A character of one, two or four bytes as one number, to compare with the constants below.
constexpr std::uint32_t code_of(std::string_view c) {
    std::uint32_t code = 0;
    for (char b : c) code = code << 8 | static_cast<unsigned char>(b);
    return code;
}

template <std::size_t N>
bool is_one_of(std::string_view c, const std::uint32_t (&codes)[N]) {
    const std::uint32_t code = code_of(c);
    for (std::uint32_t k : codes) {
        if (code == k) return true;
    }
    return false;
}

std::size_t high_run_before(std::string_view s, std::size_t end) {
    return high_run(s, 0, end);
}

// The line's last character, and the line without it.
std::string_view last_character(std::string_view line) {
    return line.substr(last_character_start(line));
}

std::string_view drop_last_character(std::string_view line) {
    return line.substr(0, last_character_start(line));
}

// Closing brackets: 」』】》）〕］ ) ].
bool is_closing_bracket(std::string_view c) {
    return is_one_of(c, lists::kClosingBrackets);
}

// Characters that may close a sentence after its full stop: quotes and brackets.
bool is_closer(std::string_view c) {
    return is_one_of(c, lists::kClosingQuotes) || is_closing_bracket(c);
}

bool is_sentence_end(std::string_view c) {
    return is_one_of(c, lists::kSentenceEnds);
}

bool is_chinese_numeral(std::string_view c) {
    return c.size() == 2 && is_one_of(c, detail::kChineseNumerals);
}

// Length of the character at the start of s (a character boundary): 1, 2 or 4.
std::size_t first_length(std::string_view s) {
    if (at(s, 0) < 0x80 || s.size() < 2) return 1;
    if (s.size() >= 4 && at(s, 1) >= 0x30 && at(s, 1) <= 0x39 && at(s, 2) >= 0x81 &&
        at(s, 3) >= 0x30 && at(s, 3) <= 0x39) {
        return 4;
    }
    return 2;
}

// A no-break space U+00A0, in GB18030: copies keep it where a document tied a number to its
// words ("12.2.3.\u00A0 维基", "第 \u00A08\u00A0 章"), and for a line's shape it is a space.
constexpr std::string_view kNoBreakSpace = "\x81\x30\x84\x32";

bool starts_with_space(std::string_view s) {
    return !s.empty() &&
           (at(s, 0) == ' ' || starts_with(s, "\xA1\xA1") || starts_with(s, kNoBreakSpace));
}

// Past the spaces 0x20 and no-break spaces at i.
std::size_t past_spaces(std::string_view s, std::size_t i) {
    for (;;) {
        if (i < s.size() && at(s, i) == ' ') {
            ++i;
        } else if (starts_with(s.substr(std::min(i, s.size())), kNoBreakSpace)) {
            i += kNoBreakSpace.size();
        } else {
            return i;
        }
    }
}

// The text without the spaces at its end (0x20, and A1 A1 where it is a character).
std::string_view without_trailing_spaces(std::string_view s) {
    for (;;) {
        if (!s.empty() && at(s, s.size() - 1) == ' ') {
            s.remove_suffix(1);
        } else if (s.size() >= 2 && s.substr(s.size() - 2) == "\xA1\xA1" &&
                   high_run(s, 0, s.size()) % 2 == 0) {
            s.remove_suffix(2);
        } else {
            return s;
        }
    }
}

std::size_t digits_at(std::string_view s, std::size_t i) {
    std::size_t n = 0;
    while (i + n < s.size() && is_digit(at(s, i + n))) ++n;
    return n;
}

// 一、 二、 （一） ① ⑴ ⒈ ● ■ • ▪ ...: marks that start nothing but a list item.
bool starts_with_bullet(std::string_view line) {
    if (at(line, 0) < 0x80) return false;
    const std::string_view first = line.substr(0, first_length(line));
    if (is_one_of(first, lists::kBullets)) return true;
    // ⒈-⒛, ⑴-⒇, ①-⑩
    if (first.size() == 2 && at(first, 0) == 0xA2 && at(first, 1) >= 0xB1 && at(first, 1) <= 0xE2) {
        return true;
    }
    // · followed by a space
    if (code_of(first) == 0xA1A4 && starts_with_space(line.substr(2))) return true;
    // 一、 to 十九、, and （一）
    std::size_t i = 0;
    const bool bracket = starts_with(line, "\xA3\xA8");  // （
    if (bracket) i = 2;
    const std::size_t numerals_from = i;
    while (i + 2 <= line.size() && i - numerals_from < 6 && is_chinese_numeral(line.substr(i, 2))) {
        i += 2;
    }
    if (i == numerals_from) return false;
    return starts_with(line.substr(i), bracket ? "\xA3\xA9" : "\xA1\xA2");  // ） or 、
}

// 第三章, 第 3 节, 第十二部分 ...
bool starts_with_chinese_heading(std::string_view line) {
    if (!starts_with(line, "\xB5\xDA")) return false;  // 第
    std::size_t i = past_spaces(line, 2);
    const std::size_t from = i;
    while (i < line.size() && i - from < 8) {
        if (is_digit(at(line, i))) {
            ++i;
        } else if (i + 2 <= line.size() && is_chinese_numeral(line.substr(i, 2))) {
            i += 2;
        } else {
            break;
        }
    }
    if (i == from) return false;
    const std::string_view rest = line.substr(past_spaces(line, i));
    return starts_with(rest, "\xD5\xC2") || starts_with(rest, "\xBD\xDA") ||        // 章 节
           starts_with(rest, "\xB2\xBF\xB7\xD6") || starts_with(rest, "\xC6\xAA");  // 部分 篇
}

// "Chapter 2. Basics", "Appendix A. Manual", "A.7. Debugging": the heading of a chapter or an
// appendix or of a section of one, its number closed by a full stop.
bool starts_with_chapter_heading(std::string_view line) {
    std::size_t i = 0;
    if (starts_with(line, "Chapter ")) {
        i = 8 + digits_at(line, 8);
        if (i == 8) return false;
    } else if (starts_with(line, "Appendix ") && line.size() > 9 && is_upper(at(line, 9))) {
        i = 10;
    } else if (line.size() > 3 && is_upper(at(line, 0)) && at(line, 1) == '.' &&
               is_digit(at(line, 2))) {
        i = 2 + digits_at(line, 2);  // A.7.
        while (i + 1 < line.size() && at(line, i) == '.' && is_digit(at(line, i + 1))) {
            i += 1 + digits_at(line, i + 1);
        }
    } else {
        return false;
    }
    return i + 1 < line.size() && at(line, i) == '.' && starts_with_space(line.substr(i + 1));
}

// The line's tokens between spaces, one at a time.
class Tokens {
public:
    explicit Tokens(std::string_view line) : rest_(line) {}
    bool next(std::string_view& token) {
        while (starts_with_space(rest_)) rest_.remove_prefix(at(rest_, 0) == ' ' ? 1 : 2);
        if (rest_.empty()) return false;
        std::size_t i = 0;
        while (i < rest_.size() && !starts_with_space(rest_.substr(i))) {
            i += first_length(rest_.substr(i));
        }
        i = std::min(i, rest_.size());
        token = rest_.substr(0, i);
        rest_.remove_prefix(i);
        return true;
    }

private:
    std::string_view rest_;
};

// A letter in lower case: ASCII, Cyrillic (row A7), the accented letters of GBK's row A8 (à é
// ü ...), and those of Latin-1 that GB18030 has in four bytes (ä ö ß ...).
bool starts_with_lower_case_letter(std::string_view token) {
    const unsigned char first = at(token, 0);
    if (first < 0x80) return is_lower(first);
    const std::string_view c = token.substr(0, first_length(token));
    if (c.size() == 2) {
        const unsigned char second = at(c, 1);
        return gbk::is_cyrillic_small(first, second) ||
               (first == 0xA8 && second >= 0xA1 && second <= 0xBA);
    }
    const std::optional<char32_t> code = c.size() == 4 ? gb18030::code_point(c) : std::nullopt;
    return code && *code >= 0xDF && *code <= 0xFF && *code != 0xF7;
}

// Whether a token is a word of a sentence rather than of a title: a word in lower case (but the
// short ones that titles keep in lower case between their words: "of", "and"), a name with a
// piece in lower case after a mark ("DESTDIR=debian/debhello"), an option ("-pedantic"), or a
// time of day ("10:30").
bool is_sentence_word(std::string_view token, bool inner) {
    if (starts_with_lower_case_letter(token)) {
        return !inner ||
               std::find(std::begin(lists::kTitleSmallWords), std::end(lists::kTitleSmallWords),
                         token) == std::end(lists::kTitleSmallWords);
    }
    const std::size_t digits = digits_at(token, 0);
    if (digits > 0 && digits < 3 && digits + 1 < token.size() && at(token, digits) == ':' &&
        is_digit(at(token, digits + 1))) {
        return true;
    }
    // An option: "-pedantic", "--with".
    if (at(token, 0) == '-' && token.size() > 1 &&
        (is_lower(at(token, 1)) || at(token, 1) == '-')) {
        return true;
    }
    // "GNU/Linux", "Maintainers'" and "Make-up" are a title's words.
    for (std::size_t i = 1; i < token.size(); ++i) {
        const unsigned char before = at(token, i - 1);
        if (is_lower(at(token, i)) && before < 0x80 && !is_alnum(before) && before != '\'' &&
            before != '-') {
            return true;
        }
    }
    return false;
}

// Whether every bracket and quote that the words open they close, and none they close is
// opened before: a title is whole, a line of a sentence may be cut inside a remark or a quote
// ("Debian 档案站点（即", "the “Debian Developer’s"). (’ is an apostrophe as often.)
bool brackets_pair_up(std::string_view words) {
    int open[std::size(lists::kBracketPairs)] = {};
    std::size_t quotes = 0;
    for (std::size_t i = 0; i < words.size();) {
        const std::string_view c = words.substr(i, first_length(words.substr(i)));
        const std::uint32_t code = code_of(c);
        quotes += code == '"';
        for (std::size_t k = 0; k < std::size(lists::kBracketPairs); ++k) {
            if (code == lists::kBracketPairs[k][0]) ++open[k];
            if (code == lists::kBracketPairs[k][1] && --open[k] < 0) return false;
        }
        i += c.size();
    }
    return quotes % 2 == 0 &&
           std::all_of(std::begin(open), std::end(open), [](int n) { return n == 0; });
}

// A mark that ends a clause or a sentence (, ; ! ? and a full stop or colon after a word in
// lower case or a bracket: after a number or a capital they number a chapter, "CHAPTER 6.",
// "A.", "Step 2:"), or one that titles never hold ($ @ = < > { } | \ # ^ * `); in Chinese, ，
// 。 、 ； ： ！ ？ and the characters that sentences are made with and titles seldom hold.
bool has_sentence_mark(std::string_view words) {
    for (std::size_t i = 0; i < words.size();) {
        const unsigned char b = at(words, i);
        if (b < 0x80) {
            if (lists::kMarksTitlesNeverHold.find(static_cast<char>(b)) != std::string_view::npos) {
                return true;
            }
            if ((b == '.' || b == ':') && i > 0 && !is_digit(at(words, i - 1)) &&
                !is_upper(at(words, i - 1))) {
                return true;
            }
            ++i;
            continue;
        }
        const std::string_view c = words.substr(i, first_length(words.substr(i)));
        if (is_one_of(c, lists::kChineseClauseMarks) || is_one_of(c, lists::kSentenceCharacters)) {
            return true;
        }
        i += c.size();
    }
    return !brackets_pair_up(words);
}

// Ideographs and kana: not the rows of punctuation, symbols and other alphabets.
std::size_t wide_characters(std::string_view words) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < words.size();) {
        const unsigned char b = at(words, i);
        const std::size_t length = b < 0x80 ? 1 : first_length(words.substr(i));
        if (length == 4 || (length == 2 && (b == 0xA4 || b == 0xA5 || b < 0xA1 || b > 0xA9))) {
            ++count;
        }
        i += length;
    }
    return count;
}

// Starts with a unit that makes the number before it a count: 年 月 日 时 分 秒 个 次 元 号 人
// 种 份 条 岁 天 周 页 章 节, and bytes, hertz, pixels and points.
bool starts_with_unit(std::string_view words) {
    if (is_one_of(words.substr(0, first_length(words)), lists::kChineseUnits)) return true;
    const std::string_view first = words.substr(0, std::min(words.find(' '), words.size()));
    return std::find(std::begin(lists::kLatinUnits), std::end(lists::kLatinUnits), first) !=
           std::end(lists::kLatinUnits);
}

// Ends in the name of a month, written out or cut short ("March", "Sept.").
bool ends_with_month(std::string_view words) {
    const std::size_t space = words.find_last_of(' ');
    const std::string_view last = space == std::string_view::npos ? words : words.substr(space + 1);
    return std::find(std::begin(lists::kMonths), std::end(lists::kMonths), last) !=
           std::end(lists::kMonths);
}

bool is_page_number(std::string_view token) {
    return !token.empty() && token.size() <= 4 && digits_at(token, 0) == token.size();
}

// Three or more lower-case letters that make an English word, with nothing after them but
// punctuation that ends a clause.
bool is_word_after_path(std::string_view token) {
    std::size_t letters = 0;
    while (letters < token.size() && is_lower(at(token, letters))) ++letters;
    if (letters < 3) return false;
    for (std::size_t i = letters; i < token.size(); ++i) {
        const unsigned char b = at(token, i);
        if (b != '.' && b != ',' && b != ';' && b != ':' && b != ')') return false;
    }
    return english_words::contains(token.substr(0, letters));
}

// Starts with one of the words, followed by a space or a comma.
template <std::size_t N>
bool starts_with_english_word(std::string_view line, const std::string_view (&words)[N]) {
    for (const std::string_view word : words) {
        if (line.size() > word.size() && line.substr(0, word.size()) == word &&
            (line[word.size()] == ' ' || line[word.size()] == ',')) {
            return true;
        }
    }
    return false;
}

// An adverb in -ly and a comma ("Essentially,", "Similarly,"): it says how the sentence
// stands to the one before it.
bool starts_with_sentence_adverb(std::string_view line) {
    if (line.empty() || !is_upper(at(line, 0))) return false;
    std::size_t i = 1;
    while (i < line.size() && is_lower(at(line, i))) ++i;
    return i >= 5 && i < line.size() && at(line, i) == ',' && line.substr(i - 2, 2) == "ly";
}

}  // namespace

std::size_t high_run(std::string_view s, std::size_t from, std::size_t end) {
    std::size_t i = end;
#if defined(__SSE2__)
    // Sixteen bytes at a time: lines of Chinese are long runs. Bit 15 of the mask is the byte
    // before i, so the run's end within a block is told by the highest byte below 80.
    const auto ascii_bytes = [&s](std::size_t at) {  // of the 16 bytes before at
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + at - 16));
        return static_cast<std::uint32_t>(~_mm_movemask_epi8(v) & 0xFFFF);
    };
    while (i - from >= 16) {
        const std::uint32_t ascii = ascii_bytes(i);
        if (ascii != 0) return end - i + static_cast<std::size_t>(std::countl_zero(ascii << 16));
        i -= 16;
    }
    // Fewer than 16 bytes left: the 16 that end at i, with those before from counted as ASCII,
    // where the text has them.
    if (i > from && i >= 16) {
        const std::uint32_t before_from = (std::uint32_t{1} << (16 - (i - from))) - 1;
        const std::uint32_t ascii = ascii_bytes(i) | before_from;
        return end - i + static_cast<std::size_t>(std::countl_zero(ascii << 16));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: lines of Chinese are long runs. The last byte before i is the
        // word's highest, so the run's end within a word is told by the highest ASCII byte.
        constexpr std::uint64_t kHigh = 0x8080808080808080u;
        while (i - from >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i - 8, 8);
            const std::uint64_t ascii = ~word & kHigh;
            if (ascii != 0) return end - i + static_cast<std::size_t>(std::countl_zero(ascii)) / 8;
            i -= 8;
        }
        // Fewer than eight bytes left: the word that ends at i, with the bytes before from
        // counted as ASCII, where the text has them.
        if (i > from && i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i - 8, 8);
            const std::size_t before_from = 8 - (i - from);
            const std::uint64_t ascii =
                (~word & kHigh) | (kHigh & ((std::uint64_t{1} << (8 * before_from)) - 1));
            return end - i + static_cast<std::size_t>(std::countl_zero(ascii)) / 8;
        }
    }
    while (i > from && at(s, i - 1) >= 0x80) --i;
    return end - i;
}

std::size_t last_character_start(std::string_view line) {
    const std::size_t n = line.size();
    if (n == 0) return 0;
    if (at(line, n - 1) >= 0x80) {
        // A run of lead bytes from a character boundary: pairs, and an odd byte alone at its end.
        return high_run_before(line, n) % 2 == 1 ? n - 1 : n - 2;
    }
    if (n < 2 || high_run_before(line, n - 1) % 2 == 0) return n - 1;
    // A two-byte character whose second byte is ASCII, or the end of a four-byte sequence
    // (30-39): only reading from the line's start tells which, as a sequence before may take
    // bytes that look like the first half of another ("95 32 82 36 84 30"). Lines seldom end
    // so, and are short.
    const unsigned char second = at(line, n - 1);
    if (second < 0x30 || second > 0x39 || n < 4) return n - 2;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < n;) {
        start = pos;
        if (at(line, pos) < 0x80 || pos + 1 == n) {
            pos += 1;
        } else {
            pos += gb18030::is_four_byte_at(line, pos) ? 4 : 2;
        }
    }
    return start;
}

// Whether a line starting with this byte may start a list item or a heading: ASCII digits and
// marks, and the lead bytes of the bullets, brackets, numerals and 第 above.
bool may_start_item(std::string_view line) {
    const unsigned char b = at(line, 0);
    if (is_upper(b)) return b == 'A' || b == 'B' || b == 'C';
    if (is_lower(b)) return line.size() > 1 && at(line, 1) == ')';
    if (b < 0x80) return true;
    if (b < 0xB0) return b == 0x81 || (b >= 0xA1 && b <= 0xA3) || b == 0xA8 || b == 0xA9;
    // Ideographs: only 第 and the numerals start anything.
    const std::string_view first = line.substr(0, 2);
    return code_of(first) == detail::kDi || is_chinese_numeral(first);
}

bool ends_sentence(std::string_view line) {
    if (line.empty() || !may_end_sentence(line)) return false;
    for (int closers = 0; closers < 3 && !line.empty(); ++closers) {
        const std::string_view last = last_character(line);
        if (is_sentence_end(last)) return true;
        if (!is_closer(last)) return false;
        line = drop_last_character(line);
    }
    return false;
}

bool only_closing_brackets(std::string_view line) {
    if (line.empty() || line.size() > 6) return false;
    for (int brackets = 0; brackets < 3 && !line.empty(); ++brackets) {
        if (!is_closing_bracket(last_character(line))) return false;
        line = drop_last_character(line);
    }
    return line.empty();
}

bool ends_with_full_stop(std::string_view line) {
    std::size_t end = line.size();
    // Quotes may close the sentence; after a bracket, the stop was the bracket's own.
    while (end > 0 && (at(line, end - 1) == '"' || at(line, end - 1) == '\'')) --end;
    if (end < 2) return false;
    const unsigned char stop = at(line, end - 1);
    if (stop != '.' && stop != '!' && stop != '?') return false;
    if (high_run(line, 0, end - 1) % 2 == 1) return false;  // a character's second byte
    std::size_t word = end - 1;
    while (word > 0 && at(line, word - 1) > ' ' && at(line, word - 1) < 0x80) {
        if (at(line, word - 1) == '.') return false;  // "e.g."
        --word;
    }
    return word < end - 1 && is_alnum(at(line, end - 2));
}

bool ends_with_stop(std::string_view line) {
    std::size_t end = line.size();
    // Quotes may close the sentence: " ' ” ’ 」 』
    for (;;) {
        if (end > 0 && (at(line, end - 1) == '"' || at(line, end - 1) == '\'')) {
            --end;
            continue;
        }
        if (end >= 2 && at(line, end - 2) == 0xA1 && high_run(line, 0, end) % 2 == 0) {
            const unsigned char b = at(line, end - 1);
            if (b == 0xB1 || b == 0xAF || b == 0xB9 || b == 0xBB) {
                end -= 2;
                continue;
            }
        }
        break;
    }
    if (end < 2) return false;
    const unsigned char stop = at(line, end - 1);
    if (stop >= 0x80) {
        if (high_run(line, 0, end) % 2 != 0) return false;
        const std::uint32_t c = code_of(line.substr(end - 2, 2));
        return c == 0xA1A3 || c == 0xA3A1 || c == 0xA3BF;  // 。！？
    }
    if (stop != '.' && stop != '!' && stop != '?') return false;
    if (high_run(line, 0, end - 1) % 2 == 1) return false;  // a character's second byte
    // After a letter or digit of any script, a bracket or an abbreviation's stop: "(1).",
    // "сборки.", "etc.."
    const unsigned char before = at(line, end - 2);
    if (!is_alnum(before) && before != ')' && before != '.' && before < 0x80) return false;
    // Not an abbreviation of single letters with full stops ("e.g.", "z.B."); a file name
    // ("debhello.pot.") or "etc.." ends the sentence.
    std::size_t piece = 0;  // the longest run of the word's bytes between its full stops
    std::size_t run = 0;
    bool inner_stop = false;
    for (std::size_t word = end - 1;
         word > 0 && at(line, word - 1) > ' ' && at(line, word - 1) < 0x80; --word) {
        if (at(line, word - 1) == '.') {
            inner_stop = true;
            run = 0;
        } else {
            piece = std::max(piece, ++run);
        }
    }
    return !inner_stop || piece >= 2;
}

bool starts_with_file_name(std::string_view line) {
    if (line.empty() || !is_lower(at(line, 0))) return false;
    bool separated = false;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
        const unsigned char b = at(line, i);
        if (b == '/' || b == '.') {
            const unsigned char after = i + 1 < line.size() ? at(line, i + 1) : ' ';
            separated = separated || is_alnum(after) || after == '*' || after == '_';
        } else if (!is_alnum(b) && b != '_' && b != '-' && b != '+' && b != '*') {
            break;
        }
    }
    // A word that ends in a full stop is an abbreviation ("e.g."), not a name.
    return separated && at(line, i - 1) != '.';
}

bool starts_with_connective(std::string_view line) {
    // English words are followed by a space or a comma; the Chinese ones by anything.
    if (starts_with_english_word(line, lists::kEnglishConnectives)) return true;
    for (const std::string_view word : lists::kChineseConnectives) {
        if (line.substr(0, word.size()) == word) return true;
    }
    return starts_with_sentence_adverb(line);
}

bool starts_with_sentence_opener(std::string_view line) {
    if (line.empty() || !is_upper(at(line, 0))) return false;  // most lines, at once
    // Each followed by a space or a comma. No question words: titles start with them.
    return starts_with_english_word(line, lists::kSentenceOpeners);
}

bool is_path_term(std::string_view line) {
    std::size_t end = line.size();
    if (end >= 2 && at(line, end - 2) == 0xA3 && at(line, end - 1) == 0xBA) {
        end -= 2;  // ：
    } else if (end >= 1 && at(line, end - 1) == ':') {
        end -= 1;
    } else {
        return false;
    }
    if (end < 2) return false;
    bool slash = false;
    for (std::size_t i = 0; i < end; ++i) {
        const unsigned char b = at(line, i);
        slash = slash || b == '/';
        if (!is_alnum(b) && b != '/' && b != '.' && b != '_' && b != '-' && b != '+' && b != '~') {
            return false;
        }
    }
    return slash;
}

bool starts_inside_sentence(std::string_view line) {
    if (line.size() < 2 || at(line, 0) < 0xA1 || at(line, 0) > 0xA3) return false;
    return is_one_of(line.substr(0, 2), lists::kInsideSentenceStarts);
}

// "-m, --monoarch", "-o file, --option file": a short option, maybe its argument, and the long
// option, and nothing that ends a sentence or a clause.
bool starts_with_options(std::string_view line) {
    if (line.size() < 6 || line.size() > 80 || !is_alnum(at(line, 1))) return false;
    const std::size_t long_option = line.find(", --");
    if (long_option == std::string_view::npos || long_option + 4 >= line.size() ||
        !is_alnum(at(line, long_option + 4))) {
        return false;
    }
    const unsigned char end = at(line, line.size() - 1);
    return end != '.' && end != ',' && end != ':' && end != ';' && !ends_sentence(line);
}

Start start_of(std::string_view line) {
    if (line.empty() || !may_start_item(line)) return Start::kText;
    if (starts_with_bullet(line)) return Start::kBullet;
    if (starts_with_chinese_heading(line) || starts_with_chapter_heading(line)) {
        return Start::kHeading;
    }
    const unsigned char b = at(line, 0);
    if (b == '-' && starts_with_options(line)) return Start::kOptions;
    if ((b == '-' || b == '*' || b == '+') && line.size() > 1 && at(line, 1) == ' ') {
        return Start::kNumberedItem;
    }
    // "– ", and "–“" where a copy lost the space between the dash and a quote
    if (starts_with(line, "\xA8\x43 ") || starts_with(line, "\xA8\x43\xA1\xB0")) {
        return Start::kNumberedItem;
    }
    std::size_t i = 0;
    if (b == '(') {
        // (a) (1) (iv)
        i = 1;
        while (i < line.size() && i < 5 && is_alnum(at(line, i))) ++i;
        if (i > 1 && i < line.size() && at(line, i) == ')' &&
            starts_with_space(line.substr(i + 1))) {
            return Start::kNumberedItem;
        }
        return Start::kText;
    }
    if (is_lower(b) && line.size() > 2 && at(line, 1) == ')' && at(line, 2) == ' ') {
        return Start::kNumberedItem;  // a)
    }
    const std::size_t digits = digits_at(line, 0);
    if (digits == 0 || digits > 3) return Start::kText;
    i = digits;
    if (i < line.size() && (at(line, i) == '.' || at(line, i) == ')') &&
        starts_with_space(line.substr(i + 1))) {
        return Start::kNumberedItem;  // 1. and 1)
    }
    // 1.2, 1.2.3 ... followed by a space and something other than a lower-case word
    bool dotted = false;
    while (i + 1 < line.size() && at(line, i) == '.' && is_digit(at(line, i + 1))) {
        i += 1 + digits_at(line, i + 1);
        dotted = true;
    }
    const bool closed = i < line.size() && at(line, i) == '.';
    if (closed) ++i;
    if (!dotted || !starts_with_space(line.substr(i))) return Start::kText;
    std::size_t text = i;
    while (starts_with_space(line.substr(text))) text += at(line, text) == ' ' ? 1 : 2;
    if (text == line.size() || is_digit(at(line, text))) return Start::kText;
    // "7.12.2. uscan": a number closed by a full stop heads a section named in lower case.
    if (is_lower(at(line, text)) && !closed) return Start::kText;
    return Start::kHeading;
}

// Only a page number: digits with dashes, slashes, "Page", "of", 第, 页 and 共 around them.
bool is_page_number_only(std::string_view line) {
    std::size_t numbers = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const unsigned char b = at(line, i);
        const std::size_t digits = digits_at(line, i);
        if (digits > 0) {
            if (digits > 4) return false;
            ++numbers;
            i += digits;
        } else if (b == ' ' || b == '-' || b == '/' || b == '|') {
            ++i;
        } else if (starts_with(line.substr(i), "Page") || starts_with(line.substr(i), "page")) {
            i += 4;
        } else if (starts_with(line.substr(i), "of")) {
            i += 2;
        } else if (i + 2 <= line.size()) {
            const std::string_view c = line.substr(i, 2);
            // 第 页 共 — – and the ideographic space
            if (c != "\xB5\xDA" && c != "\xD2\xB3" && c != "\xB9\xB2" && c != "\xA1\xAA" &&
                c != "\xA8\x43" && c != "\xA1\xA1") {
                return false;
            }
            i += 2;
        } else {
            return false;
        }
    }
    return numbers >= 1 && numbers <= 2;
}

bool looks_like_page_furniture(std::string_view line) {
    if (line.empty() || line.size() > 120) return false;
    // Every form has a digit at one end, or starts with a dash, 第 or "Page".
    if (!is_digit(at(line, 0)) && !is_digit(at(line, line.size() - 1)) && !starts_with(line, "-") &&
        !starts_with(line, "\xB5\xDA") && !starts_with(line, "\xA1\xAA") &&
        !starts_with(line, "\xA8\x43") && !starts_with(line, "Page") &&
        !starts_with(line, "page")) {
        return false;
    }
    if (is_page_number_only(line)) return true;
    // A running head: a few words with a page number ("12", "12 / 233") at one end.
    std::string_view tokens[12];
    std::size_t count = 0;
    Tokens reader(line);
    std::string_view token;
    while (reader.next(token)) {
        if (count == std::size(tokens)) return false;
        tokens[count++] = token;
    }
    if (count < 2) return false;
    std::size_t first_word = 0;
    std::size_t last_word = count;
    if (is_page_number(tokens[count - 1])) {
        last_word = count - 1;
        if (count >= 4 && tokens[count - 2] == "/" && is_page_number(tokens[count - 3])) {
            last_word = count - 3;
        }
    } else if (is_page_number(tokens[0])) {
        first_word = 1;
    } else {
        return false;
    }
    if (first_word >= last_word) return false;
    // The words of a head: they start with a capital, a digit or a wide character, and the
    // last does not end a sentence or a clause.
    const unsigned char start = at(tokens[first_word], 0);
    if (is_lower(start) || (start < 0x80 && !is_alnum(start))) return false;
    if (is_running_head(line)) return true;
    const std::string_view last = tokens[last_word - 1];
    const unsigned char end = at(last, last.size() - 1);
    return end != ',' && end != '.' && !ends_sentence(last);
}

bool ends_with_page_number(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && is_digit(at(line, line.size() - 1 - digits))) ++digits;
    if (digits == 0 || digits > 4 || digits + 2 > line.size()) return false;
    return at(line, line.size() - 1 - digits) == ' ';
}

std::string_view head_words(std::string_view line) {
    if (is_page_number_only(line)) return {};
    // The first token and the last three, which is all a page number's place asks of them.
    std::string_view first;
    std::string_view last[3];  // last[2] is the last token
    std::size_t count = 0;
    Tokens reader(line);
    for (std::string_view token; reader.next(token); ++count) {
        if (count == 0) first = token;
        last[0] = last[1];
        last[1] = last[2];
        last[2] = token;
    }
    if (count < 2) return {};
    std::size_t words = count;
    std::string_view rest = line;
    if (is_page_number(last[2])) {
        std::string_view number = last[2];  // or "12" of "12 / 233"
        if (count >= 4 && last[1] == "/" && is_page_number(last[0])) number = last[0];
        rest = without_trailing_spaces(line.substr(0, number.data() - line.data()));
        words -= number == last[2] ? 1 : 3;
    }
    // A number at both ends: which of them is the page's, the words cannot tell.
    if (words > 0 && is_page_number(first)) {
        rest.remove_prefix(first.size());
        while (starts_with_space(rest)) rest.remove_prefix(at(rest, 0) == ' ' ? 1 : 2);
        --words;
    }
    return words == 0 || words == count ? std::string_view() : rest;
}

bool reads_as_running_head(std::string_view line) {
    const std::string_view words = head_words(line);
    if (words.empty()) return false;
    const bool number_before = words.data() != line.data();
    const bool number_after = words.data() + words.size() != line.data() + line.size();
    const std::string_view number =
        number_before ? line.substr(0, digits_at(line, 0))
                      : line.substr(line.find_first_of("0123456789", words.size()));
    // Numbers at both ends ("12 Zieles 3.5", "10:30 Zieles 12"): which would be the page's?
    const std::size_t last_space = words.find_last_of(' ');
    const std::size_t other_end =
        number_before && last_space != std::string_view::npos ? last_space + 1 : 0;
    if ((number_before && number_after) || is_digit(at(words, other_end))) return false;
    // A number with its unit counts something ("2023 年", "8 GB"), one after a month's name is
    // a date ("March 12"), and one of four digits with words is a year or a count far more
    // often than a page of a book that long. A page number stands apart from its head.
    if (number_before && starts_with_unit(words)) return false;
    if (number_after && ends_with_month(words)) return false;
    if (digits_at(number, 0) > 3) return false;
    // A head starts as no list item or numbered heading does ("24 • 如果…"). A title of one
    // word ("Zieles 24", "Chapter 9") is as likely the last word of a line cut short, or a
    // heading of the text; one of four Chinese characters or more is a title.
    if (start_of(words) != Start::kText) return false;
    std::size_t count = 0;
    Tokens reader(words);
    for (std::string_view token; count < 2 && reader.next(token);) ++count;
    if (count < 2 && wide_characters(words) < 4) return false;
    return !reads_as_running_text(words);
}

bool reads_as_running_text(std::string_view words) {
    // A running head names a book or a chapter in a few characters ("Debian 常见问题"); a line
    // of a sentence holds two or three times as many.
    constexpr std::size_t kMostWideInTitle = 12;
    Tokens reader(words);
    std::string_view token;
    bool first = true;
    for (bool more = reader.next(token); more;) {
        std::string_view next;
        more = reader.next(next);
        const bool inner = !first && more;
        if (is_sentence_word(token, inner)) return true;
        // A number between words: "December 24 to January".
        if (inner && digits_at(token, 0) == token.size()) return true;
        token = next;
        first = false;
    }
    return has_sentence_mark(words) || wide_characters(words) > kMostWideInTitle;
}

std::string_view chapter_of_running_head(std::string_view line) {
    for (const std::string_view label : lists::kRunningHeadLabels) {
        if (!starts_with(line, label)) continue;
        std::size_t end = label.size();
        while (end < line.size() && end - label.size() < 3 && is_alnum(at(line, end))) ++end;
        if (end == label.size() || end + 1 >= line.size() || at(line, end) != '.' ||
            at(line, end + 1) != ' ') {
            return {};
        }
        return line.substr(label.size(), end - label.size());
    }
    return {};
}

bool is_section_of(std::string_view line, std::string_view chapter) {
    if (chapter.empty() || !starts_with(line, chapter) || line.size() <= chapter.size() + 1 ||
        at(line, chapter.size()) != '.') {
        return false;
    }
    const std::size_t digits = digits_at(line, chapter.size() + 1);
    return digits != 0 && digits <= 3;
}

bool is_running_head(std::string_view line) {
    if (line.empty() || line.size() > 120) return false;
    // A chapter's head may name it in any script ("CHAPTER 3. 工具的配置"); any other is in
    // capitals through and through.
    const bool chapter = !chapter_of_running_head(line).empty();
    std::size_t capitals = 0;  // side by side
    bool word = false;         // of two capitals or more
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char b = at(line, i);
        const std::size_t length = b < 0x80 ? 1 : first_length(line.substr(i));
        if (is_lower(b)) return false;
        bool capital = is_upper(b);
        if (length == 2) {
            const unsigned char second = at(line, i + 1);
            if (gbk::is_cyrillic_small(b, second)) return false;
            capital = gbk::is_cyrillic_capital(b, second);
            // Chinese characters, kana, and marks of lists ("• USB") are no capitals.
            if (!chapter && b != 0xA1 && b != 0xA3 && b != 0xA7) return false;
        } else if (length == 4 && !chapter) {
            return false;
        }
        capitals = capital ? capitals + 1 : 0;
        word = word || capitals >= 2;
        i += length;
    }
    return word;
}

bool url_or_path_goes_on(std::string_view line, std::string_view next) {
    // The last token of the line and the first of the next
    std::size_t from = line.size();
    while (from > 0 && at(line, from - 1) != ' ' && at(line, from - 1) < 0x80) --from;
    std::string_view tail = line.substr(from);
    while (!tail.empty() && (tail[0] == '(' || tail[0] == '<' || tail[0] == '[' || tail[0] == '"' ||
                             tail[0] == '\'')) {
        tail.remove_prefix(1);
    }
    if (tail.size() < 2 || next.empty()) return false;
    const bool url = tail.find("://") != std::string_view::npos || starts_with(tail, "www.") ||
                     starts_with(tail, "mailto:");
    const bool path = tail[0] == '/' || starts_with(tail, "~/") || starts_with(tail, "./") ||
                      starts_with(tail, "../");
    if (!url && !path) return false;
    std::size_t to = 0;
    while (to < next.size() && at(next, to) != ' ' && at(next, to) < 0x80) ++to;
    const std::string_view head = next.substr(0, to);
    if (head.empty()) return false;
    if (head[0] == '/') return true;
    const unsigned char end = at(tail, tail.size() - 1);
    const unsigned char first = at(head, 0);
    // "/etc/modprobe.d/" + "directory.": an English word in lower case after a path that ends
    // in a slash is the sentence going on.
    if (end == '/' && is_word_after_path(head)) return false;
    if (end == '/' || end == '_' || end == '=' || end == '&' || end == '?' || end == '#' ||
        end == '%' || end == '~') {
        return is_alnum(first) || first == '_' || first == '.' || first == '~' || first == '%';
    }
    if (end == '-' && tail.size() >= 2 && tail[tail.size() - 2] == '/') return is_alnum(first);
    if (end == '.' || end == '-') {
        // "https://www.example." + "org/a": a sentence does not go on with "org/a".
        if (!is_lower(first) && !is_digit(first)) return false;
        const std::size_t slash = head.find('/');
        const std::size_t dot = head.find('.');
        return slash != std::string_view::npos ||
               (dot != std::string_view::npos && dot + 1 < head.size() &&
                is_alnum(at(head, dot + 1)));
    }
    return false;
}

}  // namespace zurvane::line_shapes
