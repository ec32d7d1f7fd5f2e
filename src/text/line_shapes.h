// What a single line looks like, for the smart line joiner's decisions at line ends: whether it
// ends a sentence, starts a list item or a numbered heading, is page furniture (a page number or
// a running head with one), or ends inside a URL or a path. Each function takes one line,
// trimmed, that starts at a character boundary (GBK, four-byte GB18030 sequences allowed).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zurvane::line_shapes {

// How many bytes 80-FF end just before end, counted back no further than from. Every byte after
// an ASCII byte starts a character, so the parity of such a run tells where its characters
// start.
std::size_t high_run(std::string_view s, std::size_t from, std::size_t end);

// The start of the line's last character: a lead byte before the end is read as a character of
// its own (as one before a line end is).
std::size_t last_character_start(std::string_view line);

// Ends in 。！？…；：.!?: , with closing quotes or brackets after it allowed.
bool ends_sentence(std::string_view line);

// Only closing brackets, at most three: those of a sentence that the line before ended, where
// a copy put them on a line of their own ("（…修改使用。" + "）"). (A closing quote there closes
// a title that ends in a question as often: "参见“…是什么？" + "”".)
bool only_closing_brackets(std::string_view line);

namespace detail {

// What a single byte at a line's start or end allows, for the quick tests below: one table
// look-up instead of a row of comparisons, as they are asked of every line.
enum ByteAllows : std::uint8_t {
    kEndSentence = 1,         // as a line's last byte: an ASCII sentence's end, or a closer
    kStartOtherThanText = 2,  // as a line's first byte: a list item or heading
    kStartFurniture = 4,      // as a line's first byte: page furniture
    kDigit = 8,
};

constexpr std::array<std::uint8_t, 256> make_byte_table() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        std::uint8_t allows = 0;
        switch (b) {
            case '.': case '!': case '?': case ':': case '"': case '\'': case ')': case ']':
                allows |= kEndSentence;
                break;
            default:
                break;
        }
        // No capital but those that start a chapter's or an appendix's heading ("Chapter 2.",
        // "Appendix B", "A.7."). (Ideographs, B0 on, are told by both bytes: see
        // may_start_other_than_text.)
        const bool other =
            b < 0xB0 && (!(b >= 'A' && b <= 'Z') || b == 'A' || b == 'B' || b == 'C');
        if (other) allows |= kStartOtherThanText;
        const bool digit = b >= '0' && b <= '9';
        if (digit) allows |= kDigit;
        if (digit || b == '-' || b == 0xB5 || b == 0xA1 || b == 0xA8 || b == 'P' || b == 'p') {
            allows |= kStartFurniture;
        }
        table[b] = allows;
    }
    return table;
}

inline constexpr std::array<std::uint8_t, 256> kByteTable = make_byte_table();

// The Chinese numerals 一 to 十, 〇, 零 and 百, as in 一、 and 第三章; and 第.
inline constexpr std::uint32_t kChineseNumerals[] = {
    0xD2BB, 0xB6FE, 0xC8FD, 0xCBC4, 0xCEE5, 0xC1F9, 0xC6DF,
    0xB0CB, 0xBEC5, 0xCAAE, 0xA996, 0xC1E3, 0xB0D9,
};
inline constexpr std::uint32_t kDi = 0xB5DA;

// By lead byte, the second bytes (two at most; none is 0) that make 第 or a numeral with it.
constexpr std::array<std::uint16_t, 256> make_numbering_seconds() {
    std::array<std::uint16_t, 256> table{};
    const auto add = [&table](std::uint32_t code) {
        std::uint16_t& seconds = table[code >> 8];
        seconds = static_cast<std::uint16_t>((seconds << 8) | (code & 0xFF));
    };
    for (const std::uint32_t code : kChineseNumerals) add(code);
    add(kDi);
    return table;
}

inline constexpr std::array<std::uint16_t, 256> kNumberingSeconds = make_numbering_seconds();

constexpr bool is_wide_stop(unsigned char lead, unsigned char second) {
    switch (lead << 8 | second) {
        case 0xA1A3: case 0xA3A1: case 0xA3BF: case 0xA1AD: case 0xA3BB: case 0xA3BA:
        case 0xA3AE: case 0xA1B1: case 0xA1AF: case 0xA1B9: case 0xA1BB: case 0xA1BF:
        case 0xA1B7: case 0xA3A9: case 0xA1B3: case 0xA3DD:
            return true;
        default:
            return false;
    }
}

// Whether a line may end a sentence, by its last byte and the row of the byte before it (1 for
// A1, 2 for A3, 0 for any other): the two-byte characters that end or close a sentence are all
// in rows A1 and A3.
constexpr std::array<std::array<bool, 256>, 3> make_sentence_end_table() {
    std::array<std::array<bool, 256>, 3> table{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto last = static_cast<unsigned char>(b);
        const bool ascii = (kByteTable[b] & kEndSentence) != 0;
        table[0][b] = ascii;
        table[1][b] = ascii || (b >= 0x80 && is_wide_stop(0xA1, last));
        table[2][b] = ascii || (b >= 0x80 && is_wide_stop(0xA3, last));
    }
    return table;
}

inline constexpr std::array<std::array<bool, 256>, 3> kSentenceEndTable = make_sentence_end_table();

}  // namespace detail

// Whether a line (not empty) may end a sentence, by its last two bytes: one look-up for every
// line, where testing the last byte first and then the two would often take a branch that no
// processor predicts (many second bytes of Chinese characters are those of the stops).
inline bool may_end_sentence(std::string_view line) {
    const unsigned char last = static_cast<unsigned char>(line[line.size() - 1]);
    const unsigned char before =
        line.size() >= 2 ? static_cast<unsigned char>(line[line.size() - 2]) : 0;
    const unsigned row =
        static_cast<unsigned>(before == 0xA1) | static_cast<unsigned>(before == 0xA3) << 1;
    return detail::kSentenceEndTable[row][last];
}

// Ends in . ! or ? after a word (closing quotes allowed), and not in an abbreviation with a
// full stop inside it ("e.g.", "i.e.").
bool ends_with_full_stop(std::string_view line);

// Ends in a full stop, ! or ? (。！？ too), quotes after it allowed: not in a colon, and not in
// an abbreviation of single letters with full stops ("e.g.", "z.B.").
bool ends_with_stop(std::string_view line);

// Starts with a file name or path in lower case ("debian/rules", "src/hello.c", "po/LINGUAS"):
// a word of letters, digits and _+-* with a "/" or an inner "." in it.
bool starts_with_file_name(std::string_view line);

// Starts with a word that refers back to the sentence before it or goes on from it ("It",
// "However,", 但, 因此): a sentence that goes on with its paragraph.
bool starts_with_connective(std::string_view line);

// Starts with an English word that starts sentences and, capitalised, seldom stands inside one
// ("The", "If", "See", "Let's"; not a name, nor "I" or "A"): a new sentence.
bool starts_with_sentence_opener(std::string_view line);

// A path and a colon, and nothing else ("/tools/:", "debian/rules："): the term of a
// description, on a line of its own.
bool is_path_term(std::string_view line);

// Starts with punctuation that no paragraph starts with: ，。、；：？！）」』】》”’（… . A line of
// Chinese text that starts with it goes on with the line before it.
bool starts_inside_sentence(std::string_view line);

enum class Start : std::uint8_t {
    kText,
    // A bullet that marks nothing else (• ● ▪ ■ ① 一、 ...): always a line of its own.
    kBullet,
    // "1." "1)" "(a)" "- " "* " "– ": a line of its own where the line before it allows it.
    kNumberedItem,
    // "1.1.2 Title", "第三章 ...": a line of its own where the line before it allows it.
    kHeading,
    // A command's options as the term of a description ("-m, --monoarch", "-p name, --package
    // name"): a line of its own, always.
    kOptions,
};
Start start_of(std::string_view line);

// Whether a line starting with this byte, below B0, may start anything but text: no capital
// but those that start a chapter's or an appendix's heading.
inline bool may_start_other_than_text(unsigned char first) {
    return (detail::kByteTable[first] & detail::kStartOtherThanText) != 0;
}

// The same from the first two bytes of a line (not empty): a lower-case letter only before ")",
// and of the punctuation and ideographs only the bullets, "（", 第 and the numerals.
inline bool may_start_other_than_text(std::string_view line) {
    const unsigned char first = static_cast<unsigned char>(line[0]);
    const unsigned char second = line.size() > 1 ? static_cast<unsigned char>(line[1]) : 0;
    if (first >= 'a' && first <= 'z') return second == ')';
    if (first == 0xA1) return second == 0xA4 || (second >= 0xEE && second <= 0xF6);  // · ☆ … ■
    if (first == 0xA3) return second == 0xA8;                                         // （
    if (first < 0xB0) return may_start_other_than_text(first);
    // 第 and the numerals, looked up without a branch: one by the lead byte went either way
    // for lines of Chinese, as a processor cannot predict.
    const std::uint16_t seconds = detail::kNumberingSeconds[first];
    return (second != 0) & (((seconds & 0xFF) == second) | ((seconds >> 8) == second));
}

// Only a page number ("12", "- 12 -", "12 / 223", "第 12 页", "Page 12") or a short running
// head with its page number at either end ("User Guide 12 / 233", "41 Chapter 3").
bool looks_like_page_furniture(std::string_view line);

// Whether a line with these first and last bytes may be page furniture: every form has a digit at
// one end, or starts with a dash, 第 or "Page". Most lines are ruled out by it alone.
inline bool may_be_page_furniture(unsigned char first, unsigned char last) {
    return ((detail::kByteTable[first] & detail::kStartFurniture) |
            (detail::kByteTable[last] & detail::kDigit)) != 0;
}

// Only a page number: "12", "- 12 -", "12 / 223", "第 12 页", "Page 12".
bool is_page_number_only(std::string_view line);

// Words and then a page number ("prerm 15", "A better way: 7"): a running head where the text
// around it plainly runs on across it.
bool ends_with_page_number(std::string_view line);

// The words of a line with a page number at either end ("12", "12 / 233"), without it (without
// both where both ends hold one): what a running head says ("Debian 常见问题" of "Debian 常见问题
// 12"). Empty where there is no such number, or nothing but numbers.
std::string_view head_words(std::string_view line);

// Whether a line with a page number at one end reads as a running head: its words read as a
// title (see reads_as_running_text), more than one word of it or four Chinese characters, and
// only one of its ends holds a number ("7 Zieles 12" may be a line of a sentence as well as a
// head: which of its numbers would be the page's?).
bool reads_as_running_head(std::string_view line);

// Whether words read as a piece of a sentence rather than as the title a running head gives:
// a mark that ends a clause or a sentence, a word in lower case other than the short ones that
// titles keep in lower case ("of", "and"), a number between words, or more Chinese, or other
// Chinese, than a title holds. A line of a sentence that happens to start or end in a number
// ("2023 年的新版编译器…", "…a throughput of about 2500") is never taken for a running head on
// its shape alone.
bool reads_as_running_text(std::string_view words);

// The chapter a book's running head names ("7" of "CHAPTER 7. TIPS", "A" of "APPENDIX A.
// MANPAGE"), or empty where the line is no such head.
std::string_view chapter_of_running_head(std::string_view line);

// Whether the line is numbered as a section of that chapter ("7.21. Debugging", "A.6. CAVEAT").
bool is_section_of(std::string_view line, std::string_view chapter);

// A running head without its page number: a short line in capitals, Latin or Cyrillic, with a
// word of two capitals or more ("CHAPTER 4. INSTALLING", "2.9. ОСНОВЫ", "5.6. DEBIAN/RULES");
// Chinese only in a chapter's ("CHAPTER 3. 工具的配置"). Not a heading numbered with a capital
// alone ("A.5. 帮助软件包"), nor a line of Chinese with a name in capitals ("GUI（图形用户界面）
// 文件管理器…"), nor a list item ("• USB").
// Page furniture only next to a page number.
bool is_running_head(std::string_view line);

// The line ends inside a URL or a path that the next line goes on with ("https://example." +
// "org/a", "/usr/share/" + "doc/").
bool url_or_path_goes_on(std::string_view line, std::string_view next);

}  // namespace zurvane::line_shapes
