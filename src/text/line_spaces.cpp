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

}  // namespace

bool stay_as_they_are(std::string_view line) {
#if defined(__SSE2__)
    if (line.size() >= 17) {
        const __m128i space = _mm_set1_epi8(' ');
        const __m128i a1 = _mm_set1_epi8(static_cast<char>(0xA1));
        // ASCII 20-7F with no two spaces side by side (signed, 00-1F and 80-FF are below 20;
        // the bytes after are the line's too, the last one among them): English words.
        const bool plain = !any_block_shows(line, [&](__m128i v, __m128i after) {
            const __m128i outside =
                _mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmplt_epi8(after, space));
            const __m128i two_spaces =
                _mm_and_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(after, space));
            return _mm_or_si128(outside, two_spaces);
        });
        if (plain) return true;
        // No 20 and no A1 A1 anywhere (the last byte can only start neither): Chinese with no
        // space in it.
        return !any_block_shows(line, [&](__m128i v, __m128i after) {
            const __m128i two_a1 = _mm_and_si128(_mm_cmpeq_epi8(v, a1), _mm_cmpeq_epi8(after, a1));
            return _mm_or_si128(_mm_cmpeq_epi8(v, space), two_a1);
        });
    }
#endif
    Found found;
    look_one_at_a_time(line, found);
    return !found.space || !found.not_plain;
}

}  // namespace zurvane::line_spaces
