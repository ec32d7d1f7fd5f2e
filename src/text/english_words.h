// The English word table by which the line joiner decides hyphens at line ends: the words of a
// Debian word list, made into a sorted table of hashes at build time and compiled in, so that
// every build decides alike and nothing is read or parsed at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zurvane::english_words {

// FNV-1a of the bytes, with ASCII capitals taken as lower case (the table is of lower-case words).
constexpr std::uint32_t hash(std::string_view word) {
    std::uint32_t h = 0x811C9DC5u;
    for (char c : word) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + ('a' - 'A'));
        h = (h ^ b) * 0x01000193u;
    }
    return h;
}

// Whether the word (ASCII letters, any case) is in the table. A word that is not may, about
// once in 30,000, be taken for one.
bool contains(std::string_view word);

// Whether the word (ASCII letters, any case) is a technical word written as one that the word
// list lacks ("makefile", "symlinked", "runlevels"): the word itself, or with -s, -es, -d, -ed or
// -ing after it.
bool is_technical_word(std::string_view word);

namespace detail {
extern const std::uint32_t kHashes[];  // sorted
extern const std::size_t kHashCount;
}  // namespace detail

}  // namespace zurvane::english_words
