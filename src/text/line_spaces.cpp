#include "text/line_spaces.h"

#include <cstddef>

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
// The 16 bytes at p, each with the byte after it.
void look_at_16(const char* p, Found& found) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i a1 = _mm_set1_epi8(static_cast<char>(0xA1));
    const __m128i spaces = _mm_cmpeq_epi8(v, space);
    const __m128i two_spaces = _mm_and_si128(spaces, _mm_cmpeq_epi8(after, space));
    const __m128i two_a1 = _mm_and_si128(_mm_cmpeq_epi8(v, a1), _mm_cmpeq_epi8(after, a1));
    // Signed, 00-1F and 80-FF are below 20.
    const __m128i outside = _mm_cmplt_epi8(v, space);
    found.space = found.space || _mm_movemask_epi8(_mm_or_si128(spaces, two_a1)) != 0;
    found.not_plain = found.not_plain || _mm_movemask_epi8(_mm_or_si128(outside, two_spaces)) != 0;
}
#endif

}  // namespace

bool stay_as_they_are(std::string_view line) {
    Found found;
#if defined(__SSE2__)
    // Blocks of 16 bytes with the byte after each, the last block overlapping the one before.
    constexpr std::size_t kSpan = 17;
    if (line.size() >= kSpan) {
        for (std::size_t i = 0; i + kSpan <= line.size(); i += 16) {
            look_at_16(line.data() + i, found);
            if (found.space && found.not_plain) return false;
        }
        look_at_16(line.data() + line.size() - kSpan, found);
        // The last byte, which the blocks saw only as the byte after another.
        look_one_at_a_time(line.substr(line.size() - 1), found);
        return !found.space || !found.not_plain;
    }
#endif
    look_one_at_a_time(line, found);
    return !found.space || !found.not_plain;
}

}  // namespace zurvane::line_spaces
