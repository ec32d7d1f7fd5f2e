// What the smart line joiner must keep of a text: its characters but spaces, line ends and
// hyphens (a hyphen at a line end may go), whole and in order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zurvane::testing {

// Bytes of the character at i: 1, 2, or 4 for a four-byte GB18030 sequence.
inline std::size_t character_bytes(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    if (b(i) < 0x80 || i + 1 >= s.size()) return 1;
    if (b(i + 1) >= 0x30 && b(i + 1) <= 0x39 && i + 3 < s.size()) return 4;
    return 2;
}

inline std::string kept_characters(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = character_bytes(text, i);
        const std::string_view c = text.substr(i, n);
        if (c != " " && c != "\r" && c != "\n" && c != "-" && c != "\xA1\xA1") kept += c;
        i += n;
    }
    return kept;
}

}  // namespace zurvane::testing
