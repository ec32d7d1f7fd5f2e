// The line joiner for text copied out of laid-out documents (join_lines_smart in
// line_joining.h). Three steps: the lines are found and trimmed; what goes between each two
// lines is decided from the line's own shape and from the whole passage (its full line width,
// its words, its habit between Chinese and Latin); then the lines are written out with the
// spaces inside them handled as before.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "text/english_words.h"
#include "text/gb18030.h"
#include "text/gbk.h"
#include "text/join_classes.h"
#include "text/line_joining.h"
#include "text/line_shapes.h"
#include "text/line_spaces.h"
#include "text/output_buffer.h"
#include "text/smart_join/trace.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zurvane {
namespace {

using gbk::byte_at;

// U+00AD, the soft hyphen, and U+2010, the hyphen, in GB18030.
constexpr std::string_view kSoftHyphen = "\x81\x30\x85\x32";
constexpr std::string_view kUnicodeHyphen = "\xA9\x5C";
constexpr std::string_view kParagraphBreak = "\r\n\r\n";

// The habit between Chinese and Latin is read from this much of the passage at most.
constexpr std::size_t kHabitSample = std::size_t{1} << 20;

constexpr bool is_lower(unsigned char b) {
    return b >= 'a' && b <= 'z';
}

constexpr bool is_upper(unsigned char b) {
    return b >= 'A' && b <= 'Z';
}

constexpr bool is_letter(unsigned char b) {
    return is_lower(b) || is_upper(b);
}

// Whether nothing goes between a and b, where they meet inside a line or at a line end;
// otherwise one space does. Between a wide character and a Latin one, the passage's habit.
constexpr bool nothing_between_by_rule(JoinClass a, JoinClass b,
                                       bool space_between_wide_and_latin) {
    if (a == JoinClass::kPunctuation || b == JoinClass::kPunctuation) return true;
    if (a == JoinClass::kWide) {
        if (b == JoinClass::kWide || b == JoinClass::kAmbiguous) return true;
        return b == JoinClass::kOther && !space_between_wide_and_latin;
    }
    if (b == JoinClass::kWide) {
        return a == JoinClass::kAmbiguous || !space_between_wide_and_latin;
    }
    return false;
}

// The same as a table by a, b and the habit: asked at nearly every joint, where which classes
// meet follows no pattern that a processor's branch prediction could learn.
constexpr std::array<bool, 32> make_nothing_between_table() {
    std::array<bool, 32> table{};
    for (unsigned i = 0; i < 32; ++i) {
        table[i] = nothing_between_by_rule(static_cast<JoinClass>(i >> 3),
                                           static_cast<JoinClass>(i >> 1 & 3), (i & 1) != 0);
    }
    return table;
}

static_assert(static_cast<unsigned>(JoinClass::kAmbiguous) == 3, "four classes, two bits");
constexpr std::array<bool, 32> kNothingBetween = make_nothing_between_table();

inline bool nothing_between(JoinClass a, JoinClass b, bool space_between_wide_and_latin) {
    return kNothingBetween[static_cast<unsigned>(a) << 3 | static_cast<unsigned>(b) << 1 |
                           static_cast<unsigned>(space_between_wide_and_latin)];
}

// Bytes of the character at pos (a character boundary) of a text that ends at end: 1, 2 or 4.
// A lead byte that is the last byte is a character of its own.
// Asked of nearly every character, so kept small enough to be inlined; the four-byte check is
// reached only after a second byte 30-39, which no two-byte character has.
inline std::size_t character_length(std::string_view s, std::size_t pos, std::size_t end) {
    const unsigned char b = byte_at(s, pos);
    if (!gbk::is_lead(b) || pos + 1 >= end) return 1;
    const unsigned char second = byte_at(s, pos + 1);
    if (second < 0x30 || second > 0x39 || end - pos < 4) return 2;
    return gb18030::is_four_byte_at(s.substr(0, end), pos) ? 4 : 2;
}

// Eight bytes at pos of printable ASCII in which each space stands alone between two printable
// characters (the byte after them counts too), right after a one-byte character that is no
// space: spaces that stay as they are when spaces inside lines are handled. Read as one word.
bool plain_ascii_block(std::string_view s, std::size_t pos) {
    if constexpr (std::endian::native != std::endian::little) return false;
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    std::uint64_t w;
    std::memcpy(&w, s.data() + pos, 8);
    if ((w & kHigh) != 0) return false;
    if (((w - 0x20 * kOnes) & ~w & kHigh) != 0) return false;  // a control character
    // Bytes below 0x80 plus 0x7F carry into their own high bit unless they are zero.
    const std::uint64_t spaces = ~((w ^ (0x20 * kOnes)) + 0x7F * kOnes) & kHigh;
    if ((spaces & (spaces >> 8)) != 0) return false;  // two spaces side by side
    if ((spaces >> 56) != 0) {
        const unsigned char after = byte_at(s, pos + 8);
        if (after <= gbk::kSpace || after >= 0x80) return false;
    }
    return true;
}

// Eight bytes at pos, a character boundary, of four two-byte characters with both bytes
// 80-FF, none of them A1 A1: characters that are no space. Read as one word.
bool wide_block(std::string_view s, std::size_t pos) {
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    std::uint64_t w;
    std::memcpy(&w, s.data() + pos, 8);
    if ((w & kHigh) != kHigh) return false;
    // A 16-bit lane that is A1 A1 becomes zero.
    const std::uint64_t x = w ^ 0xA1A1A1A1A1A1A1A1u;
    return ((x - 0x0001000100010001u) & ~x & 0x8000800080008000u) == 0;
}

// Asks for the text a kilobyte past pos to be brought into the cache. The joiner reads the text
// in order, but a line at a time with the work of each line between the reads, and without this
// the first read of many a line waits on memory (asked once a line, it made the joiner 5-13 %
// faster on the benchmark's 64 MiB inputs).
inline void prefetch_ahead(std::string_view s, std::size_t pos) {
    __builtin_prefetch(s.data() + std::min(pos + 1024, s.size()));
}

// The ordinary characters for those that PDFs put in their place: the Latin ligatures
// U+FB00-FB06 and the Kangxi radicals U+2F00-2FD5; empty for any other character.
std::string_view ordinary_form(std::string_view four_bytes) {
    static constexpr std::string_view kLigatures[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
    static constexpr std::string_view kKangxi[] = {
#include "text/kangxi_radicals.inc"
    };
    const auto code_point = gb18030::code_point(four_bytes);
    if (!code_point) return {};
    if (*code_point >= 0xFB00 && *code_point <= 0xFB06) return kLigatures[*code_point - 0xFB00];
    if (*code_point >= 0x2F00 && *code_point <= 0x2FD5) return kKangxi[*code_point - 0x2F00];
    return {};
}

// Whether s holds the byte pair 84 30 or 81 39 anywhere. One pass over the text, 64 bytes a
// round, that looks closer only at the rare blocks with a byte 80, 81, 84 or 85 (one compare
// finds all four): two searches, one for each pair, would read the whole text from memory twice,
// which costs as much as a copy of it.
bool holds_mangled_pairs(std::string_view s) {
    const auto at = [s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto pair_at = [&](std::size_t i) {
        return (at(i) == 0x84 && at(i + 1) == 0x30) || (at(i) == 0x81 && at(i + 1) == 0x39);
    };
    std::size_t pos = 0;
#if defined(__SSE2__)
    const __m128i x05 = _mm_set1_epi8(0x05);
    const __m128i x85 = _mm_set1_epi8(static_cast<char>(0x85));
    const auto leads = [&](std::size_t i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        return _mm_cmpeq_epi8(_mm_or_si128(v, x05), x85);
    };
    // The byte after each block is read too: 65 bytes.
    for (; pos + 65 <= s.size(); pos += 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(leads(pos), leads(pos + 16)),
                                         _mm_or_si128(leads(pos + 32), leads(pos + 48)));
        if (_mm_movemask_epi8(any) == 0) continue;
        for (std::size_t i = pos; i < pos + 64; ++i) {
            if (pair_at(i)) return true;
        }
    }
#endif
    for (; pos + 1 < s.size(); ++pos) {
        if (pair_at(pos)) return true;
    }
    return false;
}

// The source with ligatures and Kangxi radicals made ordinary, or empty where it has none.
// Both are four-byte sequences that start 84 30 or 81 39; text without those byte pairs
// (nearly all text: no GBK character has a second byte 30 or 39) is not walked at all.
std::string ordinary_characters(std::string_view s) {
    if (!holds_mangled_pairs(s)) return {};
    std::string out;
    bool changed = false;
    std::size_t copied = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t length = character_length(s, pos, s.size());
        if (length == 4) {
            const std::string_view ordinary = ordinary_form(s.substr(pos, 4));
            if (!ordinary.empty()) {
                out.append(s, copied, pos - copied);
                out += ordinary;
                copied = pos + 4;
                changed = true;
            }
        } else if (length == 2 && byte_at(s, pos + 1) == gbk::kCr && pos + 2 < s.size() &&
                   byte_at(s, pos + 2) == gbk::kLf) {
            pos += 1;  // a lone lead byte before a line end
            continue;
        }
        pos += length;
    }
    if (!changed) return {};
    out.append(s, copied);
    return out;
}

// A line of the source, trimmed and not empty, with what the joiner asks of it. The lines are
// read once, and these records (24 bytes a line) kept for the decisions: nothing in them is
// looked for again.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::uint8_t last_length = 1;  // bytes of its last character: 1, 2 or 4
    bool gap_before = false;       // empty lines, or an indent, before it: a new paragraph
    bool sentence = false;         // it ends a sentence
    line_shapes::Start start = line_shapes::Start::kText;
    bool furniture = false;  // a page number, or a running head with one
    bool dropped = false;

    std::size_t width() const { return end - begin; }  // a two-byte character is two columns
    std::size_t last() const { return end - last_length; }  // where its last character starts
};
static_assert(sizeof(Line) <= 3 * sizeof(std::size_t), "a line's record stays small");

using line_shapes::high_run;

// The lines between CR LF, one at a time; empty lines and lines of spaces are counted into the
// next line's gap_before. A lead byte right before CR LF does not take the CR: it is a
// character of its own. A lead byte that ends the text is dropped.
class LineReader {
public:
    explicit LineReader(std::string_view s) : s_(s) {}

    bool next(Line& line) {
        bool gap = false;
        while (!done_) {
            prefetch_ahead(s_, pos_);
            std::size_t end = find_line_end(pos_);
            const std::size_t begin = pos_;
            line_end_ = end;
            if (end == std::string_view::npos) {
                end = s_.size();
                if (high_run(s_, begin, end) % 2 == 1) --end;  // an incomplete last character
                done_ = true;
            } else {
                pos_ = end + 2;
            }
            bool indented = false;
            // Most lines start and end in no space, nor in a byte that may start an
            // ideographic one: nothing to trim.
            if (begin < end && !may_be_space(byte_at(s_, begin)) &&
                !may_be_space(byte_at(s_, end - 1))) {
                line.begin = begin;
                line.end = end;
            } else if (!trim(begin, end, line, indented)) {
                gap = true;
                continue;
            }
            if (byte_at(s_, line.begin) == 0x81 && only_soft_hyphens(line)) {
                gap = true;  // it shows nothing, as a line of spaces
                continue;
            }
            line.gap_before = gap || indented;
            line.dropped = false;
            describe(line);
            // A sentence's closing brackets on a line of their own still end it.
            if (last_sentence_ && !line.gap_before && line.width() <= 6 &&
                line_shapes::only_closing_brackets(s_.substr(line.begin, line.width()))) {
                line.sentence = true;
            }
            last_sentence_ = line.sentence;
            return true;
        }
        return false;
    }

    // Whether the text read so far may hold a ligature or a Kangxi radical: a byte 80, 81, 84
    // or 85 (see holds_mangled_pairs), noted while the lines are read. Most text has none, and
    // is then not read once more to look for them.
    bool may_hold_mangled_pairs() const { return mangled_leads_ != 0; }

private:
    // What the joiner asks of every line. Each question is asked only where the line's first or
    // last bytes leave it open: most lines are answered by them alone.
    void describe(Line& line) const {
        const std::string_view t(s_.data() + line.begin, line.width());
        const unsigned char first = byte_at(t, 0);
        const unsigned char end_byte = byte_at(t, t.size() - 1);
        line.last_length = last_length(line);
        line.sentence = line_shapes::may_end_sentence(t) && line_shapes::ends_sentence(t);
        line.start = line_shapes::may_start_other_than_text(t) ? line_shapes::start_of(t)
                                                               : line_shapes::Start::kText;
        line.furniture = line_shapes::may_be_page_furniture(first, end_byte) &&
                         line_shapes::looks_like_page_furniture(t);
    }

    // Bytes of the line's last character. After an ASCII byte the last byte is a character;
    // a high last byte ends a pair, or is a lead byte alone, by the parity of its run. The run
    // is measured in the whole text, which lets it read whole blocks before the line's start.
    std::uint8_t last_length(const Line& line) const {
        const std::size_t n = line.width();
        const unsigned char end_byte = byte_at(s_, line.end - 1);
        if (end_byte >= 0x80) {
            std::size_t run = 0;
            if (line.end == line_end_ && last_ascii_ != std::string_view::npos) {
                // The line's end was not trimmed: the run follows the last ASCII byte before it.
                run = line.end - (last_ascii_ + 1 >= line.begin ? last_ascii_ + 1 : line.begin);
            } else {
                run = high_run(s_, line.begin, line.end);
            }
            return run % 2 == 1 ? 1 : 2;
        }
        if (n < 2 || byte_at(s_, line.end - 2) < 0x80) return 1;
        const std::string_view t(s_.data() + line.begin, n);
        return static_cast<std::uint8_t>(n - line_shapes::last_character_start(t));
    }

    // The next CR LF from pos. With SSE2, it notes on the way where the last byte below 80
    // before it is, in last_ascii_: pos - 1 where there is none, npos where it is not known.
    // The parity of the run of high bytes at a line's end is then known without reading back.
    std::size_t find_line_end(std::size_t pos) {
        const char* const data = s_.data();
        last_ascii_ = std::string_view::npos;
#if defined(__SSE2__)
        // Thirty-two bytes at a time while as many are left, then sixteen: a mask of the CRs and
        // one of the bytes below 80. (Two blocks a round take fewer rounds, each with a branch
        // on whether the line ends in it, for lines of 30 to 80 bytes.)
        const __m128i cr_bytes = _mm_set1_epi8('\r');
        const auto load = [data](std::size_t at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        };
        const auto bits = [](__m128i x) {
            return static_cast<std::uint32_t>(_mm_movemask_epi8(x)) & 0xFFFF;
        };
        const __m128i x05 = _mm_set1_epi8(0x05);
        const __m128i x85 = _mm_set1_epi8(static_cast<char>(0x85));
        const auto mangled_leads = [&](__m128i v) {
            return _mm_cmpeq_epi8(_mm_or_si128(v, x05), x85);
        };
        std::size_t last_ascii = pos - 1;
        while (pos + 32 <= s_.size()) {
            const __m128i low = load(pos);
            const __m128i high = load(pos + 16);
            const std::uint32_t cr =
                bits(_mm_cmpeq_epi8(low, cr_bytes)) | bits(_mm_cmpeq_epi8(high, cr_bytes)) << 16;
            const std::uint32_t ascii = ~(bits(low) | bits(high) << 16);
            mangled_leads_ |= bits(_mm_or_si128(mangled_leads(low), mangled_leads(high)));
            if (cr != 0) {
                const std::size_t at = line_end_in(pos, cr, ascii, last_ascii);
                if (at != std::string_view::npos) return at;
            }
            if (ascii != 0) last_ascii = highest_byte(pos, ascii);
            pos += 32;
        }
        while (pos + 16 <= s_.size()) {
            const __m128i v = load(pos);
            const std::uint32_t cr = bits(_mm_cmpeq_epi8(v, cr_bytes));
            const std::uint32_t ascii = ~bits(v) & 0xFFFF;
            mangled_leads_ |= bits(mangled_leads(v));
            if (cr != 0) {
                const std::size_t at = line_end_in(pos, cr, ascii, last_ascii);
                if (at != std::string_view::npos) return at;
            }
            if (ascii != 0) last_ascii = highest_byte(pos, ascii);
            pos += 16;
        }
        // The last bytes, fewer than sixteen.
        for (std::size_t i = pos; i < s_.size(); ++i) {
            mangled_leads_ |= (byte_at(s_, i) | 0x05) == 0x85 ? 1 : 0;
        }
#else
        mangled_leads_ = 1;
#endif
        while (pos < s_.size()) {
            const void* cr = std::memchr(data + pos, '\r', s_.size() - pos);
            if (cr == nullptr) break;
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
            if (at + 1 < s_.size() && data[at + 1] == '\n') return at;
            pos = at + 1;
        }
        return std::string_view::npos;
    }

    // The first CR LF among the CRs of the block at pos (bit i for byte pos + i), or npos; with
    // the last byte below 80 before it in last_ascii_, from the block's mask of those bytes or
    // else the last one before the block.
    std::size_t line_end_in(std::size_t pos, std::uint32_t cr, std::uint32_t ascii,
                            std::size_t last_ascii) {
        for (; cr != 0; cr &= cr - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(cr));
            const std::size_t at = pos + i;
            if (at + 1 < s_.size() && s_[at + 1] == '\n') {
                const std::uint32_t before = ascii & ((std::uint32_t{1} << i) - 1);
                last_ascii_ = before == 0 ? last_ascii : highest_byte(pos, before);
                return at;
            }
        }
        return std::string_view::npos;
    }

    // [begin, end) without the spaces at both ends; false where nothing is left.
    bool trim(std::size_t begin, std::size_t end, Line& line, bool& indented) const {
        std::size_t indent = 0;
        while (begin < end) {
            if (byte_at(s_, begin) == gbk::kSpace) {
                begin += 1;
                indent += 1;
            } else if (begin + 1 < end && byte_at(s_, begin) == gbk::kIdeographicSpaceByte &&
                       byte_at(s_, begin + 1) == gbk::kIdeographicSpaceByte) {
                begin += 2;
                indent += 2;
            } else {
                break;
            }
        }
        while (end > begin) {
            const unsigned char last = byte_at(s_, end - 1);
            if (last == gbk::kSpace) {
                if (high_run(s_, begin, end - 1) % 2 == 1) break;  // a character's second byte
                end -= 1;
                continue;
            }
            if (last != gbk::kIdeographicSpaceByte) break;
            std::size_t run = high_run(s_, begin, end);
            if (run % 2 == 1) break;  // a lone lead byte
            while (run >= 2 && byte_at(s_, end - 1) == gbk::kIdeographicSpaceByte &&
                   byte_at(s_, end - 2) == gbk::kIdeographicSpaceByte) {
                end -= 2;
                run -= 2;
            }
            if (run != 0) break;
        }
        if (begin == end) return false;
        line.begin = begin;
        line.end = end;
        indented = indent >= 2;
        return true;
    }

    // Soft hyphens and nothing else but spaces between them (a soft hyphen at a line's end
    // goes, and so do spaces before it).
    bool only_soft_hyphens(const Line& line) const {
        std::string_view t = s_.substr(line.begin, line.width());
        while (t.substr(0, kSoftHyphen.size()) == kSoftHyphen) {
            t.remove_prefix(kSoftHyphen.size());
            while (!t.empty() && gbk::is_space_at(t, 0)) t.remove_prefix(t[0] == ' ' ? 1 : 2);
        }
        return t.empty();
    }

    static bool may_be_space(unsigned char b) {
        return b == gbk::kSpace || b == gbk::kIdeographicSpaceByte;
    }

    // Where the highest byte of a mask of the 16 bytes at pos is.
    static std::size_t highest_byte(std::size_t pos, std::uint32_t mask) {
        return pos + 31 - static_cast<std::size_t>(std::countl_zero(mask));
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    bool done_ = false;
    // Where the last line read ended before its CR LF (npos: at the text's end), and the last
    // byte below 80 before that (see find_line_end).
    std::size_t line_end_ = 0;
    std::size_t last_ascii_ = std::string_view::npos;
    bool last_sentence_ = false;  // the last line read ends a sentence
    std::uint32_t mangled_leads_ = 0;  // bytes 80, 81, 84 or 85 seen (see may_hold_mangled_pairs)
};

// The few lines the joiner looks at together, oldest first: a view of the lines read.
class LineWindow {
public:
    LineWindow() = default;
    LineWindow(Line* first, std::size_t size) : first_(first), size_(size) {}
    std::size_t size() const { return size_; }
    Line& operator[](std::size_t i) { return first_[i]; }
    const Line& operator[](std::size_t i) const { return first_[i]; }

private:
    Line* first_ = nullptr;
    std::size_t size_ = 0;
};

// Continuation lines wider than this are counted as this wide: nothing wraps so wide.
constexpr std::size_t kWidestCounted = 1024;

class Passage {
public:
    Passage(std::string_view source, bool remove_spaces)
        : s_(source), remove_spaces_(remove_spaces) {}

    Text join() {
        read_habit();
        read_widths_and_hyphens();
        if (may_hold_mangled_pairs_ && may_make_ordinary_) {
            // Joined with its ligatures and Kangxi radicals made ordinary, where it has any.
            const std::string ordinary = ordinary_characters(s_);
            if (!ordinary.empty()) return join_instead(ordinary, may_stitch_, false);
        }
        if (cut_sequences_ && may_stitch_) {
            // Joined as if the line ends inside them were not there: then every decision reads
            // them as the characters they are, as joining the result again does. (Two halves
            // of a ligature make a whole one there, which that join makes ordinary.)
            return join_instead(stitched_sequences(), false, true);
        }
        find_word_evidence();
        OutputBuffer out(s_.size() + s_.size() / 8 + 16);
        bool have_last = false;
        bool gap = false;  // since the last written line
        for (;;) {
            if (have_last && !gap) put_running_text(out);
            // The lines not written yet; window_[1] is looked at as page furniture before
            // window_[0] is written, with the lines after it as far as a page turn reaches.
            fill_window();
            if (at_ == lines_.size()) break;
            window_ = LineWindow(&lines_[at_], std::min(kWindow, lines_.size() - at_));
            if (window_.size() >= 2 && may_be_dropped(window_[1])) drop_page_furniture();
            const Line current = lines_[at_++];
            gap = gap || current.gap_before;
            page_turned_ = page_turned_ || current.dropped;
            if (!current.dropped) {
                const std::size_t joint_at = out.size();
                if (have_last) {
                    if (!gap && plain_joint(last_, current)) {
                        put_plain_joint(out, last_, current);
                    } else {
                        put_joint(out, last_, current, gap);
                    }
                }
                if (current.width() == 1 && gbk::is_lead(byte_at(s_, current.begin))) {
                    // A joint that took a soft hyphen away ends before joint_at.
                    lone_lead_lines_.push_back({std::min(joint_at, out.size()), out.size()});
                } else {
                    lone_lead_lines_.clear();
                }
                put_line(out, current);
                last_ = current;
                have_last = true;
                gap = false;
                page_turned_ = false;
            }
            previous_ = current;
            have_previous_ = true;
        }
        put_end(out);
        return std::move(out).take();
    }

private:
    // The join of a text made of this passage's (its ligatures made ordinary, or its cut
    // sequences stitched), in its place; what was done to it is not done again.
    Text join_instead(const std::string& text, bool may_stitch, bool may_make_ordinary) {
        std::vector<Line>().swap(lines_);  // the lines of this reading are not needed again
        Passage whole(text, remove_spaces_);
        whole.may_stitch_ = may_stitch;
        whole.may_make_ordinary_ = may_make_ordinary;
        return whole.join();
    }

    // What goes at the end of the result, so that joining it again finds the same end. A soft
    // hyphen that ends the text ends a line, and goes. A lone lead byte that a line end
    // followed is a character of its own only while a line end follows it; at the end of the
    // result it is an incomplete character, and goes, and with a line that was nothing else
    // goes the joint before it. The spaces before either end the last line then, and go too.
    void put_end(OutputBuffer& out) {
        for (;;) {
            if (ends_in_soft_hyphen(out)) {
                drop_soft_hyphen(out, 0);
            } else if (high_run(out, 0, out.size()) % 2 == 1) {
                out.pop_back();
                if (!lone_lead_lines_.empty() && lone_lead_lines_.back().line_at == out.size()) {
                    out.resize(lone_lead_lines_.back().joint_at);
                    lone_lead_lines_.pop_back();
                } else {
                    trim_end(out);
                }
            } else {
                return;
            }
        }
    }

    // Whether out ends in a soft hyphen after `from`, a character boundary.
    static bool ends_in_soft_hyphen(std::string_view out, std::size_t from = 0) {
        return out.size() >= from + kSoftHyphen.size() &&
               out.substr(out.size() - kSoftHyphen.size()) == kSoftHyphen &&
               high_run(out, from, out.size() - kSoftHyphen.size()) % 2 == 0;
    }

    // Lines looked at together: one that may be page furniture, three running heads after it
    // and the line of text after those, and the line before it.
    static constexpr std::size_t kWindow = 6;

    // Writes the lines from at_ on for as long as each is running text after the last written
    // line (a plain joint, no gap) and the line after it may not be page furniture: what the
    // loop in join does for such lines, without its window. Most lines of prose go here.
    void put_running_text(OutputBuffer& out) {
        // The line after each, and with the rest of the text still to read, a whole window.
        const std::size_t ahead = rest_unread_ ? kWindow : 2;
        if (lines_.size() - at_ < ahead) return;
        const std::size_t end = lines_.size() - ahead + 1;
        // Locals, which writing the result (to memory that may be anything's) does not make
        // the compiler read again.
        const Line* const lines = lines_.data();
        std::size_t at = at_;
        const Line* last = &last_;
        for (; at < end; ++at) {
            const Line& current = lines[at];
            prefetch_ahead(s_, current.end);
            if (current.gap_before || current.dropped || may_be_dropped(lines[at + 1]) ||
                !plain_joint(*last, current)) {
                break;
            }
            put_plain_joint(out, *last, current);
            put_line(out, current);
            last = &current;
        }
        at_ = at;
        if (last == &last_) return;
        last_ = *last;
        previous_ = *last;
        page_turned_ = false;
        lone_lead_lines_.clear();  // a plain joint is followed by no lone lead byte
    }

    std::string_view text(const Line& line) const {
        return s_.substr(line.begin, line.width());
    }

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

    // Where the passage writes Chinese and Latin side by side inside its lines, with a space
    // between them or without.
    void read_habit() {
        const std::size_t end = std::min(s_.size(), kHabitSample);
        std::size_t spaced = 0;
        std::size_t unspaced = 0;
        JoinClass before = JoinClass::kPunctuation;  // of the last character that was no space
        bool space = false;
        bool last_was_latin = false;
        for (std::size_t pos = 0; pos < end;) {
            if (byte_at(s_, pos) == gbk::kCr || byte_at(s_, pos) == gbk::kLf) {
                before = JoinClass::kPunctuation;
                space = false;
                ++pos;
                continue;
            }
            const std::size_t length = character_length(s_, pos, end);
            if (gbk::is_space_at(s_, pos)) {
                space = true;
                pos += length;
                continue;
            }
            const std::string_view c = s_.substr(pos, length);
            const JoinClass now = join_class(c);
            const bool latin = length == 1 && gbk::is_ascii_alnum(byte_at(s_, pos));
            const bool wide_latin = (before == JoinClass::kWide && latin) ||
                                    (before == JoinClass::kOther && last_was_latin &&
                                     now == JoinClass::kWide);
            if (wide_latin) ++(space ? spaced : unspaced);
            before = now;
            last_was_latin = latin;
            space = false;
            pos += length;
            // Between two-byte characters that are no spaces, nothing is counted: runs of them
            // go by four at a time, and only the last one's class is kept.
            while (length == 2 && pos + 8 <= end && wide_block(s_, pos)) {
                before = join_class(s_.substr(pos + 6, 2));
                pos += 8;
            }
        }
        space_between_wide_and_latin_ = spaced >= unspaced;
    }

    // A continuation line: one with a line of the same paragraph after it that does not end a
    // sentence. Their widths give the width of the passage's full lines. The hyphens at line ends
    // that the passage's words may decide are gathered on the way.
    void read_widths_and_hyphens() {
        std::vector<std::size_t> counts(kWidestCounted + 1, 0);  // by width
        std::size_t continuation_lines = 0;
        std::size_t widest = 0;
        std::size_t lines_read = 0;
        LineReader reader(s_);
        Line line;
        Line before;
        bool have_before = false;
        lines_.reserve(std::min(capacity_, s_.size() / 40 + 16));
        while (reader.next(line)) {
            keep(line, reader);
            ++lines_read;
            if (line.furniture && heads_in_question_.size() < kMostHeadsInQuestion) {
                note_head_in_question(text(line));
            }
            widest = std::max(widest, line.width());
            if (have_before && !line.gap_before) {
                cut_sequences_ = cut_sequences_ || cuts_sequence(before, line);
                // A line before a list item or heading ends its own item, not a wrapped line.
                if (!before.sentence && !starts_item(line)) {
                    ++counts[std::min(before.width(), kWidestCounted)];
                    ++continuation_lines;
                }
                if (may_end_in_hyphen(before)) {
                    const HyphenParts p = hyphen_parts(before, line);
                    if (word_question(p)) {
                        wanted_.push_back(joined_hash(p.left, p.right));
                        wanted_.push_back(hyphenated_hash(p.left, p.right));
                    }
                }
            }
            before = line;
            have_before = true;
        }
        std::sort(heads_in_question_.begin(), heads_in_question_.end());
        // In a passage of a few lines, what they tell of the full width is seldom more than
        // their widest.
        text_width_ = continuation_lines >= kLinesThatTellTheWidth ? 0 : widest * 8 / 10;
        may_hold_mangled_pairs_ = reader.may_hold_mangled_pairs();
        // Two or three lines say little of how wide a full line is; a sentence's end there ends
        // a paragraph of a line or two far more often than it falls right at the margin.
        too_short_to_tell_ = lines_read <= 3;
        if (continuation_lines < 2) {
            full_ = widest;
            short_below_ = widest > 3 ? widest - std::max<std::size_t>(3, widest / 10) : 0;
            return;
        }
        // The width at a rank, counting from the narrowest line of at least from columns.
        const auto width_at = [&](std::size_t rank, std::size_t from) {
            for (std::size_t w = from; w <= kWidestCounted; ++w) {
                if (rank < counts[w]) return w;
                rank -= counts[w];
            }
            return kWidestCounted;
        };
        full_ = width_at(continuation_lines / 2, 0);
        // Full lines of justified text vary a little in how many characters they hold: a line
        // is short when it is shorter than nearly all of the continuation lines. Headings and
        // the like, far narrower, are left out of that count.
        const std::size_t narrowest_full = (full_ * 7 + 9) / 10;
        std::size_t full_lines = 0;
        for (std::size_t w = narrowest_full; w <= kWidestCounted; ++w) full_lines += counts[w];
        std::size_t low = full_ - std::min(full_, std::max<std::size_t>(3, full_ / 10));
        if (full_lines >= 8) {
            low = std::min(width_at(full_lines / 10, narrowest_full),
                           full_ - std::min<std::size_t>(full_, 2));
        }
        short_below_ = low > 1 ? low - 1 : 0;
        // A line that ends a sentence may end its paragraph closer to the margin (see
        // ends_before_the_margin).
        const std::size_t near_margin =
            full_ - std::min(full_, std::max<std::size_t>(2, full_ * 3 / 100));
        sentence_short_below_ = std::max(short_below_, near_margin);
    }

    // Keeps the line for the decisions while the records take no more bytes than the text; past
    // that (a text of very short lines), the decisions read the rest again, a window at a time,
    // from where the records stop.
    void keep(const Line& line, const LineReader& reader) {
        if (lines_.size() < capacity_) {
            lines_.push_back(line);
            if (lines_.size() == capacity_) rest_ = reader;
        } else {
            rest_unread_ = true;
        }
    }

    // The window's lines, at lines_[at_] on: read again where the first pass did not keep them.
    void fill_window() {
        if (!rest_unread_ || lines_.size() - at_ >= kWindow) return;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(at_));
        at_ = 0;
        Line line;
        while (lines_.size() < capacity_) {
            if (!rest_.next(line)) {
                rest_unread_ = false;
                return;
            }
            lines_.push_back(line);
        }
    }

    // Whether the line starts a list item or a heading, for the widths: lines that start with an
    // ideograph ("第三章", "一、") are too few to move them.
    bool starts_item(const Line& line) const {
        return line.start != line_shapes::Start::kText && byte_at(s_, line.begin) < 0xB0;
    }

    // Lines narrower than this are not told apart by their widths: nothing laid out in pages
    // wraps so narrow, and a few words typed on lines of their own say nothing of paragraphs.
    static constexpr std::size_t kNarrowestFullLine = 16;

    bool is_short(const Line& line) const {
        return full_ >= kNarrowestFullLine && line.width() < short_below_;
    }

    // Only page furniture, or a line that ends in a page number, is ever dropped: most lines are
    // ruled out before the lines around them are looked at.
    bool may_be_dropped(const Line& line) const {
        const unsigned char end = byte_at(s_, line.end - 1);
        return !line.gap_before && (line.furniture || (end >= '0' && end <= '9'));
    }

    // A running head is narrower than the lines of text, except where it spans the columns of
    // a page set in two; then it has the words of a book's whole title.
    static constexpr std::size_t kWordsOfAWideHead = 6;
    // Fewer continuation lines than this tell little of the full width (see text_width_).
    static constexpr std::size_t kLinesThatTellTheWidth = 6;
    // Lines that may be running heads only if they come back are kept this many at most (a
    // text of nothing else would keep one a line); past them, such lines stay.
    static constexpr std::size_t kMostHeadsInQuestion = std::size_t{1} << 16;

    // A head as wide as the lines, with the words of a book's whole title, where a page set in
    // two columns turns: in the middle of a sentence that goes on in lower case, or after a
    // sentence's end.
    bool spans_the_columns(std::string_view head, const Line& before, const Line& next) const {
        return words_in(line_shapes::head_words(head)) >= kWordsOfAWideHead &&
               (runs_on_across(before, next) || before.sentence);
    }

    // Clearly narrower than the passage's lines.
    bool is_narrow(const Line& line) const {
        return line.width() * 10 <= std::max(full_, text_width_) * 7;
    }

    // Whether the next line's first word would have fitted after the line, as wide as the lines
    // around it are: a line of a sentence is cut short only before a word too long for the rest
    // of it. Counted in columns, as a page sets them (a Cyrillic letter takes one, a Chinese
    // character two). A word is what runs to the first space or Chinese character, where a
    // line may break too (marks and quotes stay with the word they stand by); before an
    // ideograph, three of them, as in ends_before_the_margin.
    bool room_to_spare(const Line& before, const Line& line, const Line& next) const {
        const std::string_view n = text(next);
        std::size_t word = 0;
        while (word < n.size() && byte_at(n, word) != ' ') {
            const std::size_t length = character_length(n, word, n.size());
            if (join_class(n.substr(word, length)) == JoinClass::kWide) break;
            word += length;
        }
        const std::size_t word_columns =
            word == 0 && starts_with_ideograph(n) ? 6 : columns(n.substr(0, word));
        const std::size_t width = std::max(columns(text(before)), columns(n));
        return columns(text(line)) + 1 + word_columns <= width;
    }

    // Columns of a text: two for a Chinese character, one for any other.
    static std::size_t columns(std::string_view t) {
        std::size_t count = 0;
        for (std::size_t pos = 0; pos < t.size();) {
            const std::size_t length = character_length(t, pos, t.size());
            count += join_class(t.substr(pos, length)) == JoinClass::kWide ? 2 : 1;
            pos += length;
        }
        return count;
    }

    // A line shaped as a running head with its page number that does not read as one: its
    // words, the side its number is on, and the number.
    struct HeadInQuestion {
        std::string_view words;
        bool number_first = false;
        std::uint32_t number = 0;

        auto operator<=>(const HeadInQuestion&) const = default;
    };

    void note_head_in_question(std::string_view line) {
        if (line_shapes::is_page_number_only(line) || line_shapes::reads_as_running_head(line)) {
            return;
        }
        if (const std::optional<HeadInQuestion> head = numbered_head(line)) {
            heads_in_question_.push_back(*head);
        }
    }

    // The line's words and its page number: the digits before the words, or the first after
    // them ("12 / 233").
    static std::optional<HeadInQuestion> numbered_head(std::string_view line) {
        const std::string_view words = line_shapes::head_words(line);
        if (words.empty()) return std::nullopt;
        HeadInQuestion head{words, words.data() != line.data(), 0};
        const auto digit = [&line](std::size_t at) {
            return byte_at(line, at) >= '0' && byte_at(line, at) <= '9';
        };
        std::size_t at = head.number_first
                             ? 0
                             : static_cast<std::size_t>(words.data() - line.data()) + words.size();
        while (at < line.size() && !digit(at)) ++at;
        for (; at < line.size() && digit(at); ++at) {
            head.number = head.number * 10 + (byte_at(line, at) - '0');
        }
        return head;
    }

    // Whether the line's words stand with a page number on the same side on another line of
    // the passage, numbered as a page or two before or after it.
    bool comes_back(std::string_view line) const {
        const std::optional<HeadInQuestion> head = numbered_head(line);
        if (!head) return false;
        for (const std::uint32_t pages : {1u, 2u}) {
            for (const std::uint32_t number : {head->number + pages, head->number - pages}) {
                HeadInQuestion other = *head;
                other.number = number;
                if (std::binary_search(heads_in_question_.begin(), heads_in_question_.end(),
                                       other)) {
                    return true;
                }
            }
        }
        return false;
    }

    // A line of the passage's text is worth more than the few characters of a page number left
    // in it: a line goes only where it surely is page furniture, by evidence beyond its shape.
    // - A page number alone on its line, unless the next line's first word would not have
    //   fitted after it (a number of a sentence is left alone on its line only so), or running
    //   heads in capitals follow it.
    // - A line that reads as a running head with its page number (a title, not a piece of a
    //   sentence: see line_shapes::reads_as_running_head), not a list item or a numbered
    //   heading, that is clearly narrower than the lines around it and not for want of room;
    //   or as wide as they are, with the words of a book's title, where a page set in two
    //   columns turns.
    // - Any other line with a page number at one end where it comes back as a running head
    //   does: the same words, the number on the same side, on another line of the passage
    //   numbered as a page or two before or after it.
    bool surely_page_furniture(const Line& before, const Line& line, const Line& next,
                               bool heads_follow = false) const {
        const std::string_view t = text(line);
        if (line_shapes::is_page_number_only(t)) {
            return heads_follow || room_to_spare(before, line, next);
        }
        if (line.start != line_shapes::Start::kText) return false;  // a list item or heading
        if (line_shapes::reads_as_running_head(t)) {
            return (is_narrow(line) && room_to_spare(before, line, next)) ||
                   spans_the_columns(t, before, next);
        }
        return comes_back(t);
    }

    // Page turns, looked at for window_[1]: a page number or running head between two lines
    // of running text goes, and the running heads in capitals right after it; in a run of
    // numbers (a list of them) they all stay. A running head on a line of its own before a
    // page number goes too, where the sentence plainly runs on across it.
    void drop_page_furniture() {
        const std::size_t i = 1;
        Line& here = window_[i];
        if (here.gap_before) return;
        if (head_with_page_number(i)) {
            here.dropped = true;
            return;
        }
        if (!here.furniture || window_[i - 1].furniture) return;
        std::size_t next = i + 1;
        // A book's running heads after its page number start with the chapter's, which names
        // it ("CHAPTER 7. TIPS"); a line in capitals that follows no such head is the text's.
        std::string_view chapter;
        if (next < window_.size() && !window_[next].gap_before) {
            chapter = line_shapes::chapter_of_running_head(text(window_[next]));
        }
        while (!chapter.empty() && next < window_.size() && next - i <= 3 &&
               !window_[next].gap_before && line_shapes::is_running_head(text(window_[next]))) {
            ++next;
        }
        // A book's running head names its chapter, and then the section the page is in, whose
        // title need not be in capitals ("CHAPTER 7. TIPS" + "7.21. 除错"). Where nothing
        // follows them, the last line numbered as a section is the text's own heading.
        const bool at_end = !rest_unread_ && at_ + window_.size() == lines_.size();
        if (!chapter.empty() && next + 1 < window_.size() && !window_[next].gap_before &&
            line_shapes::is_section_of(text(window_[next]), chapter)) {
            ++next;
        } else if (!chapter.empty() && next == window_.size() && at_end && next - i >= 3 &&
                   line_shapes::is_section_of(text(window_[next - 1]), chapter)) {
            --next;
        }
        if (next == window_.size()) return;
        const Line& after = window_[next];
        if (after.gap_before || after.furniture) return;
        const bool head_before = head_before_page_number(after);
        const Line& before = head_before ? previous_ : window_[i - 1];
        if (!surely_page_furniture(before, here, after, next > i + 1)) return;
        // Around a book's running head, short lines too: no list has its number and head.
        if (chapter.empty() && std::max(before.width(), after.width()) * 2 < full_ &&
            !title_between_paragraphs(head_before ? window_[0] : here, before, after)) {
            return;
        }
        for (std::size_t j = head_before ? i - 1 : i; j < next; ++j) window_[j].dropped = true;
    }

    // Whether the text runs on across the lines between before and after: before is a full line
    // that ends no sentence, and after goes on with a lower-case word.
    bool runs_on_across(const Line& before, const Line& after) const {
        if (after.gap_before || before.sentence || before.width() * 10 < full_ * 8) return false;
        // A line of Chinese that ends in no punctuation goes on with the next line of Chinese.
        const unsigned char first = byte_at(s_, after.begin);
        const bool chinese_goes_on = first >= 0x80 && before.last_length == 2 &&
                                     byte_at(s_, before.last()) >= 0xB0 &&
                                     after.start == line_shapes::Start::kText;
        return is_lower(first) || first == '/' || chinese_goes_on;  // "/etc/inittab)."
    }

    // A short line of words that ends in a page number, where the text runs on across it.
    bool head_with_page_number(std::size_t i) const {
        const Line& head = window_[i];
        if (i + 1 >= window_.size() || head.width() > 60 || head.width() * 10 > full_ * 7) {
            return false;
        }
        if (!line_shapes::ends_with_page_number(text(head)) ||
            !surely_page_furniture(window_[i - 1], head, window_[i + 1])) {
            return false;
        }
        return runs_on_across(window_[i - 1], window_[i + 1]);
    }

    // Whether the line before the page number window_[1] is a running head: a short line that
    // ends no sentence, between running text that does not end a sentence and text that goes
    // on with a lower-case word, or between a sentence's end and a new paragraph (a heading
    // of the text is not followed by a lone number).
    bool head_before_page_number(const Line& after) const {
        const Line& number = window_[1];
        const Line& head = window_[0];
        if (!have_previous_ || head.gap_before) return false;
        if (!line_shapes::is_page_number_only(text(number))) return false;
        if (previous_.furniture || previous_.dropped) return false;
        if (head.width() > 80) return false;
        // In a passage of a few lines, a page's title may be as wide as its lines are counted.
        if (head.width() >= full_ && !title_between_paragraphs(head, previous_, after)) {
            return false;
        }
        const unsigned char end = byte_at(s_, head.end - 1);
        if (head.sentence || end == ',' || end == '-') return false;
        if (head.start != line_shapes::Start::kText) return false;  // a list item or heading
        if (line_shapes::reads_as_running_text(text(head))) return false;
        if (runs_on_across(previous_, after)) return true;
        if (!starts_after_sentence(after)) return false;
        // After a list item, the head must look like a title, not like the item's last line.
        return previous_.sentence ||
               (previous_.start != line_shapes::Start::kText && looks_like_title(head));
    }

    // A page's title, with its number or before it, between a sentence's end and a line that
    // starts as paragraphs start: page furniture even where the lines around it are short (the
    // last line of a paragraph, a heading), as no list has such a line among its items. A title
    // of one word with a number ("Chapter 9") may be a heading of the text, and stays.
    bool title_between_paragraphs(const Line& head, const Line& before, const Line& after) const {
        if (!before.sentence || !starts_after_sentence(after) || !looks_like_title(head)) {
            return false;
        }
        const unsigned char end = byte_at(s_, head.end - 1);
        return words_in(text(head)) >= (end >= '0' && end <= '9' ? 3 : 2);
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
        if (!is_upper(first) && first < 0xB0) return false;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const unsigned char b = byte_at(s_, i);
            if (b >= 0x80) {
                if (b >= 0xA1 && b <= 0xA3) return false;  // Chinese punctuation
                ++i;
            } else if (b == ',' || b == ';' || b == '(' || b == ')' || b == ':' || b == '.') {
                return false;
            }
        }
        return true;
    }

    // The letters before a hyphen at the end of a line, and after it at the start of the next.
    struct HyphenParts {
        std::string_view left;
        std::string_view right;
        std::size_t hyphen_bytes = 0;  // 0: the line does not end in a hyphen after a letter
        // The letters are all of the word's piece on their side: no letter of another script
        // stands right before left or right after right.
        bool whole = false;
        bool in_name = false;  // right after "/", "#", ".", "_", "=", ":" or "~"
    };

    // Whether the line's last byte may end a hyphen ("-", or A9 5C): most lines are ruled out
    // by it before their hyphen parts are looked for.
    bool may_end_in_hyphen(const Line& line) const {
        const unsigned char end_byte = byte_at(s_, line.end - 1);
        return end_byte == '-' || end_byte == 0x5C;
    }

    HyphenParts hyphen_parts(const Line& line, const Line& next) const {
        HyphenParts parts;
        if (!may_end_in_hyphen(line)) return parts;
        const std::string_view t = text(line);
        std::size_t hyphen = 0;
        if (ends_with(line, "-")) {
            hyphen = 1;
        } else if (ends_with(line, kUnicodeHyphen)) {
            hyphen = 2;
        } else {
            return parts;
        }
        std::size_t from = t.size() - hyphen;
        while (from > 0 && is_letter(byte_at(t, from - 1))) --from;
        // A letter that is the second byte of a two-byte character is no letter.
        if (from > 0 && high_run(t, 0, from) % 2 == 1) ++from;
        if (from == t.size() - hyphen) return parts;
        parts.left = t.substr(from, t.size() - hyphen - from);
        parts.hyphen_bytes = hyphen;
        const std::string_view n = text(next);
        std::size_t to = 0;
        while (to < n.size() && is_letter(byte_at(n, to))) ++to;
        parts.right = n.substr(0, to);
        // A digit right before the letters may end a four-byte letter ("K\x81\x30\x8A\x31mp-").
        const unsigned char before = from == 0 ? ' ' : byte_at(t, from - 1);
        parts.whole = before < 0x80 && !gbk::is_ascii_alnum(before) &&
                      (to == n.size() || byte_at(n, to) < 0x80);
        parts.in_name = std::string_view("/#._=:~").find(static_cast<char>(before)) !=
                        std::string_view::npos;
        return parts;
    }

    static std::uint32_t hyphenated_hash(std::string_view left, std::string_view right) {
        std::string word;
        word.reserve(left.size() + right.size() + 1);
        word.append(left).append("-").append(right);
        return english_words::hash(word);
    }

    static std::uint32_t joined_hash(std::string_view left, std::string_view right) {
        std::string word;
        word.reserve(left.size() + right.size());
        word.append(left).append(right);
        return english_words::hash(word);
    }

    // Whether a hyphen between these letters is one the passage's words or the word table can
    // decide; the structural cases (a capital after it, one letter before it) keep it anyway.
    static bool word_question(const HyphenParts& p) {
        if (p.hyphen_bytes == 0 || p.left.size() < 2 || p.right.empty()) return false;
        // A word in capitals ("PACK-" + "AGE") is decided as the same word in lower case.
        if (all_capitals(p.left) && all_capitals(p.right)) return true;
        if (!is_lower(byte_at(p.right, 0))) return false;
        for (std::size_t i = 1; i < p.left.size(); ++i) {
            if (is_upper(byte_at(p.left, i))) return false;
        }
        return true;
    }

    static bool holds_vowel(std::string_view letters) {
        return letters.find_first_of("aeiouyAEIOUY") != std::string_view::npos;
    }

    static bool all_capitals(std::string_view letters) {
        return std::all_of(letters.begin(), letters.end(),
                           [](char c) { return is_upper(static_cast<unsigned char>(c)); });
    }

    // The passage's own words: for each hyphen in question, whether the passage writes the word
    // elsewhere joined, or with its hyphen inside a line.
    void find_word_evidence() {
        std::vector<std::uint32_t>& wanted = wanted_;
        if (wanted.empty()) return;
        std::sort(wanted.begin(), wanted.end());
        const auto is_wanted = [&](std::uint32_t h) {
            return std::binary_search(wanted.begin(), wanted.end(), h);
        };
        // Words of ASCII letters, and two such words with a "-" between them.
        const std::size_t size = s_.size();
        std::size_t pos = 0;
        while (pos < size) {
            if (!is_letter(byte_at(s_, pos))) {
                pos += byte_at(s_, pos) >= 0x80 ? 2 : 1;
                continue;
            }
            std::size_t end = pos;
            while (end < size && is_letter(byte_at(s_, end))) ++end;
            const std::string_view word = s_.substr(pos, end - pos);
            const std::uint32_t h = english_words::hash(word);
            if (is_wanted(h)) seen_.push_back(h);
            if (end + 1 < size && byte_at(s_, end) == '-' && is_letter(byte_at(s_, end + 1))) {
                std::size_t end2 = end + 1;
                while (end2 < size && is_letter(byte_at(s_, end2))) ++end2;
                const std::uint32_t h2 = hyphenated_hash(word, s_.substr(end + 1, end2 - end - 1));
                if (is_wanted(h2)) seen_.push_back(h2);
            }
            pos = end;
        }
        std::sort(seen_.begin(), seen_.end());
    }

    bool seen(std::uint32_t h) const { return std::binary_search(seen_.begin(), seen_.end(), h); }

    // Whether the hyphen at the end of a line goes: when the word is written without it, and
    // not with it, as far as the passage or else the word table tells. In doubt it stays: a
    // reader can take out a hyphen that should not be there, but not put back a lost one.
    bool hyphen_goes(const HyphenParts& p) const {
        if (!word_question(p)) return false;
        if (seen(hyphenated_hash(p.left, p.right))) return false;
        if (seen(joined_hash(p.left, p.right))) return true;
        // Hyphenation leaves a vowel on either side of the break: letters without one are a
        // word of their own, a name or an abbreviation ("dpkg-" + "source", "VVV-" + "RRR").
        if (p.whole && (!holds_vowel(p.left) || !holds_vowel(p.right))) return false;
        // Prefixes that English writes with a hyphen before a whole word.
        // Not "ex": "ex-" + "ample", "ex-" + "plains" are far more often cut words than
        // "ex-wife", which the word table keeps anyway, as "exwife" is no word.
        static constexpr std::string_view kHyphenPrefixes[] = {
            "non", "self", "well", "ill", "half", "all", "cross", "quasi"};
        std::string left_lower(p.left);
        for (char& c : left_lower) c = static_cast<char>(c | 0x20);  // letters only
        for (std::string_view prefix : kHyphenPrefixes) {
            if (left_lower == prefix) return false;
        }
        std::string joined = left_lower;
        joined.append(p.right);
        if (english_words::contains(joined) || english_words::is_technical_word(joined)) {
            return true;
        }
        // What follows the hyphen is no word of its own: a word cut where it was hyphenated
        // (also in languages the table does not have: "tech-" + "nische"), unless a whole word
        // of some length stands before it, joined to a name ("linux-" + "libc", "upstream-" +
        // "vcs"). A word's last syllable may be a short word too ("listmas-" + "ter",
        // "Verzweigun-" + "gen") after letters that are none, but not in a URL or a path.
        const bool left_is_word = english_words::contains(p.left);
        if (english_words::contains(p.right) &&
            (p.in_name || p.right.size() > 3 || p.left.size() < 5 || left_is_word)) {
            return false;
        }
        return p.left.size() < 5 || !left_is_word;
    }

    bool ends_paragraph(const Line& line, const Line& next) const {
        const std::string_view t = text(line);
        const std::string_view n = text(next);
        const line_shapes::Start next_start = next.start;
        if (next_start == line_shapes::Start::kBullet) return true;
        // Only punctuation in rows A1-A3 starts inside a sentence: one byte rules out most lines.
        // A closing quote right before a capital after a sentence's end opens a quote, as some
        // copies write them ("... debhello-1.1.tar.gz." + "”Installing Python Modules”").
        const unsigned char next_first = byte_at(n, 0);
        const bool sentence = line.sentence;
        const bool opens_quote = sentence && n.size() > 2 && starts_with_closing_quote(next) &&
                                 is_upper(byte_at(n, 2));
        if (next_first >= 0xA1 && next_first <= 0xA3 && line_shapes::starts_inside_sentence(n) &&
            !opens_quote) {
            return false;
        }
        // A sentence in one alphabet and a line in another: a translation's paragraph next to
        // one left in the original ("... лицензии." + "This option affects ...").
        if (sentence && changes_alphabet(t, n)) return true;
        // A path with a colon on a line of its own after a sentence is a term that its
        // description follows.
        if ((sentence && line_shapes::is_path_term(n)) ||
            (paragraph_started_ && line_shapes::is_path_term(t))) {
            return true;
        }
        const bool is_short_line = is_short(line);
        // A list item or heading after a sentence, a short line, or another item; a short
        // heading at the top of a page after anything.
        if (next_start != line_shapes::Start::kText &&
            (sentence || is_short_line || line.start != line_shapes::Start::kText ||
             (page_turned_ && next_start == line_shapes::Start::kHeading && is_short(next)))) {
            return true;
        }
        // A lower-case word after a line that ends in ASCII: an English sentence goes on. After
        // Chinese, or before it, a paragraph may start with a lower-case name ("testing 中的软件
        // 包"), unless a quote is still open ("“Architecture:" + "all”的情况").
        const bool goes_on = is_lower(byte_at(n, 0)) && ends_in_ascii_word(line) &&
                             (!starts_in_chinese(n) || ends_inside_quotes(t));
        // A short heading ends its line even before a lower-case word: "3.2. mc" + "mc is...".
        if (line.start == line_shapes::Start::kHeading && (!goes_on || is_short_line)) {
            return true;
        }
        if (line.start == line_shapes::Start::kOptions) return true;
        // A sentence that ends a page, and a next page that starts the way paragraphs start: the
        // width of a page's last line says little, as a page may cut a paragraph anywhere, and
        // a paragraph break kept where none was costs the reader less than two run together.
        // After a full stop of Chinese, a lower-case name starts a paragraph too ("debuild 命令").
        if (page_turned_ && sentence && !goes_on &&
            (starts_like_paragraph(next) || is_lower(next_first))) {
            return true;
        }
        // A file name, or a name with an option, after a full stop starts what it names ("... as
        // follows." + "src/hello.c (v=1.5):", "See dh_clean(1)." + "compat -x3"), whatever the
        // width of the line before; after a colon, where a sentence may go on with it, only a
        // file name alone or a caption that ends in a colon too ("Notably:" + "pkg-info.mk").
        if (sentence && is_lower(byte_at(n, 0)) &&
            (line_shapes::starts_with_file_name(n) || is_name_with_option(n)) &&
            (line_shapes::ends_with_stop(t) ||
             (ends_with_colon(line) && (words_in(n) == 1 || ends_with_colon(next))))) {
            return true;
        }
        // A caption in lower case after a full stop ("... under the po/ directory." + "files in
        // po (i18n):"): it names what follows, as a file name there does.
        if (sentence && is_lower(byte_at(n, 0)) && ends_with_colon(next) && is_short(next) &&
            line_shapes::ends_with_stop(t)) {
            return true;
        }
        // A file name with at most one word after it ("gbp.conf", "README.Debian -x1"), or a name
        // and an option ("compat -x3"), before a sentence: the term that the sentence describes,
        // however wide the passage's lines are. A sentence of Chinese may start with a name in
        // lower case.
        if (!sentence && !ends_clause(line) && words_in(t) <= 2 &&
            (starts_like_sentence(n) || (t.size() <= kWidestTerm && starts_in_chinese(n))) &&
            (starts_with_name_of_file(t) || is_name_with_option(t))) {
            return true;
        }
        // In a passage of two or three lines, a sentence's end before a sentence that does not
        // go on from it.
        if (too_short_to_tell_ && sentence && !ends_clause(line) && !goes_on &&
            starts_like_sentence(n) && !line_shapes::starts_with_connective(n)) {
            return true;
        }
        // A sentence's end on a line that the next one's first word would have fitted on: the
        // line did not end for want of room.
        if (sentence && !is_short_line && ends_before_the_margin(line, n) && !ends_clause(line) &&
            !goes_on && starts_like_sentence(n) && !line_shapes::starts_with_connective(n) &&
            !splits_its_line(line, next)) {
            return true;
        }
        // A line that ends in no sentence or clause mark before a new English sentence: it
        // ended what a heading or a list item says ("... (detached signature)" + "Let's pick
        // ...", "...的默认值）" + "Let's inspect ...").
        if (!sentence && !ends_clause(line) && !ends_in_opening_bracket(line) &&
            line_shapes::starts_with_sentence_opener(n)) {
            return true;
        }
        // A list item that ends in no mark before a line that starts with a capital and ends in
        // a colon, which introduces what follows ("• ... after the debuild command: the test
        // directory" + "Notable examples are:"): the item is done, however wide its line. (A
        // line of Chinese that ends in a colon goes on a cut item as often: "请运" + "行：".)
        if (!sentence && is_list_item(line) && !ends_clause(line) &&
            !ends_in_opening_bracket(line) && starts_with_capital(n) && ends_with_colon(next)) {
            return true;
        }
        // A list item that ends in a remark in brackets, before a sentence that starts with a
        // capital: the item is done ("• hello-1.0.tar.gz.sig (detached signature)" + "Let's
        // pick the latest version."), however wide its line.
        if (!sentence && ends_with(line, ")") && words_in(t) >= 2 && is_list_item(line) &&
            starts_with_capital(n) && words_in(n) >= 3) {
            return true;
        }
        if (!is_short_line) return false;
        // A lower-case word may start a paragraph after a short line's full stop ("...
        // command." + "debian/rules holds..."), but not after a colon or an abbreviation.
        if (goes_on && !line_shapes::ends_with_full_stop(t)) return false;
        if (sentence) return !splits_its_line(line, next);
        // A heading or a list item that fits its line, unless it stops at a clause mark or an
        // opening bracket ("• 如果软件包 B 的文件被删除，" + "那么 A 替代").
        if (line.start != line_shapes::Start::kText) {
            return !ends_clause(line) && !ends_in_opening_bracket(line);
        }
        // A short line that starts a paragraph and does not end a sentence or a clause, before
        // a line that starts as paragraphs start: a heading. Before a path ("...kept in the" +
        // "/etc/modprobe.d/ directory"), an ideograph or a lower-case Cyrillic letter, which
        // go on a sentence as often, the sentence goes on.
        const unsigned char first = byte_at(t, 0);
        if (ends_clause(line)) return false;
        // A file name on a short line of its own, before a sentence that starts as sentences
        // start: the term that the sentence describes ("gbp.conf" + "If this file exists...").
        if (starts_like_sentence(n) && names_a_file(t)) return true;
        return paragraph_started_ && (is_upper(first) || first >= 0x80) &&
               starts_like_paragraph(next) && !starts_with_ideograph(n) &&
               !starts_with_small_cyrillic(n) && !holds_chinese_clause_mark(t);
    }

    static bool is_list_item(const Line& line) {
        return line.start == line_shapes::Start::kBullet ||
               line.start == line_shapes::Start::kNumberedItem;
    }

    // GB2312's ideographs are rows B0-F7 (GBK's rarer ones, elsewhere, are left out).
    static bool starts_with_ideograph(std::string_view t) {
        return t.size() >= 2 && byte_at(t, 0) >= 0xB0 && byte_at(t, 0) <= 0xF7;
    }

    // An upper-case Latin or Cyrillic letter.
    static bool starts_with_capital(std::string_view t) {
        return is_upper(byte_at(t, 0)) ||
               (t.size() >= 2 && gbk::is_cyrillic_capital(byte_at(t, 0), byte_at(t, 1)));
    }

    static bool starts_with_small_cyrillic(std::string_view t) {
        return t.size() >= 2 && gbk::is_cyrillic_small(byte_at(t, 0), byte_at(t, 1));
    }

    // Whether the line stops clearly short of the passage's full width, by more than the next
    // line's first word and a space. A word is what runs to the first space; before an
    // ideograph, where a line may break anywhere, it is three ideographs, as lines of Chinese
    // that wrap hold a character or two fewer or more than the full width.
    bool ends_before_the_margin(const Line& line, std::string_view next) const {
        if (full_ < kNarrowestFullLine || line.width() >= sentence_short_below_) return false;
        const std::size_t word =
            starts_with_ideograph(next) ? 6 : std::min(next.find(' '), next.size());
        return line.width() + 1 + word <= full_;
    }

    // Whether the line holds a Chinese full stop, comma or semicolon: no heading does.
    static bool holds_chinese_clause_mark(std::string_view t) {
        for (std::size_t pos = 0; pos < t.size();) {
            const std::size_t length = character_length(t, pos, t.size());
            if (length == 2) {
                const unsigned int code = byte_at(t, pos) << 8 | byte_at(t, pos + 1);
                if (code == 0xA1A3 || code == 0xA3AC || code == 0xA3BB) return true;
            }
            pos += length;
        }
        return false;
    }

    // Whether a short line that ends a sentence and the short line after it are the two parts
    // of one line that the copy cut at the sentence's end: together they fit in a full line,
    // and the sentence that starts after the cut goes on past the second part, in lower case
    // or after a clause mark. A heading after a paragraph's end is followed by a paragraph.
    bool splits_its_line(const Line& line, const Line& next) const {
        if (next.start != line_shapes::Start::kText || next.sentence || next.gap_before ||
            !is_short(next) || line.width() + 1 + next.width() > full_ || window_.size() < 2) {
            return false;
        }
        const Line& after = window_[1];
        if (after.gap_before || after.dropped) return false;
        return is_lower(byte_at(s_, after.begin)) || ends_clause(next);
    }

    // Ends in a clause mark, or in a word cut at the line end ("OB-" + "JCFLAGS"): no
    // heading's or term's end.
    bool ends_clause(const Line& line) const {
        const std::string_view end = last_character(line);
        return end == "," || end == ";" || end == "-" || end == "\xA3\xAC" ||
               end == "\xA1\xA2" || end == "\xA3\xBB";  // ，、；
    }

    static bool starts_like_sentence(std::string_view t) {
        const unsigned char first = byte_at(t, 0);
        return is_upper(first) || first >= 0x80;
    }

    static std::size_t words_in(std::string_view t) {
        return 1 + static_cast<std::size_t>(std::count(t.begin(), t.end(), ' '));
    }

    // Whether the line's last opening quote “ is not closed in it.
    static bool ends_inside_quotes(std::string_view t) {
        bool open = false;
        for (std::size_t i = 0; i < t.size(); i += character_length(t, i, t.size())) {
            if (byte_at(t, i) == 0xA1 && i + 1 < t.size()) {
                if (byte_at(t, i + 1) == 0xB0) open = true;
                if (byte_at(t, i + 1) == 0xB1) open = false;
            }
        }
        return open;
    }

    // Whether a Chinese character (GB 2312's, rows B0-F7) is among the first 40 bytes: a line
    // of Chinese that may start with a name in lower case ("dpkg-source 命令...").
    static bool starts_in_chinese(std::string_view t) {
        const std::size_t end = std::min<std::size_t>(t.size(), 40);
        for (std::size_t i = 0; i < end; i += character_length(t, i, t.size())) {
            if (byte_at(t, i) >= 0xB0 && byte_at(t, i) <= 0xF7) return true;
        }
        return false;
    }

    // A name and an option, ASCII letters, digits and - _ + ("compat -x3", "debuild -sa").
    static bool is_name_with_option(std::string_view t) {
        const std::size_t space = t.find(' ');
        if (space == std::string_view::npos || !is_letter(byte_at(t, 0)) ||
            t.size() < space + 3 || byte_at(t, space + 1) != '-' ||
            !gbk::is_ascii_alnum(byte_at(t, space + 2))) {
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

    enum class Alphabet { kLatin, kCyrillic, kNeither };

    // The alphabet of two in three of the line's letters or more, where it has a few and no
    // Chinese character: Latin (ASCII) or Cyrillic (row A7).
    static Alphabet alphabet_of(std::string_view t) {
        std::size_t latin = 0;
        std::size_t cyrillic = 0;
        for (std::size_t i = 0; i < t.size(); i += character_length(t, i, t.size())) {
            const unsigned char b = byte_at(t, i);
            if (is_letter(b)) {
                ++latin;
            } else if (b >= 0xB0) {
                return Alphabet::kNeither;  // a Chinese character: a line of Chinese
            } else if (i + 1 < t.size() && (gbk::is_cyrillic_capital(b, byte_at(t, i + 1)) ||
                                            gbk::is_cyrillic_small(b, byte_at(t, i + 1)))) {
                ++cyrillic;
            }
        }
        if (latin >= 8 && latin >= 2 * cyrillic) return Alphabet::kLatin;
        if (cyrillic >= 8 && cyrillic >= 2 * latin) return Alphabet::kCyrillic;
        return Alphabet::kNeither;
    }

    static bool changes_alphabet(std::string_view t, std::string_view n) {
        // Without a byte A7 in either line there is no Cyrillic letter: nothing to read closer.
        const auto holds_a7 = [](std::string_view x) {
            return std::memchr(x.data(), 0xA7, x.size()) != nullptr;
        };
        if (!holds_a7(t) && !holds_a7(n)) return false;
        const Alphabet a = alphabet_of(t);
        if (a == Alphabet::kNeither) return false;
        const Alphabet b = alphabet_of(n);
        return b != Alphabet::kNeither && b != a;
    }

    // A line that may be a term (see starts_with_name_of_file) is no wider than this.
    static constexpr std::size_t kWidestTerm = 48;

    // Starts with a file name, in any alphabet ("gbp.conf", "README.Debian -x1",
    // "Binärpaket.docs -x2", "двоичныйпакет.symbols"), and has no Chinese in it: a first word
    // with a dot or slash between a letter or digit and a letter, that does not end in a full
    // stop ("e.g.").
    static bool starts_with_name_of_file(std::string_view t) {
        for (std::size_t i = 0; i < t.size(); ++i) {
            const unsigned char b = byte_at(t, i);
            if (b < 0x80) continue;
            const unsigned char second = i + 1 < t.size() ? byte_at(t, i + 1) : 0;
            if (second >= 0x30 && second <= 0x39) {
                if (b != 0x81) return false;  // the alphabets' four-byte letters start 81 3x
                i += 3;
            } else {
                if (b < 0xA6 || b > 0xA8) return false;  // Greek, Cyrillic, accented Latin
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
    static bool names_a_file(std::string_view t) {
        return line_shapes::starts_with_file_name(t) &&
               std::none_of(t.begin(), t.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    }

    // Starts with a capital, a digit, a wide character, a list mark or a heading number.
    bool starts_like_paragraph(const Line& line) const {
        const unsigned char first = byte_at(s_, line.begin);
        return is_upper(first) || (first >= '0' && first <= '9') || first >= 0x80 ||
               line.start != line_shapes::Start::kText;
    }

    // Two lines of running text: the line is as wide as the passage's lines, ends no sentence and
    // ends in a letter, a digit, a comma or a two-byte character other than a closing quote, and
    // the next starts with a letter, a digit or a two-byte character (not a four-byte one, nor a
    // closing quote, nor a word that starts sentences); neither starts a list item or a heading,
    // and the line is not one in lower case before one that starts as sentences start, nor a
    // short one that ends in ASCII before such a line or one of Chinese (where a file name may be
    // the term the sentence describes). None of put_joint's shapes applies, and only the two
    // characters at the joint decide what goes between them.
    [[gnu::always_inline]] bool plain_joint(const Line& line, const Line& next) const {
        if (line.sentence || line.start != line_shapes::Start::kText ||
            next.start != line_shapes::Start::kText || is_short(line)) {
            return false;
        }
        const unsigned char end = byte_at(s_, line.end - 1);
        const bool plain_end = line.last_length == 2 ? end >= 0x80 && end != 0xAF  // ’
                                                     : line.last_length == 1 &&
                                                           (gbk::is_ascii_alnum(end) || end == ',');
        const unsigned char first = byte_at(s_, next.begin);
        const bool plain_start =
            first >= 0x80
                ? gbk::is_lead(first) && next.width() >= 2 && byte_at(s_, next.begin + 1) >= 0x40 &&
                      !starts_with_closing_quote(next)
                : gbk::is_ascii_alnum(first);
        const bool short_ascii_end = end < 0x80 && line.width() <= kWidestTerm;
        const bool term_before_sentence =
            ((is_lower(byte_at(s_, line.begin)) || short_ascii_end) &&
             (is_upper(first) || first >= 0x80)) ||
            (short_ascii_end && is_lower(first) && starts_in_chinese(text(next)));
        return plain_end && plain_start && !term_before_sentence &&
               !(is_upper(first) && line_shapes::starts_with_sentence_opener(text(next)));
    }

    // What put_joint puts between two such lines: nothing or a space, by their characters.
    void put_plain_joint(OutputBuffer& out, const Line& line, const Line& next) {
        paragraph_started_ = false;
        const JoinClass a = line.last_length == 2
                                ? join_class(std::string_view(s_.data() + line.end - 2, 2))
                                : JoinClass::kOther;
        const JoinClass b = byte_at(s_, next.begin) < 0x80
                                ? JoinClass::kOther
                                : join_class(std::string_view(s_.data() + next.begin, 2));
        if (!nothing_between(a, b, space_between_wide_and_latin_)) out += ' ';
    }

    void put_joint(OutputBuffer& out, const Line& line, const Line& next, bool gap) {
        const bool soft_hyphen = ends_with(line, kSoftHyphen);
        if (gap) {
            if (soft_hyphen) drop_soft_hyphen(out, line_in_out_);
            paragraph(out);
            return;
        }
        const std::string_view last = last_character(line);
        const std::string_view first = first_character(next);
        // A lone lead byte keeps its line end: whatever followed it would make one character
        // with it, and a second join would read the text differently.
        if (last.size() == 1 && gbk::is_lead(byte_at(last, 0))) {
            paragraph(out);
            return;
        }
        // Half of a four-byte sequence at each side: the sequence cut by the line end (where
        // stitching it whole left it cut). Halves that meet across a dropped page number were
        // never stitched, and the spaces before them were decided as they stand: joined, they
        // would make another character, which a second join reads differently. They keep
        // the line end, as a lone lead byte does.
        if (cuts_sequence(line, next)) {
            if (page_turned_) {
                paragraph(out);
                return;
            }
            paragraph_started_ = false;
            return;
        }
        if (soft_hyphen) {
            drop_soft_hyphen(out, line_in_out_);
            paragraph_started_ = false;
            return;
        }
        // "debian/-" + "patches/": a hyphen right after a slash is the mark of a path broken
        // at the line end, in any path, not only one that starts with "/".
        if (ends_with(line, "-") && line.width() >= 3 && byte_at(s_, line.end - 2) == '/' &&
            high_run(s_, line.begin, line.end - 2) % 2 == 0 &&
            gbk::is_ascii_alnum(byte_at(s_, next.begin))) {
            out.pop_back();
            paragraph_started_ = false;
            return;
        }
        if (may_break_url_or_path(line, next) &&
            line_shapes::url_or_path_goes_on(text(line), text(next))) {
            paragraph_started_ = false;
            // A hyphen that starts a path segment is the mark of a line break; one after letters
            // is decided by words ("/usr/lo-" + "cal/").
            if (ends_with(line, "-")) {
                const std::string_view t = text(line);
                if (t.size() >= 2 && t[t.size() - 2] == '/') {
                    out.pop_back();
                } else if (hyphen_goes(hyphen_parts(line, next))) {
                    out.pop_back();
                }
            }
            return;
        }
        if (ends_paragraph(line, next)) {
            paragraph(out);
            return;
        }
        paragraph_started_ = false;
        if (may_end_in_hyphen(line)) {
            const HyphenParts hyphen = hyphen_parts(line, next);
            if (hyphen.hyphen_bytes != 0) {
                if (hyphen_goes(hyphen)) out.resize(out.size() - hyphen.hyphen_bytes);
                return;
            }
        }
        if (last == "-" && hyphen_after_ascii_character(line)) return;
        if (last == "-" && starts_option(line, next)) return;
        // Nothing before punctuation that follows a word (", as needed"), nor inside a
        // contraction cut at its apostrophe ("Let’" + "s create").
        const unsigned char next_first = byte_at(s_, next.begin);
        const unsigned char end_byte = byte_at(s_, line.end - 1);
        // Not before "!" or "?", which start shell words as often ("if [" + "! -f x ]").
        if (next_first == ',' || next_first == ';' || next_first == ':' || next_first == ')' ||
            ((end_byte == '\'' || end_byte == 0xAF) && cut_contraction(line, next))) {
            return;
        }
        // Nor before a closing quote, which closes what comes before it ("“python3”" + "”"),
        // unless a word follows it: then it opens one, as some documents write them
        // ("the" + "’postinst’ script").
        if (starts_with_closing_quote(next) && !starts_word_after(next, 2)) return;
        if (!nothing_between(join_class(last), join_class(first), space_between_wide_and_latin_)) {
            out += ' ';
        }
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

    // The source without the line ends (and the spaces around them) that cut four-byte
    // sequences.
    std::string stitched_sequences() const {
        std::string out;
        out.reserve(s_.size());
        LineReader reader(s_);
        Line line;
        Line before;
        bool have_before = false;
        std::size_t copied = 0;
        while (reader.next(line)) {
            if (have_before && !line.gap_before && cuts_sequence(before, line)) {
                out.append(s_, copied, before.end - copied);
                copied = line.begin;
            }
            before = line;
            have_before = true;
        }
        out.append(s_, copied);
        return out;
    }

    bool ends_with_colon(const Line& line) const {
        const std::string_view end = last_character(line);
        return end == ":" || end == "\xA3\xBA";  // ：
    }

    // Ends in an opening bracket or quote: （ “ ‘ ( [.
    bool ends_in_opening_bracket(const Line& line) const {
        const std::string_view end = last_character(line);
        return end == "(" || end == "[" || end == "\xA3\xA8" || end == "\xA1\xB0" ||
               end == "\xA1\xAE";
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
        return byte_at(s_, pos) == 0xA1 &&
               (byte_at(s_, pos + 1) == 0xB1 || byte_at(s_, pos + 1) == 0xAF);
    }

    // Whether an ASCII letter, digit or other mark that starts a word follows the line's first
    // bytes.
    bool starts_word_after(const Line& line, std::size_t bytes) const {
        if (line.width() <= bytes) return false;
        const unsigned char after = byte_at(s_, line.begin + bytes);
        return after < 0x80 && after != ' ' && after != '.' && after != ',' && after != ';' &&
               after != ':' && after != ')' && after != '!' && after != '?';
    }

    // A URL or path broken at the line end ends the line in a one-byte character other than a
    // space and goes on with one; and either the next line starts with "/" or the line ends in
    // a mark that a URL or path may break after. Most lines, of Chinese or of English words,
    // are ruled out by these two bytes without looking for the last word.
    bool may_break_url_or_path(const Line& line, const Line& next) const {
        const unsigned char end = byte_at(s_, line.end - 1);
        const unsigned char first = byte_at(s_, next.begin);
        if (end == gbk::kSpace || end >= 0x80 || first == gbk::kSpace || first >= 0x80) {
            return false;
        }
        if (first == '/') return true;
        switch (end) {
            case '/': case '_': case '=': case '&': case '?': case '#': case '%': case '~':
            case '-': case '.':
                return true;
            default:
                return false;
        }
    }

    // "Let’" + "s", "isn’" + "t", "we'" + "ll": an English contraction cut at its apostrophe.
    bool cut_contraction(const Line& line, const Line& next) const {
        const std::string_view t = text(line);
        std::size_t apostrophe = 0;
        if (ends_with(line, "'")) {
            apostrophe = 1;
        } else if (ends_with(line, "\xA1\xAF")) {  // ’
            apostrophe = 2;
        } else {
            return false;
        }
        if (t.size() <= apostrophe || !is_letter(byte_at(t, t.size() - apostrophe - 1))) {
            return false;
        }
        const std::string_view n = text(next);
        std::size_t letters = 0;
        while (letters < n.size() && is_letter(byte_at(n, letters))) ++letters;
        const std::string_view ending = n.substr(0, letters);
        return ending == "s" || ending == "t" || ending == "re" || ending == "ll" ||
               ending == "ve" || ending == "d" || ending == "m";
    }

    // "2020-" + "2021", "<Version>-" + "<Revision>": a hyphen right after an ASCII character
    // (other than a space) stays, with nothing after it.
    bool hyphen_after_ascii_character(const Line& line) const {
        const std::string_view t = text(line);
        if (t.size() < 2) return false;
        const std::string_view before = t.substr(0, t.size() - 1);
        const std::size_t start = line_shapes::last_character_start(before);
        const unsigned char b = byte_at(before, start);
        return before.size() - start == 1 && b > gbk::kSpace && b < 0x7F && b != '-';
    }

    // "debmake -" + "t -i", "(-" + "I/usr/include)", "“-" + "doc": a hyphen that starts a word,
    // before one letter or after an opening quote or bracket, is an option's, not a dash. So are
    // two before a name with a hyphen or an "=" ("dh_strip --" + "dbgsym-migration=package");
    // before a plain word they may be a dash typed as two ("this --" + "that").
    bool starts_option(const Line& line, const Line& next) const {
        const std::string_view n = text(next);
        if (!is_letter(byte_at(n, 0))) return false;
        const bool one_letter = n.size() == 1 || !is_letter(byte_at(n, 1));
        const std::string_view t = text(line);
        if (t.size() < 2) return false;
        std::string_view before = t.substr(0, t.size() - 1);
        std::string_view c = before.substr(line_shapes::last_character_start(before));
        const bool long_option = c == "-";
        if (long_option) {
            before.remove_suffix(1);
            if (before.empty()) return false;  // "--" alone, as a mail's signature starts
            c = before.substr(line_shapes::last_character_start(before));
        }
        if (c == " ") return one_letter || (long_option && names_option(n));
        return c == "(" || c == "[" || c == "\"" || c == "'" || c == "=" || c == "\xA1\xB0" ||
               c == "\xA3\xA8" || c == "\xA1\xAE";  // “ （ ‘
    }

    // Starts with a name of letters, digits and - _ that has a hyphen in it or an "=" after it.
    static bool names_option(std::string_view t) {
        std::size_t i = 0;
        bool hyphen = false;
        while (i < t.size() && (gbk::is_ascii_alnum(byte_at(t, i)) || t[i] == '-' || t[i] == '_')) {
            hyphen = hyphen || t[i] == '-';
            ++i;
        }
        return hyphen || (i > 0 && i < t.size() && t[i] == '=');
    }

    void paragraph(OutputBuffer& out) {
        out += kParagraphBreak;
        paragraph_started_ = true;
    }

    // Spaces at the end of out (0x20 and A1 A1 at character boundaries), as a line is trimmed.
    // From `from` on, a character boundary, where a line's characters start.
    static void trim_end(OutputBuffer& out, std::size_t from = 0) {
        while (out.size() > from) {
            if (out.back() == ' ') {
                if (high_run(out, from, out.size() - 1) % 2 == 1) return;  // a second byte
                out.pop_back();
                continue;
            }
            std::size_t run = high_run(out, from, out.size());
            if (run % 2 == 1) return;
            const std::size_t before = out.size();
            while (run >= 2 && byte_at(out, out.size() - 1) == gbk::kIdeographicSpaceByte &&
                   byte_at(out, out.size() - 2) == gbk::kIdeographicSpaceByte) {
                out.resize(out.size() - 2);
                run -= 2;
            }
            if (out.size() == before || run != 0) return;
        }
    }

    // A soft hyphen at a line end always goes, and so do the spaces and soft hyphens it leaves
    // at the end. The line's characters start at a character boundary of out, from (where the
    // last line written starts, line_in_out_, or the result's start), so the parity is counted
    // back no further than that.
    static void drop_soft_hyphen(OutputBuffer& out, std::size_t from) {
        do {
            out.resize(out.size() - kSoftHyphen.size());
            trim_end(out, from);
        } while (ends_in_soft_hyphen(out, from));
    }

    // The line's characters; with remove_spaces, a run of spaces inside it becomes nothing or
    // one 0x20 by the same rule as a joint.
    [[gnu::always_inline]] void put_line(OutputBuffer& out, const Line& line) {
        line_in_out_ = out.size();
        if (!remove_spaces_) {
            out.append(s_.data() + line.begin, line.width(), s_.size() - line.begin);
            return;
        }
        // Most lines are short enough for their spaces to be found a block of bytes at a time;
        // most of those have none, and are copied whole.
        if (line.width() <= line_spaces::kMappedLine &&
            s_.size() - line.begin >= line_spaces::kMappedLine) {
            const auto spaces = line_spaces::space_mask(s_.data() + line.begin, line.width());
            if (spaces == 0u) {
                out.append(s_.data() + line.begin, line.width(), s_.size() - line.begin);
                return;
            }
            if (spaces) {
                put_mapped_line(out, line, *spaces);
                return;
            }
        }
        if (line_spaces::stay_as_they_are(text(line))) {
            out.append(s_.data() + line.begin, line.width());
            return;
        }
        put_line_by_characters(out, line);
    }

    // The line's characters with each run of spaces made nothing or one 0x20, where the runs
    // are known from a mask of the line's bytes (line_spaces::space_mask): every character is
    // then one byte 00-7F or two bytes 80-FF, and neither end is a space.
    //
    // This and the next are kept out of the loop that joins the lines, which is the faster for
    // being small.
    [[gnu::noinline]] void put_mapped_line(OutputBuffer& out, const Line& line,
                                           std::uint64_t spaces) {
        const char* const p = s_.data() + line.begin;
        const std::size_t readable = s_.size() - line.begin;
        const auto at = [p](std::size_t i) { return static_cast<unsigned char>(p[i]); };
        const auto character = [&](std::size_t i, std::size_t length) {
            return std::string_view(p + i, length);
        };
        std::size_t copied = 0;
        while (spaces != 0) {
            const auto from = static_cast<std::size_t>(std::countr_zero(spaces));
            const auto to = from + static_cast<std::size_t>(std::countr_one(spaces >> from));
            spaces &= spaces + (std::uint64_t{1} << from);  // the run is done
            // The classes of the characters around the run decide. (One space between two ASCII
            // characters, which the character loop keeps as it is, comes out the same: a
            // space goes between two characters of the class "other".)
            const JoinClass before =
                at(from - 1) < 0x80 ? JoinClass::kOther : join_class(character(from - 2, 2));
            const JoinClass after =
                at(to) < 0x80 ? JoinClass::kOther : join_class(character(to, 2));
            out.append(p + copied, from - copied, readable - copied);
            out.append_if(' ', !nothing_between(before, after, true));
            copied = to;
        }
        out.append(p + copied, line.width() - copied, readable - copied);
    }

    // The same, a character at a time, for any line.
    [[gnu::noinline]] void put_line_by_characters(OutputBuffer& out, const Line& line) {
        const std::size_t end = line.end;
        std::size_t copied = line.begin;
        std::size_t previous = line.begin;  // the start of the last character that was no space
        std::size_t pos = line.begin;
        while (pos < end) {
            const unsigned char b = byte_at(s_, pos);
            if (b < 0x80) {
                if (b != gbk::kSpace) {
                    previous = pos++;
                    // Runs of plain words go through eight bytes at a time.
                    while (pos + 8 < end && plain_ascii_block(s_, pos)) {
                        pos += 8;
                        previous = byte_at(s_, pos - 1) == gbk::kSpace ? pos - 2 : pos - 1;
                    }
                    continue;
                }
                // One space between two plain ASCII characters stays as it is.
                const unsigned char after = byte_at(s_, pos + 1);  // the line ends in no space
                if (previous + 1 == pos && after > gbk::kSpace && after < 0x80) {
                    previous = ++pos;
                    ++pos;
                    continue;
                }
            } else {
                const std::size_t length = character_length(s_, pos, end);
                if (length != 2 || b != gbk::kIdeographicSpaceByte ||
                    byte_at(s_, pos + 1) != gbk::kIdeographicSpaceByte) {
                    previous = pos;
                    pos += length;
                    // Runs of Chinese characters likewise.
                    while (length == 2 && pos + 8 <= end && wide_block(s_, pos)) {
                        pos += 8;
                        previous = pos - 2;
                    }
                    continue;
                }
            }
            // A run of spaces, between the character at previous and the one after the run
            const std::size_t run = pos;
            while (pos < end && gbk::is_space_at(s_.substr(0, end), pos)) {
                pos += byte_at(s_, pos) == gbk::kSpace ? 1 : 2;
            }
            out.append(s_.data() + copied, run - copied);
            const std::string_view before =
                s_.substr(previous, character_length(s_, previous, end));
            const std::string_view after = s_.substr(pos, character_length(s_, pos, end));
            if (!nothing_between(join_class(before), join_class(after), true)) out += ' ';
            copied = pos;
        }
        out.append(s_.data() + copied, end - copied);
    }

    const std::string_view s_;
    const bool remove_spaces_;
    // Every line of the passage, or as many as fit in as many bytes as the text has (see keep).
    std::vector<Line> lines_;
    const std::size_t capacity_ = std::max<std::size_t>(4096, s_.size() / sizeof(Line));
    std::size_t at_ = 0;        // the first line not written or dropped yet
    LineReader rest_{s_};       // where the lines not kept go on
    bool rest_unread_ = false;  // there are lines after those kept
    LineWindow window_;
    Line last_;      // the last line written
    Line previous_;  // the last line taken out of the window, written or dropped
    bool have_previous_ = false;
    std::size_t line_in_out_ = 0;  // where the last written line starts in the result
    // The last lines written that were a lone lead byte and nothing else, where their joint and
    // they start in the result.
    struct LoneLeadLine {
        std::size_t joint_at;
        std::size_t line_at;
    };
    std::vector<LoneLeadLine> lone_lead_lines_;
    std::vector<std::uint32_t> wanted_;  // hashes of the words in question, joined and not
    std::vector<std::uint32_t> seen_;  // hashes of the words in question that the passage has
    // The lines shaped as a running head with its page number that do not read as one, sorted:
    // a running head comes back on every page, a sentence does not.
    std::vector<HeadInQuestion> heads_in_question_;
    std::size_t full_ = 0;
    std::size_t text_width_ = 0;  // of the full lines, where they are too few to be measured
    std::size_t short_below_ = 0;
    std::size_t sentence_short_below_ = 0;  // the same for a line that ends a sentence
    bool space_between_wide_and_latin_ = true;
    bool cut_sequences_ = false;  // a line end cuts a four-byte sequence in two
    bool may_stitch_ = true;      // not once more in the text with them stitched
    bool may_hold_mangled_pairs_ = false;  // a ligature or a Kangxi radical, perhaps
    bool may_make_ordinary_ = true;        // not once more in the text with them made ordinary
    bool too_short_to_tell_ = false;  // two or three lines tell little of a full line's width
    bool page_turned_ = false;  // page furniture was dropped since the last written line
    // After a paragraph break that the joiner made or found; a copy may start inside a
    // paragraph, so not at the start.
    bool paragraph_started_ = false;
};

}  // namespace

Text join_lines_smart(std::string_view source, bool remove_spaces) {
    return Passage(source, remove_spaces).join();
}

Text smart_join::join_lines_smart_traced(std::string_view source, bool remove_spaces,
                                         Trace& trace) {
    trace = {};
    return Passage(source, remove_spaces).join();
}

}  // namespace zurvane
