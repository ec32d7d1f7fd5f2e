#include "text/smart_join/scans.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zurvane::smart_join {
namespace {

// 84 30 and 81 39 start the ligatures and the Kangxi radicals; 84 31 (U+FFFE, U+FEFF), 81 36
// (U+200B, U+2011) and 81 30 (U+00A0) the marks that copiers leave (copier_marks.h).
bool mangled_pair_at(std::string_view s, std::size_t i) {
    const auto at = [s](std::size_t j) { return static_cast<unsigned char>(s[j]); };
    const unsigned char lead = at(i);
    const unsigned char second = at(i + 1);
    if (lead == 0x84) return second == 0x30 || second == 0x31;
    return lead == 0x81 && (second == 0x39 || second == 0x36 || second == 0x30);
}

}  // namespace

// One pass over the text that looks closer only at the rare blocks with a byte 80, 81, 84 or
// 85 (one compare finds all four): two searches, one for each pair, would read the whole text
// from memory twice, which costs as much as a copy of it.
bool holds_mangled_pairs(std::string_view s) {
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
            if (mangled_pair_at(s, i)) return true;
        }
    }
#endif
    for (; pos + 1 < s.size(); ++pos) {
        if (mangled_pair_at(s, pos)) return true;
    }
    return false;
}

namespace plain {

bool plain_ascii_block(std::string_view s, std::size_t pos) {
    for (std::size_t i = pos; i < pos + 8; ++i) {
        const unsigned char b = gbk::byte_at(s, i);
        if (b < gbk::kSpace || b >= 0x80) return false;
        if (b != gbk::kSpace) continue;
        // A space stands alone: no space right before it in the block, and the byte after it
        // (past the block too) printable ASCII other than a space.
        if (i > pos && gbk::byte_at(s, i - 1) == gbk::kSpace) return false;
        const unsigned char after = gbk::byte_at(s, i + 1);
        if (i + 1 == pos + 8 && (after <= gbk::kSpace || after >= 0x80)) return false;
    }
    return true;
}

bool wide_block(std::string_view s, std::size_t pos) {
    for (std::size_t i = pos; i < pos + 8; i += 2) {
        const unsigned char lead = gbk::byte_at(s, i);
        const unsigned char second = gbk::byte_at(s, i + 1);
        if (lead < 0x80 || second < 0x80) return false;
        if (lead == gbk::kIdeographicSpaceByte && second == gbk::kIdeographicSpaceByte) {
            return false;
        }
    }
    return true;
}

bool holds_mangled_pairs(std::string_view s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (mangled_pair_at(s, i)) return true;
    }
    return false;
}

}  // namespace plain
}  // namespace zurvane::smart_join
