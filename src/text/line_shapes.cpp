#include "text/line_shapes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/english_words.h"
#include "text/gb18030.h"
#include "text/gbk.h"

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
    static constexpr std::uint32_t kBrackets[] = {
        ')', ']', 0xA1B9, 0xA1BB, 0xA1BF, 0xA1B7, 0xA3A9, 0xA1B3, 0xA3DD,
    };
    return is_one_of(c, kBrackets);
}

// Characters that may close a sentence after its full stop: quotes and brackets.
bool is_closer(std::string_view c) {
    static constexpr std::uint32_t kQuotes[] = {'"', '\'', 0xA1B1, 0xA1AF};  // ” ’
    return is_one_of(c, kQuotes) || is_closing_bracket(c);
}

bool is_sentence_end(std::string_view c) {
    static constexpr std::uint32_t kEnds[] = {
        '.', '!', '?', ':', 0xA1A3, 0xA3A1, 0xA3BF, 0xA1AD, 0xA3BB, 0xA3BA, 0xA3AE,  // 。！？…；：．
    };
    return is_one_of(c, kEnds);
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

bool starts_with_space(std::string_view s) {
    return !s.empty() && (at(s, 0) == ' ' || starts_with(s, "\xA1\xA1"));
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
    static constexpr std::uint32_t kBullets[] = {
        0xA1F1, 0xA1F0, 0xA1F6, 0xA1F5, 0xA1F4, 0xA1F3, 0xA1EF, 0xA1EE,  // ● ○ ■ □ ◆ ◇ ★ ☆
        0x8136A631, 0x81379B34, 0x81379C38, 0x81379C34,                  // • ▪ ► ▶
    };
    if (is_one_of(first, kBullets)) return true;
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
    std::size_t i = 2;
    while (i < line.size() && at(line, i) == ' ') ++i;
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
    while (i < line.size() && at(line, i) == ' ') ++i;
    const std::string_view rest = line.substr(i);
    return starts_with(rest, "\xD5\xC2") || starts_with(rest, "\xBD\xDA") ||  // 章 节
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
    for (std::size_t word = end - 1; word > 0 && at(line, word - 1) > ' ' &&
                                     at(line, word - 1) < 0x80;
         --word) {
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
    static constexpr std::string_view kWords[] = {
        "It",        "It\xA1\xAFs", "It's",         "Its",       "That",    "That\xA1\xAFs",
        "That's",    "But",         "So",           "Also",      "Then",    "However",
        "Therefore", "Thus",        "Hence",        "Otherwise", "Instead", "Consequently",
        "Moreover",  "Furthermore", "Nevertheless", "Meanwhile",
    };
    static constexpr std::string_view kChinese[] = {
        "\xB5\xAB",          // 但
        "\xC8\xBB\xB6\xF8",  // 然而
        "\xB2\xBB\xB9\xFD",  // 不过
        "\xB2\xBB\xDF\x5E",  // 不過
        "\xD2\xF2\xB4\xCB",  // 因此
        "\xD2\xF2\xB6\xF8",  // 因而
        "\xCB\xF9\xD2\xD4",  // 所以
        "\xB7\xF1\xD4\xF2",  // 否则
        "\xB4\xCB\xCD\xE2",  // 此外
        "\xC1\xED\xCD\xE2",  // 另外
        "\xB6\xF8\xC7\xD2",  // 而且
        "\xCD\xAC\xCA\xB1",  // 同时
        "\xD6\xAE\xBA\xF3",  // 之后
        "\xC8\xBB\xBA\xF3",  // 然后
        "\xCD\xAC\x95\x72",  // 同時
        "\xD6\xAE\xE1\xE1",  // 之後
        "\xC8\xBB\xE1\xE1",  // 然後
    };
    if (starts_with_english_word(line, kWords)) return true;
    for (const std::string_view word : kChinese) {
        if (line.substr(0, word.size()) == word) return true;
    }
    return starts_with_sentence_adverb(line);
}

bool starts_with_sentence_opener(std::string_view line) {
    if (line.empty() || !is_upper(at(line, 0))) return false;  // most lines, at once
    // Each followed by a space or a comma. No question words: titles start with them.
    static constexpr std::string_view kWords[] = {
        "The",     "This",    "These",     "Those",    "That",      "It",       "Its",
        "There",   "Here",    "If",        "When",     "While",     "Since",    "Once",
        "After",   "Before",  "Although",  "Because",  "Unless",    "For",      "In",
        "On",      "At",      "By",        "From",     "With",      "Without",  "To",
        "As",      "See",     "Use",       "Note",     "Please",    "Let\xA1\xAFs",
        "Let's",   "You",     "We",        "Our",      "Your",      "Their",    "All",
        "Each",    "Every",   "Any",       "No",       "Some",      "Most",     "Many",
        "Both",    "Such",    "An",        "Then",     "So",        "But",      "Also",
        "However", "Therefore", "Thus",    "Instead",  "Otherwise",
    };
    return starts_with_english_word(line, kWords);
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
    static constexpr std::uint32_t kInside[] = {
        0xA3AC, 0xA1A3, 0xA1A2, 0xA3BB, 0xA3BA, 0xA3BF, 0xA3A1, 0xA3A9,
        0xA1B9, 0xA1BB, 0xA1BF, 0xA1B7, 0xA1B1, 0xA1AF, 0xA3A8, 0xA1AD,
    };  // ，。、；：？！）」』】》”’（…
    return is_one_of(line.substr(0, 2), kInside);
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
        if (i > 1 && i < line.size() && at(line, i) == ')' && starts_with_space(line.substr(i + 1))) {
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
    if (!is_digit(at(line, 0)) && !is_digit(at(line, line.size() - 1)) &&
        !starts_with(line, "-") && !starts_with(line, "\xB5\xDA") &&
        !starts_with(line, "\xA1\xAA") && !starts_with(line, "\xA8\x43") &&
        !starts_with(line, "Page") && !starts_with(line, "page")) {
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

std::string_view chapter_of_running_head(std::string_view line) {
    static constexpr std::string_view kLabels[] = {"CHAPTER ", "APPENDIX "};
    for (const std::string_view label : kLabels) {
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
    bool capital = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char b = at(line, i);
        if (is_lower(b)) return false;
        capital = capital || is_upper(b);
        if (b >= 0x80) {
            const unsigned char second = i + 1 < line.size() ? at(line, i + 1) : 0;
            if (gbk::is_cyrillic_small(b, second)) return false;
            capital = capital || gbk::is_cyrillic_capital(b, second);
            ++i;
        }
    }
    return capital;
}

bool url_or_path_goes_on(std::string_view line, std::string_view next) {
    // The last token of the line and the first of the next
    std::size_t from = line.size();
    while (from > 0 && at(line, from - 1) != ' ' && at(line, from - 1) < 0x80) --from;
    std::string_view tail = line.substr(from);
    while (!tail.empty() && (tail[0] == '(' || tail[0] == '<' || tail[0] == '[' ||
                             tail[0] == '"' || tail[0] == '\'')) {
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
