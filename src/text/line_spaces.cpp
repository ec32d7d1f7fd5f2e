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
// What the 16 bytes at p, each with the byte after it, show: where a space may start, and where
// a byte is outside 20-7F or two spaces stand side by side, as bytes of FF in each mask.
struct Masks16 {
    __m128i space;
    __m128i not_plain;
};

Masks16 look_at_16(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i a1 = _mm_set1_epi8(static_cast<char>(0xA1));
    const __m128i spaces = _mm_cmpeq_epi8(v, space);
    const __m128i two_spaces = _mm_and_si128(spaces, _mm_cmpeq_epi8(after, space));
    const __m128i two_a1 = _mm_and_si128(_mm_cmpeq_epi8(v, a1), _mm_cmpeq_epi8(after, a1));
    // Signed, 00-1F and 80-FF are below 20. The bytes after are the line's too.
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmplt_epi8(after, space));
    return {_mm_or_si128(spaces, two_a1), _mm_or_si128(outside, two_spaces)};
}
#endif

}  // namespace

bool stay_as_they_are(std::string_view line) {
#if defined(__SSE2__)
    // Blocks of 16 bytes with the byte after each, the last block overlapping the one before.
    constexpr std::size_t kSpan = 17;
    if (line.size() >= kSpan) {
        __m128i space = _mm_setzero_si128();
        __m128i not_plain = _mm_setzero_si128();
        const auto add = [&](std::size_t at) {
            const Masks16 m = look_at_16(line.data() + at);
            space = _mm_or_si128(space, m.space);
            not_plain = _mm_or_si128(not_plain, m.not_plain);
        };
        for (std::size_t i = 0; i + kSpan <= line.size(); i += 16) add(i);
        add(line.size() - kSpan);
        return _mm_movemask_epi8(space) == 0 || _mm_movemask_epi8(not_plain) == 0;
    }
#endif
    Found found;
    look_one_at_a_time(line, found);
    return !found.space || !found.not_plain;
}

}  // namespace zurvane::line_spaces
