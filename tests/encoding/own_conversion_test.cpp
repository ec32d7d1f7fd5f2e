// The text core's own GB18030 conversion (the Windows program's) against the iconv bridge (the
// Linux program's): the same bytes for every GB18030 sequence and every Unicode scalar value,
// both ways, and for any bytes. This is also what keeps the checked-in two-byte table
// (tools/make_gb18030_table.py) true to the C library.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/encoding/encoding.h"
#include "platform/encoding/line_ends.h"
#include "support/hex.h"
#include "support/utf8_of.h"
#include "text/gb18030_conversion.h"

namespace zurvane {
namespace {

using testing::hex;
using testing::utf8_of;

constexpr std::string_view kTextReplacement = "\x84\x31\xA4\x37";  // U+FFFD in GB18030

// iconv converts all entries at once; the own conversion takes them one by one, and each must
// give the bytes that iconv gave at that place.
void expect_same_entry_by_entry(const std::vector<std::string>& entries,
                                const std::function<std::string(std::string_view)>& own,
                                const std::function<std::string(std::string_view)>& iconv) {
    std::string all;
    for (const std::string& entry : entries) all += entry;
    const std::string by_iconv = iconv(all);
    std::size_t at = 0;
    for (const std::string& entry : entries) {
        const std::string by_own = own(entry);
        ASSERT_EQ(hex(by_iconv.substr(at, by_own.size())), hex(by_own)) << "from " << hex(entry);
        at += by_own.size();
    }
    EXPECT_EQ(at, by_iconv.size());
}

std::string own_to_utf8(std::string_view text) {
    return lf_from_crlf(gb18030::to_utf8(text));
}

std::string own_from_utf8(std::string_view utf8) {
    return gb18030::from_utf8(crlf_from_line_ends(utf8));
}

std::string four_bytes(std::uint32_t index) {
    return {static_cast<char>(0x81 + index / 12600), static_cast<char>(0x30 + index / 1260 % 10),
            static_cast<char>(0x81 + index / 10 % 126), static_cast<char>(0x30 + index % 10)};
}

TEST(OwnConversion, EveryTwoByteSequenceDecodesAsIconvDecodesIt) {
    std::vector<std::string> entries;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int second = 0x40; second <= 0xFE; ++second) {
            if (second == 0x7F) continue;
            entries.push_back({static_cast<char>(lead), static_cast<char>(second)});
        }
    }
    expect_same_entry_by_entry(entries, own_to_utf8, text_to_utf8);
}

// Every four-byte sequence of the plane and beyond it, and a sample of those between the two
// parts and past U+10FFFF, which stand for nothing.
TEST(OwnConversion, EveryFourByteSequenceDecodesAsIconvDecodesIt) {
    std::vector<std::string> entries;
    const auto add = [&](std::uint32_t first, std::uint32_t last, std::uint32_t step) {
        for (std::uint32_t index = first; index <= last; index += step) {
            entries.push_back(four_bytes(index));
        }
    };
    add(0, 39419, 1);           // 81 30 81 30 - 84 31 A4 39, the plane
    add(39420, 188999, 37);     // 84 31 A5 30 - 8F 39 FE 39, unassigned
    add(189000, 1303535, 1);    // 90 30 81 30 - E3 32 9A 35, U+10000 - U+10FFFF
    add(1303536, 1587599, 37);  // E3 32 9A 36 - FE 39 FE 39, past the last code point
    add(1587599, 1587599, 1);
    expect_same_entry_by_entry(entries, own_to_utf8, text_to_utf8);
}

TEST(OwnConversion, EveryScalarValueEncodesAsIconvEncodesIt) {
    std::vector<std::string> entries;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF) entries.push_back(utf8_of(c));
    }
    expect_same_entry_by_entry(entries, own_from_utf8,
                               [](std::string_view utf8) { return text_from_utf8(utf8); });
}

// The converter has no bytes for a few private-use code points (their two-byte sequences went to
// standard characters in later editions of GB18030): they, and only they, get U+FFFD's bytes.
TEST(OwnConversion, OnlyTwentyFourPrivateUseCodePointsHaveNoBytes) {
    int without_bytes = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFD) continue;
        std::string text;
        gb18030::append_character(c, text);
        if (text != kTextReplacement) continue;
        EXPECT_TRUE(c >= 0xE000 && c <= 0xF8FF) << std::hex << static_cast<std::uint32_t>(c);
        ++without_bytes;
    }
    EXPECT_EQ(without_bytes, 24);
}

// Bytes drawn to hit GB18030's structure: lead bytes, digit bytes, second bytes of both ranges,
// the bytes that are never valid, CR and LF.
TEST(OwnConversion, AnyBytesDecodeAsIconvDecodesThem) {
    static constexpr unsigned char kAlphabet[] = {
        'a',  '0',  '9',  ' ',  '\r', '\n', 0x30, 0x39, 0x3A, 0x40, 0x7E, 0x7F, 0x80, 0x81,
        0x82, 0x84, 0x90, 0xA1, 0xA2, 0xA6, 0xD6, 0xE3, 0xFE, 0xFF, 0x31, 0xA4, 0x37, 0x35};
    std::mt19937 random(18030);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);
    for (int i = 0; i < 20000; ++i) {
        std::string bytes(length(random), '\0');
        for (char& b : bytes) b = static_cast<char>(kAlphabet[pick(random)]);
        ASSERT_EQ(hex(own_to_utf8(bytes)), hex(text_to_utf8(bytes))) << "from " << hex(bytes);
    }
}

}  // namespace
}  // namespace zurvane
