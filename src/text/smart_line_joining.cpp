// The line joiner for mixed Chinese and English text (join_lines_smart in line_joining.h).
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/gb18030.h"
#include "text/gbk.h"
#include "text/join_classes.h"
#include "text/line_joining.h"

namespace zurvane {
namespace {

using gbk::byte_at;

constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

constexpr bool is_ascii_lower(unsigned char b) {
    return b >= 'a' && b <= 'z';
}

// Rules 2 to 4: whether nothing goes between a and b; otherwise one space does.
constexpr bool nothing_between(JoinClass a, JoinClass b) {
    if (a == JoinClass::kPunctuation || b == JoinClass::kPunctuation) return true;
    if (a == JoinClass::kWide) return b == JoinClass::kWide || b == JoinClass::kAmbiguous;
    return a == JoinClass::kAmbiguous && b == JoinClass::kWide;
}

// The plain characters at the start of a block of 32 bytes that begins at a character boundary,
// as skip_plain_characters takes them, found with SSE2 where the target has it: a run of plain
// ASCII, with single spaces between plain characters, or of two-byte characters whose bytes are
// all 80-FF. It reads one byte past the block, and the byte at last (the character before the
// block) when the block starts with a space.
constexpr std::size_t kPlainBlock = 32;

struct PlainRun {
    unsigned length;       // bytes
    unsigned last_length;  // of the last character of the run
};

#if defined(__SSE2__)
// Bit i of the mask: byte i of the block is one for which test(16 bytes, the 16 bytes one
// further) sets all bits.
template <typename Test>
std::uint64_t block_mask(const char* p, Test test) {
    const auto load = [](const char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    const auto half = [&](const char* at) {
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(test(load(at), load(at + 1)))));
    };
    return half(p) | half(p + 16) << 16;
}

__m128i equal(__m128i x, unsigned char c) {
    return _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(c)));
}

PlainRun plain_run(const char* p, const char* last) {
    constexpr std::uint64_t kEnd = std::uint64_t{1} << kPlainBlock;
    const auto length_to = [](std::uint64_t stops) {
        return static_cast<unsigned>(std::countr_zero(stops | kEnd));
    };
    const std::uint64_t high = block_mask(p, [](__m128i x, __m128i) { return x; });  // 80-FF
    if ((high & 1) == 0) {
        const std::uint64_t spaces =
            block_mask(p, [](__m128i x, __m128i) { return equal(x, ' '); });
        // Spaces before something other than a plain ASCII character (compared as signed bytes,
        // 80-FF are below 21 too), CR and "-" stop the run.
        std::uint64_t stops = high | block_mask(p, [](__m128i x, __m128i next) {
                                  const __m128i not_plain = _mm_or_si128(
                                      _mm_cmplt_epi8(next, _mm_set1_epi8(0x21)), equal(next, '-'));
                                  return _mm_or_si128(_mm_and_si128(equal(x, ' '), not_plain),
                                                      _mm_or_si128(equal(x, '\r'), equal(x, '-')));
                              });
        // So does a space at either end: the character before it or after it is not in view.
        stops |= spaces & (kEnd >> 1);
        if ((spaces & 1) && static_cast<unsigned char>(*last) >= 0x80) stops |= 1;
        return {length_to(stops), 1};
    }
    const std::uint64_t ideographic_spaces = block_mask(p, [](__m128i x, __m128i next) {
        return _mm_and_si128(equal(x, gbk::kIdeographicSpaceByte),
                             equal(next, gbk::kIdeographicSpaceByte));
    });
    const unsigned pairs = length_to(~high) & ~1u;
    return {std::min(pairs, length_to(ideographic_spaces & 0x55555555u)), 2};
}
#else
PlainRun plain_run(const char*, const char*) {
    return {0, 0};  // the character loop does it all
}
#endif

// One pass over the source. Characters are copied in runs straight from it; what stands between
// two characters (spaces, line ends) is decided when the character after it is reached.
class SmartJoiner {
public:
    SmartJoiner(std::string_view source, bool remove_spaces)
        : source_(source), remove_spaces_(remove_spaces) {
        out_.reserve(source.size());  // the result is never longer
    }

    Text run() && {
        const std::size_t size = source_.size();
        std::size_t pos = 0;
        while (pos < size) {
            if (gap_ == Gap::kNone) {
                pos = skip_plain_characters(pos);
                if (pos == size) break;
            }
            const unsigned char b = byte_at(source_, pos);
            std::size_t length = 1;
            if (gbk::is_lead(b)) {
                if (pos + 1 == size) break;  // an incomplete last character is dropped
                const unsigned char second = byte_at(source_, pos + 1);
                const bool maybe_four = second >= 0x30 && second <= 0x39;
                length = maybe_four && gb18030::is_four_byte_at(source_, pos) ? 4 : 2;
            }
            if (gbk::is_space_at(source_, pos)) {
                space(pos, length);
            } else if (b == gbk::kCr && pos + 1 < size && byte_at(source_, pos + 1) == gbk::kLf) {
                line_end(pos);
                length = 2;
            } else {
                character(pos, length);
            }
            pos += length;
        }
        if (gap_ == Gap::kNone) out_.append(source_, kept_from_, pos - kept_from_);
        return std::move(out_);
    }

private:
    // What stands since the last character that is neither a space nor part of a line end.
    enum class Gap {
        kNone,       // nothing: source_[kept_from_, here) is still to be copied
        kSpaces,     // a run of spaces inside a line, from spaces_from_
        kLineBreak,  // one or more line ends, and the spaces at the start of the current line
    };

    struct Character {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    // Moves over the characters that need no decision, up to the byte before the last: all but
    // spaces, CR, "-", the ideographic space and two-byte characters whose second byte is below
    // 40 (the four-byte sequences). A single space between two plain ASCII characters goes too:
    // it stays as it is in both modes. So does a line end between two plain characters.
    std::size_t skip_plain_characters(std::size_t pos) {
        const char* const s = source_.data();
        const auto at = [s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
        const std::size_t size = source_.size();
        Character last = last_;
        while (pos + 1 < size) {
            const unsigned char b = at(pos);
            if (b == gbk::kCr) {
                const std::size_t next = pos + 2;
                if (at(pos + 1) != gbk::kLf || next + 1 >= size) break;
                const std::size_t length = plain_character_length(next);
                if (length == 0) break;
                out_.append(source_, kept_from_, pos - kept_from_);
                put_joint(last, {next, length});
                kept_from_ = next;
                pos = next;
                continue;  // last stays until the character at next is passed
            }
            if (size - pos > kPlainBlock) {
                const PlainRun run = plain_run(s + pos, s + last.start);
                if (run.length != 0) {
                    pos += run.length;
                    last = {pos - run.last_length, run.last_length};
                    continue;
                }
            }
            if (b == ' ') {
                const unsigned char after = at(pos + 1);
                if (at(last.start) >= 0x80 || after <= ' ' || after >= 0x80 || after == '-') break;
                last = {pos + 1, 1};
                pos += 2;
                continue;
            }
            const std::size_t length = plain_character_length(pos);
            if (length == 0) break;
            last = {pos, length};
            pos += length;
        }
        last_ = last;
        return pos;
    }

    // 1 or 2 for a character at pos (a character boundary, not the last byte) that the joiner
    // passes over in runs; 0 for the others (see skip_plain_characters).
    std::size_t plain_character_length(std::size_t pos) const {
        const unsigned char b = byte_at(source_, pos);
        if (b < 0x80) return b == gbk::kSpace || b == gbk::kCr || b == '-' ? 0 : 1;
        const unsigned char second = byte_at(source_, pos + 1);
        if (second < 0x40) return 0;
        return b == gbk::kIdeographicSpaceByte && second == gbk::kIdeographicSpaceByte ? 0 : 2;
    }

    void space(std::size_t pos, std::size_t length) {
        switch (gap_) {
            case Gap::kNone:
                out_.append(source_, kept_from_, pos - kept_from_);
                gap_ = Gap::kSpaces;
                spaces_from_ = pos;
                break;
            case Gap::kSpaces:
                break;
            case Gap::kLineBreak:
                indent_bytes_ += length;
                break;
        }
    }

    // Spaces before a line end go with it.
    void line_end(std::size_t pos) {
        if (gap_ == Gap::kNone) out_.append(source_, kept_from_, pos - kept_from_);
        // A line end that follows another, with nothing but spaces between, ends an empty line.
        empty_line_ = gap_ == Gap::kLineBreak;
        gap_ = Gap::kLineBreak;
        indent_bytes_ = 0;
    }

    void character(std::size_t pos, std::size_t length) {
        if (gap_ == Gap::kNone) {
            if (byte_at(source_, pos) == '-') note_hyphen(pos);
        } else {
            if (have_text_) put_between(pos, length);
            gap_ = Gap::kNone;
            kept_from_ = pos;
        }
        last_ = {pos, length};
        have_text_ = true;
    }

    // A "-" right after an ASCII letter or digit of the same line, for rule 1.
    void note_hyphen(std::size_t pos) {
        if (last_.length != 1) return;
        const unsigned char before = byte_at(source_, last_.start);
        if (!gbk::is_ascii_alnum(before)) return;
        hyphen_at_ = pos;
        hyphen_after_lower_ = is_ascii_lower(before);
    }

    // What goes between the last character and the one at pos, for the gap between them.
    void put_between(std::size_t pos, std::size_t length) {
        if (gap_ == Gap::kSpaces) {
            if (!remove_spaces_) {
                out_.append(source_, spaces_from_, pos - spaces_from_);
            } else if (!nothing_between(class_of(last_), class_of({pos, length}))) {
                out_ += ' ';
            }
            return;
        }
        if (empty_line_ || indent_bytes_ >= 2) {
            out_ += "\r\n";  // a new paragraph
            return;
        }
        put_joint(last_, {pos, length});
    }

    // Rules 1 to 5 where two lines of a paragraph meet. p is the last character written.
    void put_joint(Character p, Character n) {
        if (p.start == hyphen_at_) {
            if (hyphen_after_lower_ && n.length == 1 && is_ascii_lower(byte_at(source_, n.start))) {
                out_.pop_back();
            }
            return;
        }
        if (!nothing_between(class_of(p), class_of(n))) out_ += ' ';
    }

    JoinClass class_of(Character c) const { return join_class(source_.substr(c.start, c.length)); }

    const std::string_view source_;
    const bool remove_spaces_;
    Text out_;

    bool have_text_ = false;  // a character has been written
    Character last_;          // the last character written
    Gap gap_ = Gap::kLineBreak;
    std::size_t kept_from_ = 0;     // for Gap::kNone
    std::size_t spaces_from_ = 0;   // for Gap::kSpaces
    bool empty_line_ = false;       // for Gap::kLineBreak: an empty line since the last character
    std::size_t indent_bytes_ = 0;  // for Gap::kLineBreak: spaces at the start of this line
    std::size_t hyphen_at_ = kNowhere;  // the last "-" that rule 1 applies to
    bool hyphen_after_lower_ = false;
};

}  // namespace

Text join_lines_smart(std::string_view source, bool remove_spaces) {
    return SmartJoiner(source, remove_spaces).run();
}

}  // namespace zurvane
