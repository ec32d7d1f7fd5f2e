#include "text/gb18030_conversion.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "text/gb18030.h"

namespace zurvane::gb18030 {
namespace {

// The code point of each two-byte sequence, 0 for none: 126 lead bytes 81-FE, each with 190
// second bytes 40-7E and 80-FE. GB18030 gives these no rule; the table is the converter's.
constexpr char32_t kTwoByte[] = {
#include "text/gb18030_two_byte.inc"
};
constexpr std::size_t kSecondBytes = 190;
static_assert(std::size(kTwoByte) == 126 * kSecondBytes);

constexpr std::uint32_t kLastBmpIndex = 39419;              // 84 31 A4 39
constexpr std::uint32_t kFirstSupplementaryIndex = 189000;  // 90 30 81 30 is U+10000

bool between(unsigned char b, unsigned char low, unsigned char high) {
    return b >= low && b <= high;
}

// A lead byte's row holds the second bytes 40-7E, then 80-FE.
constexpr std::size_t kSecondBytesBelow7F = 0x7F - 0x40;

// Where the second byte b of a two-byte sequence stands in its lead byte's row, or nothing.
std::optional<std::size_t> second_byte_column(unsigned char b) {
    if (between(b, 0x40, 0x7E)) return b - 0x40;
    if (between(b, 0x80, 0xFE)) return b - 0x80 + kSecondBytesBelow7F;
    return std::nullopt;
}

std::uint32_t second_byte_of_column(std::size_t column) {
    return column < kSecondBytesBelow7F ? 0x40 + column : 0x80 + (column - kSecondBytesBelow7F);
}

// A character's bytes packed into one number, first byte highest: two-byte sequences are
// 8140-FEFE, four-byte ones 81308130-FE39FE39, and 0 stands for none.
using Packed = std::uint32_t;

Packed pack(std::string_view bytes) {
    Packed packed = 0;
    for (unsigned char b : bytes) packed = packed << 8 | b;
    return packed;
}

void append_packed(Packed packed, std::string& text) {
    if (packed > 0xFFFF) {
        text += static_cast<char>(packed >> 24);
        text += static_cast<char>(packed >> 16 & 0xFF);
    }
    text += static_cast<char>(packed >> 8 & 0xFF);
    text += static_cast<char>(packed & 0xFF);
}

// The four-byte sequence of an index counted from 81 30 81 30.
Packed four_bytes_of(std::uint32_t index) {
    return (0x81 + index / 12600) << 24 | (0x30 + index / 1260 % 10) << 16 |
           (0x81 + index / 10 % 126) << 8 | (0x30 + index % 10);
}

std::string unpacked(Packed packed) {
    std::string bytes;
    append_packed(packed, bytes);
    return bytes;
}

// What each character is written as, the other way round from the tables of sequences.
struct Encodings {
    std::vector<Packed> bmp;  // by code point below U+10000
    // The few characters beyond the plane that have a two-byte sequence, by code point; the
    // others follow their four-byte sequences' order.
    std::vector<std::pair<char32_t, Packed>> supplementary_two_byte;
};

Encodings make_encodings() {
    Encodings e;
    e.bmp.assign(0x10000, 0);
    for (std::uint32_t index = 0; index <= kLastBmpIndex; ++index) {
        const Packed bytes = four_bytes_of(index);
        if (const std::optional<char32_t> c = code_point(unpacked(bytes)); c && *c <= 0xFFFF) {
            e.bmp[*c] = bytes;
        }
    }
    // A character with a two-byte sequence is written with it, also where a four-byte sequence
    // held it in earlier editions.
    for (std::size_t i = 0; i < std::size(kTwoByte); ++i) {
        const char32_t c = kTwoByte[i];
        if (c == 0) continue;
        const Packed bytes =
            (0x81 + i / kSecondBytes) << 8 | second_byte_of_column(i % kSecondBytes);
        if (c <= 0xFFFF) {
            e.bmp[c] = bytes;
        } else {
            e.supplementary_two_byte.emplace_back(c, bytes);
        }
    }
    std::sort(e.supplementary_two_byte.begin(), e.supplementary_two_byte.end());
    return e;
}

const Encodings& encodings() {
    static const Encodings e = make_encodings();
    return e;
}

Packed encoding_of(char32_t c) {
    if (c <= 0xFFFF) return encodings().bmp[c];  // 0 for the surrogates
    if (c > 0x10FFFF) return 0;
    const auto& two_byte = encodings().supplementary_two_byte;
    const auto found =
        std::lower_bound(two_byte.begin(), two_byte.end(), std::pair<char32_t, Packed>(c, 0));
    if (found != two_byte.end() && found->first == c) return found->second;
    return four_bytes_of(kFirstSupplementaryIndex + (c - 0x10000));
}

void append_utf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

Decoded decode_at(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    if (lead == 0x80 || lead == 0xFF) return {kReplacementCharacter, 1};
    if (is_four_byte_at(text, pos)) {
        const std::string_view four = text.substr(pos, 4);
        const std::optional<char32_t> c = code_point(four);
        // In the plane, a sequence whose character has since moved to a two-byte sequence
        // stands for nothing (the converter follows the later editions there).
        const bool holds = c && (*c > 0xFFFF || encodings().bmp[*c] == pack(four));
        return {holds ? *c : kReplacementCharacter, 4};
    }
    if (pos + 1 < text.size()) {
        if (const auto column = second_byte_column(static_cast<unsigned char>(text[pos + 1]))) {
            const char32_t c = kTwoByte[(lead - 0x81) * kSecondBytes + *column];
            return {c != 0 ? c : kReplacementCharacter, 2};
        }
    }
    return {kReplacementCharacter, 1};
}

void append_character(char32_t code_point, std::string& text) {
    if (code_point < 0x80) {
        text += static_cast<char>(code_point);
        return;
    }
    const Packed bytes = encoding_of(code_point);
    append_packed(bytes != 0 ? bytes : encodings().bmp[kReplacementCharacter], text);
}

std::string to_utf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size() / 2 * 3 + 16);  // Chinese grows from two bytes to three
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decode_at(text, i);
        append_utf8(d.code_point, utf8);
        i += d.length;
    }
    return utf8;
}

std::string from_utf8(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size() / 3 * 2 + 16);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = std::min<std::size_t>(lead < 0xC0   ? 1
                                                         : lead < 0xE0 ? 2
                                                         : lead < 0xF0 ? 3
                                                                       : 4,
                                                         utf8.size() - i);
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        append_character(c, text);
        i += length;
    }
    return text;
}

}  // namespace zurvane::gb18030
