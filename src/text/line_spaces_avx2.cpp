// space_mask (line_spaces.cpp) on AVX2: two 32-byte compares where SSE2 needs four. Compiled for
// AVX2 alone (see CMakeLists.txt); line_spaces.cpp calls it only where the processor runs it.
#include "text/line_space_masks.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace zurvane::line_spaces::detail {

#if defined(__AVX2__)
namespace {

std::optional<std::uint64_t> space_mask(const char* line, std::size_t size) {
    const auto bits = [](__m256i x) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(x)));
    };
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + 32));
    const __m256i space = _mm256_set1_epi8(' ');
    const __m256i a1 = _mm256_set1_epi8(static_cast<char>(0xA1));
    ByteMasks m;
    m.high = bits(low) | bits(high) << 32;
    m.space = bits(_mm256_cmpeq_epi8(low, space)) | bits(_mm256_cmpeq_epi8(high, space)) << 32;
    m.a1 = bits(_mm256_cmpeq_epi8(low, a1)) | bits(_mm256_cmpeq_epi8(high, a1)) << 32;
    return spaces_from(m, size);
}

}  // namespace

SpaceMaskKernel avx2_space_mask() {
    return space_mask;
}
#else
SpaceMaskKernel avx2_space_mask() {
    return nullptr;
}
#endif

}  // namespace zurvane::line_spaces::detail
