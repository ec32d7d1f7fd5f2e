// The character classes by which the smart line joiner decides what goes between two characters
// where it joins two lines or meets a run of spaces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zurvane {

enum class JoinClass : std::uint8_t {
    // Letters, digits and signs of the alphabetic scripts (ASCII, Greek, Cyrillic, pinyin),
    // Hangul (Korean puts spaces between its words), control characters, everything unassigned:
    // a space between two of these stays.
    kOther,
    // Chinese characters, kana, bopomofo and the like: nothing between two of them.
    kWide,
    // Chinese punctuation and the full-width forms: nothing on either side of them.
    kPunctuation,
    // Punctuation and symbols that GBK shows full width but Unicode gives an ambiguous width
    // (curly quotes, dashes, ellipsis, middle dot, maths, arrows, shapes) and emoji: nothing
    // between them and a wide character, a space between them and anything else.
    kAmbiguous,
};

namespace detail {
// By (lead byte - 0x80) * 256 + second byte.
extern const std::array<JoinClass, 128 * 256> kTwoByteJoinClasses;
JoinClass four_byte_join_class(std::string_view four_bytes);
}  // namespace detail

// The class of one character: one byte, a two-byte GBK character or a four-byte GB18030
// sequence (which is classed by the Unicode character it stands for).
inline JoinClass join_class(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    switch (character.size()) {
        case 2:
            if (byte(0) < 0x80) return JoinClass::kOther;  // not a two-byte character
            return detail::kTwoByteJoinClasses[(byte(0) - 0x80) * 256 + byte(1)];
        case 4:
            return detail::four_byte_join_class(character);
        default:  // ASCII
            return JoinClass::kOther;
    }
}

}  // namespace zurvane
