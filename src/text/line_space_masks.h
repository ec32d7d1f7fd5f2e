// Where the spaces of a short line are, from masks of its bytes: the part of
// line_spaces::space_mask that the SSE2 and the AVX2 builds of it share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zurvane::line_spaces::detail {

// The 64 bytes at a line as masks, bit i for byte i.
struct ByteMasks {
    std::uint64_t high = 0;   // 80-FF
    std::uint64_t space = 0;  // 20
    std::uint64_t a1 = 0;     // A1
};

// space_mask's result from the masks of the line's 64 bytes, for a line of 1 to 64 bytes.
inline std::optional<std::uint64_t> spaces_from(ByteMasks m, std::size_t size) {
    const std::uint64_t in_line = size == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
    m.high &= in_line;
    m.space &= in_line;
    m.a1 &= in_line;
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

// space_mask built for SSE2 (a byte at a time where the build has no SSE2), for a line of 1 to
// 64 bytes: what space_mask runs where the AVX2 build below is not run.
std::optional<std::uint64_t> space_mask_by_sse2(const char* line, std::size_t size);

// space_mask built for AVX2 (line_spaces_avx2.cpp), two 32-byte compares where SSE2 needs four;
// null where the build has no AVX2. Only for a processor that runs it, and a line of 1 to 64
// bytes.
using SpaceMaskKernel = std::optional<std::uint64_t> (*)(const char* line, std::size_t size);
SpaceMaskKernel avx2_space_mask();

}  // namespace zurvane::line_spaces::detail
