#include "text/line_spaces.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zurvane::line_spaces {
namespace {

// What the line's bytes show, byte pair by byte pair.
struct Found {
    bool space = false;      // a 20, or A1 A1
    bool not_plain = false;  // a byte outside 20-7F, or two spaces side by side
};

void look_one_at_a_time(std::string_view line, Found& found) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(line[i]);
        const unsigned char after =
            i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        found.space = found.space || b == ' ' || (b == 0xA1 && after == 0xA1);
        found.not_plain = found.not_plain || b < 0x20 || b >= 0x80 || (b == ' ' && after == ' ');
    }
}

#if defined(__SSE2__)
// Whether any block of 16 bytes at the line's start, every 16 bytes, and the last 16 but one,
// each byte with the byte after it, shows what `shows` looks for (a mask with a byte FF where
// it does). The last block overlaps the one before; it stops at the first block that shows it.
template <typename Shows>
bool any_block_shows(std::string_view line, Shows shows) {
    const auto block = [&](std::size_t at) {
        const char* const p = line.data() + at;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        return _mm_movemask_epi8(shows(v, after)) != 0;
    };
    for (std::size_t i = 0; i + 17 <= line.size(); i += 16) {
        if (block(i)) return true;
    }
    return block(line.size() - 17);
}
#endif

// The line's bytes as masks, bit i for byte i.
struct ByteMasks {
    std::uint64_t high = 0;   // 80-FF
    std::uint64_t space = 0;  // 20
    std::uint64_t a1 = 0;     // A1
};

ByteMasks masks_of(const char* line, std::size_t size) {
    ByteMasks m;
#if defined(__SSE2__)
    // All four blocks, as the 64 bytes are there: fewer branches than stopping at the line's end.
    const auto block = [&](std::size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at));
        const auto bits = [](__m128i x) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(x)));
        };
        m.high |= bits(v) << at;
        m.space |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))) << at;
        m.a1 |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xA1)))) << at;
    };
    block(0);
    block(16);
    block(32);
    block(48);
#else
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = static_cast<unsigned char>(line[i]);
        m.high |= std::uint64_t{b >= 0x80} << i;
        m.space |= std::uint64_t{b == ' '} << i;
        m.a1 |= std::uint64_t{b == 0xA1} << i;
    }
#endif
    const std::uint64_t in_line = size == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
    m.high &= in_line;
    m.space &= in_line;
    m.a1 &= in_line;
    return m;
}

// The line has a 20, or two A1 side by side (an ideographic space, or the second byte of a
// character and the first of the next), in it: it may hold a space.
bool holds_space(std::string_view line) {
#if defined(__SSE2__)
    if (line.size() >= 17) {
        const __m128i space = _mm_set1_epi8(' ');
        const __m128i a1 = _mm_set1_epi8(static_cast<char>(0xA1));
        // The last byte can only start a space of two bytes, not be one.
        return any_block_shows(line, [&](__m128i v, __m128i after) {
            const __m128i two_a1 = _mm_and_si128(_mm_cmpeq_epi8(v, a1), _mm_cmpeq_epi8(after, a1));
            return _mm_or_si128(_mm_cmpeq_epi8(v, space), two_a1);
        });
    }
#endif
    Found found;
    look_one_at_a_time(line, found);
    return found.space;
}

}  // namespace

std::optional<std::uint64_t> space_mask(const char* line, std::size_t size) {
    if (size == 0 || size > kMappedLine) return std::nullopt;
    const ByteMasks m = masks_of(line, size);
    // Most lines have no 20 and no A1 A1 at all: no need to tell their characters apart.
    if ((m.space | (m.a1 & (m.a1 >> 1))) == 0) return 0;
    constexpr std::uint64_t kEven = 0x5555555555555555u;  // bytes 0, 2, 4, ...
    constexpr std::uint64_t kOdd = ~kEven;
    // The runs of high bytes that start at an odd byte: adding its first bit to a run carries
    // through it and clears it (the carry lands on the byte after the run, which is no high byte).
    const std::uint64_t run_starts = m.high & ~(m.high << 1);
    const std::uint64_t runs_from_even = (m.high + (run_starts & kOdd)) & m.high;
    const std::uint64_t runs_from_odd = m.high & ~runs_from_even;
    // The first bytes of the two-byte characters.
    const std::uint64_t firsts = (runs_from_even & kEven) | (runs_from_odd & kOdd);
    const std::uint64_t run_ends = m.high & ~(m.high >> 1);
    if ((run_ends & firsts) != 0) return std::nullopt;  // a run of odd length
    const std::uint64_t ideographic = firsts & m.a1 & (m.a1 >> 1);
    const std::uint64_t spaces = m.space | ideographic | (ideographic << 1);
    if ((spaces & 1) != 0 || (spaces >> (size - 1)) != 0) return std::nullopt;
    return spaces;
}

bool stay_as_they_are(std::string_view line) {
#if defined(__SSE2__)
    if (line.size() >= 17) {
        const __m128i space = _mm_set1_epi8(' ');
        // ASCII 20-7F with no two spaces side by side (signed, 00-1F and 80-FF are below 20;
        // the bytes after are the line's too, the last one among them): English words.
        const bool plain = !any_block_shows(line, [&](__m128i v, __m128i after) {
            const __m128i outside =
                _mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmplt_epi8(after, space));
            const __m128i two_spaces =
                _mm_and_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(after, space));
            return _mm_or_si128(outside, two_spaces);
        });
        // Or no space in it at all: Chinese, mostly.
        return plain || !holds_space(line);
    }
#endif
    Found found;
    look_one_at_a_time(line, found);
    return !found.space || !found.not_plain;
}

}  // namespace zurvane::line_spaces
