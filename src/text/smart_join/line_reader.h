// The line reader of the smart line joiner: finds the lines of a text between CR LF, trims
// them, and describes each with what the decisions ask of it. It decides nothing.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/gbk.h"
#include "text/line_shapes.h"
#include "text/smart_join/copier_marks.h"
#include "text/smart_join/marks.h"
#include "text/smart_join/rules.h"
#include "text/smart_join/scans.h"
#include "text/smart_join/thresholds.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zurvane::smart_join {

// A line of the text, trimmed and not empty, with what the joiner asks of it. The lines are
// read once, and these records (24 bytes a line) kept for the decisions: nothing in them is
// looked for again.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::uint8_t last_length = 1;  // bytes of its last character: 1, 2 or 4
    bool gap_before = false;       // empty lines, or an indent, before it: a new paragraph
    bool sentence = false;         // it ends a sentence
    line_shapes::Start start = line_shapes::Start::kText;
    bool furniture = false;         // a page number, or a running head with one
    Rule dropped_by = Rule::kNone;  // the rule that dropped it as page furniture

    bool dropped() const { return dropped_by != Rule::kNone; }

    std::size_t width() const { return end - begin; }       // a two-byte character is two columns
    std::size_t last() const { return end - last_length; }  // where its last character starts
};
static_assert(sizeof(Line) <= 3 * sizeof(std::size_t), "a line's record stays small");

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
                if (line_shapes::high_run(s_, begin, end) % 2 == 1) {
                    --end;  // an incomplete last character
                }
                done_ = true;
            } else {
                pos_ = end + 2;
            }
            bool indented = false;
            // Most lines start and end in no space, nor in a byte that may start an
            // ideographic one: nothing to trim.
            if (begin < end && !may_be_space(gbk::byte_at(s_, begin)) &&
                !may_be_space(gbk::byte_at(s_, end - 1))) {
                line.begin = begin;
                line.end = end;
            } else if (!trim(begin, end, line, indented)) {
                gap = true;
                continue;
            }
            if (gbk::byte_at(s_, line.begin) == 0x81 && only_soft_hyphens(line)) {
                gap = true;  // it shows nothing, as a line of spaces
                continue;
            }
            // Checked where the spaces are trimmed: a tab after an indent is as much at the
            // line's start.
            copier_controls_ |= kCopierControls[gbk::byte_at(s_, line.begin)] |
                                kCopierControls[gbk::byte_at(s_, line.end - 1)];
            line.gap_before = gap || indented;
            line.dropped_by = Rule::kNone;
            describe(line);
            // A sentence's closing brackets on a line of their own still end it.
            if (last_sentence_ && !line.gap_before &&
                line.width() <= thresholds::kWidestClosingBrackets &&
                line_shapes::only_closing_brackets(s_.substr(line.begin, line.width()))) {
                line.sentence = true;
            }
            last_sentence_ = line.sentence;
            return true;
        }
        return false;
    }

    // Whether the text read so far may hold a ligature, a Kangxi radical or a four-byte mark a
    // copier left: a byte 80, 81, 84 or 85 (see holds_mangled_pairs), noted while the lines are
    // read. Most text has none, and is then not read once more to look for them.
    bool may_hold_mangled_pairs() const { return mangled_leads_ != 0; }

    // Whether a line read so far starts or ends in a tab, a form feed or U+0002, which a copier
    // may have left (copier_marks.h).
    bool may_hold_copier_controls() const { return copier_controls_ != 0; }

private:
    // What the joiner asks of every line. Each question is asked only where the line's first or
    // last bytes leave it open: most lines are answered by them alone.
    [[gnu::always_inline]] void describe(Line& line) const {
        const std::string_view t(s_.data() + line.begin, line.width());
        const unsigned char first = gbk::byte_at(t, 0);
        const unsigned char end_byte = gbk::byte_at(t, t.size() - 1);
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
    [[gnu::always_inline]] std::uint8_t last_length(const Line& line) const {
        const std::size_t n = line.width();
        const unsigned char end_byte = gbk::byte_at(s_, line.end - 1);
        if (end_byte >= 0x80) {
            std::size_t run = 0;
            if (line.end == line_end_ && last_ascii_ != std::string_view::npos) {
                // The line's end was not trimmed: the run follows the last ASCII byte before it.
                run = line.end - (last_ascii_ + 1 >= line.begin ? last_ascii_ + 1 : line.begin);
            } else {
                run = line_shapes::high_run(s_, line.begin, line.end);
            }
            return run % 2 == 1 ? 1 : 2;
        }
        if (n < 2 || gbk::byte_at(s_, line.end - 2) < 0x80) return 1;
        const std::string_view t(s_.data() + line.begin, n);
        return static_cast<std::uint8_t>(n - line_shapes::last_character_start(t));
    }

    // The next CR LF from pos. With SSE2, it notes on the way where the last byte below 80
    // before it is, in last_ascii_: pos - 1 where there is none, npos where it is not known.
    // The parity of the run of high bytes at a line's end is then known without reading back.
    [[gnu::always_inline]] std::size_t find_line_end(std::size_t pos) {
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
            mangled_leads_ |= (gbk::byte_at(s_, i) | 0x05) == 0x85 ? 1 : 0;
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
            if (gbk::byte_at(s_, begin) == gbk::kSpace) {
                begin += 1;
                indent += 1;
            } else if (begin + 1 < end && gbk::byte_at(s_, begin) == gbk::kIdeographicSpaceByte &&
                       gbk::byte_at(s_, begin + 1) == gbk::kIdeographicSpaceByte) {
                begin += 2;
                indent += 2;
            } else {
                break;
            }
        }
        while (end > begin) {
            const unsigned char last = gbk::byte_at(s_, end - 1);
            if (last == gbk::kSpace) {
                if (line_shapes::high_run(s_, begin, end - 1) % 2 == 1)
                    break;  // a character's second byte
                end -= 1;
                continue;
            }
            if (last != gbk::kIdeographicSpaceByte) break;
            std::size_t run = line_shapes::high_run(s_, begin, end);
            if (run % 2 == 1) break;  // a lone lead byte
            while (run >= 2 && gbk::byte_at(s_, end - 1) == gbk::kIdeographicSpaceByte &&
                   gbk::byte_at(s_, end - 2) == gbk::kIdeographicSpaceByte) {
                end -= 2;
                run -= 2;
            }
            if (run != 0) break;
        }
        if (begin == end) return false;
        line.begin = begin;
        line.end = end;
        indented = indent >= thresholds::kIndentColumns;
        return true;
    }

    // Soft hyphens and nothing else but spaces between them (a soft hyphen at a line's end
    // goes, and so do spaces before it).
    bool only_soft_hyphens(const Line& line) const {
        std::string_view t = s_.substr(line.begin, line.width());
        while (t.substr(0, marks::kSoftHyphen.size()) == marks::kSoftHyphen) {
            t.remove_prefix(marks::kSoftHyphen.size());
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
    bool last_sentence_ = false;        // the last line read ends a sentence
    std::uint8_t copier_controls_ = 0;  // see may_hold_copier_controls
    std::uint32_t mangled_leads_ = 0;   // bytes 80, 81, 84 or 85 seen (see may_hold_mangled_pairs)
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

}  // namespace zurvane::smart_join
