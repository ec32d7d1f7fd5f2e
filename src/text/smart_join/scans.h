// The smart line joiner's fast scans of the text: each reads several bytes at once where the
// plain loop beside it (scans.cpp, which the tests hold the fast one to) reads one at a time.
// They are small and inlined into the loops that join lines.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/gb18030.h"
#include "text/gbk.h"
#include "text/smart_join/thresholds.h"

namespace zurvane::smart_join {

// Bytes of the character at pos (a character boundary) of a text that ends at end: 1, 2 or 4.
// A lead byte that is the last byte is a character of its own.
// Asked of nearly every character, so kept small enough to be inlined; the four-byte check is
// reached only after a second byte 30-39, which no two-byte character has.
inline std::size_t character_length(std::string_view s, std::size_t pos, std::size_t end) {
    const unsigned char b = gbk::byte_at(s, pos);
    if (!gbk::is_lead(b) || pos + 1 >= end) return 1;
    const unsigned char second = gbk::byte_at(s, pos + 1);
    if (second < 0x30 || second > 0x39 || end - pos < 4) return 2;
    return gb18030::is_four_byte_at(s.substr(0, end), pos) ? 4 : 2;
}

// Eight bytes at pos of printable ASCII in which each space stands alone between two printable
// characters (the byte after them counts too), right after a one-byte character that is no
// space: spaces that stay as they are when spaces inside lines are handled. Read as one word.
inline bool plain_ascii_block(std::string_view s, std::size_t pos) {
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
        const unsigned char after = gbk::byte_at(s, pos + 8);
        if (after <= gbk::kSpace || after >= 0x80) return false;
    }
    return true;
}

// Eight bytes at pos, a character boundary, of four two-byte characters with both bytes
// 80-FF, none of them A1 A1: characters that are no space. Read as one word.
inline bool wide_block(std::string_view s, std::size_t pos) {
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
    __builtin_prefetch(s.data() + std::min(pos + thresholds::kPrefetchBytes, s.size()));
}

// Whether s holds the byte pair 84 30, 84 31, 81 30, 81 36 or 81 39 anywhere (the starts of
// ligatures, Kangxi radicals and the marks copiers leave), 64 bytes a round.
bool holds_mangled_pairs(std::string_view s);

// The same questions, a byte at a time.
namespace plain {
bool plain_ascii_block(std::string_view s, std::size_t pos);
bool wide_block(std::string_view s, std::size_t pos);
bool holds_mangled_pairs(std::string_view s);
}  // namespace plain

}  // namespace zurvane::smart_join
