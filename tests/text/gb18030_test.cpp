// GB18030's four-byte sequences: where they are, and the code points they stand for. The
// encoding bridge's tests check every sequence of the Basic Multilingual Plane against iconv.
#include "text/gb18030.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/hex.h"

namespace zurvane {
namespace {

using testing::hex;

TEST(Gb18030, FindsFourByteSequencesFromACharacterBoundary) {
    EXPECT_TRUE(gb18030::is_four_byte_at("\x81\x30\x81\x30", 0));
    EXPECT_TRUE(gb18030::is_four_byte_at("a\xFE\x39\xFE\x39", 1));
    EXPECT_FALSE(gb18030::is_four_byte_at("\x81\x30\x81", 0));      // cut short
    EXPECT_FALSE(gb18030::is_four_byte_at("\x80\x30\x81\x30", 0));  // 80 starts none
    EXPECT_FALSE(gb18030::is_four_byte_at("\x81\x30\xFF\x30", 0));
    EXPECT_FALSE(gb18030::is_four_byte_at("\x81\x40\x81\x30", 0));
    EXPECT_FALSE(gb18030::is_four_byte_at("\x81\x30\x81\x3A", 0));
}

TEST(Gb18030, DecodesCodePoints) {
    const struct {
        std::string bytes;
        std::optional<char32_t> code_point;
    } cases[] = {
        {"\x81\x30\x81\x30", 0x80},    // the first sequence
        {"\x81\x35\xF4\x37", 0xE7C7},  // a range of one
        {"\x82\x38\x84\x37", 0xAE00},  // Hangul
        {"\x84\x31\xA4\x39", 0xFFFF},  // the last of the plane
        {"\x84\x31\xA5\x30", std::nullopt}, {"\x85\x30\x81\x30", std::nullopt},
        {"\x90\x30\x81\x30", 0x10000},      {"\x94\x39\xFC\x36", 0x1F600},
        {"\x95\x32\x82\x36", 0x20000},      {"\xE3\x32\x9A\x35", 0x10FFFF},  // the last of all
        {"\xE3\x32\x9A\x36", std::nullopt}, {"\xFE\x39\xFE\x39", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gb18030::code_point(c.bytes), c.code_point) << hex(c.bytes);
    }
}

}  // namespace
}  // namespace zurvane
