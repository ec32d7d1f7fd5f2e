// The smart line joiner's fast scans (smart_join/scans.h) against their plain twins, which read
// a byte at a time: on blocks made to hit each case of the bit tricks (every byte value at every
// place, spaces at the ends, A1 A1 in and across the two-byte lanes, the byte after the block),
// and on random blocks. A few rows with known answers keep the twins themselves honest.
#include "text/smart_join/scans.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <string_view>

#include "exact_bytes.h"
#include "sanitizer_scale.h"
#include "support/hex.h"

namespace zurvane::smart_join {
namespace {

using testing::bytes;
using testing::ExactBytes;
using testing::hex;

// The block at pos of text, with the byte after it (which plain_ascii_block's callers always
// have), answered alike by both.
::testing::AssertionResult ascii_twins_agree(std::string_view text, std::size_t pos = 0) {
    const ExactBytes exact(text);
    const bool fast = smart_join::plain_ascii_block(exact.view(), pos);
    if (fast == plain::plain_ascii_block(exact.view(), pos)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "plain_ascii_block says " << fast << ", its plain twin not, at " << pos << " of "
           << hex(text);
}

::testing::AssertionResult wide_twins_agree(std::string_view text, std::size_t pos = 0) {
    const ExactBytes exact(text);
    const bool fast = smart_join::wide_block(exact.view(), pos);
    if (fast == plain::wide_block(exact.view(), pos)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "wide_block says " << fast << ", its plain twin not, at " << pos << " of "
           << hex(text);
}

::testing::AssertionResult mangled_twins_agree(std::string_view text) {
    const ExactBytes exact(text);
    const bool fast = smart_join::holds_mangled_pairs(exact.view());
    if (fast == plain::holds_mangled_pairs(exact.view())) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "holds_mangled_pairs says " << fast << ", its plain twin not, in " << text.size()
           << " bytes: " << hex(text);
}

// Whether twins agree on each of the bases with one byte replaced, by every value at every
// place; the first disagreement otherwise.
template <typename Agree>
::testing::AssertionResult agree_with_every_byte_at_every_place(std::span<const std::string> bases,
                                                                Agree agree) {
    for (const std::string& base : bases) {
        for (std::size_t place = 0; place < base.size(); ++place) {
            for (int value = 0; value < 256; ++value) {
                std::string text = base;
                text[place] = static_cast<char>(value);
                if (::testing::AssertionResult result = agree(text); !result) return result;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(SmartJoinScans, PlainAsciiBlockKnownAnswers) {
    struct Case {
        std::string block_and_after;  // eight bytes and the one after them
        bool plain;
    };
    const Case cases[] = {
        {"abcdefghi", true},
        {"a b c d e", true},      // spaces alone between characters
        {"abcdefg h", true},      // a space last in the block, a character after it
        {" bcdefghi", true},      // a space first (after a character that is no space)
        {"abcdefg  ", false},     // a space last, and a space after the block
        {"abcdefg \xB0", false},  // a space last, and a lead byte after it
        {"abcdefg \r", false},    // a space last, and a control character after it
        {"abc  fghi", false},     // two spaces side by side
        {"abc\tefghi", false},    // a control character
        {"abcdefg\x80i", false},  // a high byte
        {"abcdefgh\x80", true},   // the byte after a block that ends in no space is free
        {"abcd\x7Fzghi", true},   // DEL is taken as a character, as the writer takes it
        {std::string("abc\0efghi", 9), false},
    };
    for (const Case& c : cases) {
        const ExactBytes exact(c.block_and_after);
        EXPECT_EQ(smart_join::plain_ascii_block(exact.view(), 0), c.plain)
            << hex(c.block_and_after);
        EXPECT_EQ(plain::plain_ascii_block(exact.view(), 0), c.plain) << hex(c.block_and_after);
    }
}

// Every byte value at every place of the block and the byte after it, on blocks with no
// space, with spaces alone, and with spaces at both ends.
TEST(SmartJoinScans, PlainAsciiBlockMatchesItsTwinForEveryByteAtEveryPlace) {
    const std::string bases[] = {"abcdefghi", "a b c d e", " bcdefg h", "x,y.z!  q", "0123456 ~"};
    EXPECT_TRUE(agree_with_every_byte_at_every_place(
        bases, [](const std::string& text) { return ascii_twins_agree(text); }));
}

// Every pattern of nine bytes from four: a space, a letter, a control character and a high
// byte; spaces side by side and alone, at the ends and before the byte after the block.
TEST(SmartJoinScans, PlainAsciiBlockMatchesItsTwinForEveryPatternOfFourBytes) {
    const unsigned char kBytes[] = {' ', 'a', 0x1F, 0x80};
    std::string text(9, ' ');
    for (int pattern = 0; pattern < 1 << 18; ++pattern) {
        for (int i = 0; i < 9; ++i) text[i] = static_cast<char>(kBytes[pattern >> (2 * i) & 3]);
        ASSERT_TRUE(ascii_twins_agree(text));
    }
}

TEST(SmartJoinScans, WideBlockKnownAnswers) {
    struct Case {
        std::string block;
        bool wide;
    };
    const Case cases[] = {
        {bytes({0xD6, 0xD0, 0xCE, 0xC4, 0xB0, 0xA1, 0xA3, 0xAC}), true},   // 中文啊，
        {bytes({0xA1, 0xA1, 0xCE, 0xC4, 0xB0, 0xA1, 0xA3, 0xAC}), false},  // 　 first
        {bytes({0xD6, 0xD0, 0xCE, 0xC4, 0xB0, 0xA1, 0xA1, 0xA1}), false},  // 　 last
        // A1 A1 across two characters (啊 and “) is no ideographic space.
        {bytes({0xB0, 0xA1, 0xA1, 0xB0, 0xB0, 0xA1, 0xA1, 0xB0}), true},
        {bytes({0xD6, 0xD0, 0xCE, 0x41, 0xB0, 0xA1, 0xA3, 0xAC}), false},  // an ASCII second byte
        {bytes({0xD6, 0xD0, 0xCE, 0xC4, 0xB0, 0xA1, 0x20, 0xAC}), false},  // an ASCII byte
    };
    for (const Case& c : cases) {
        const ExactBytes exact(c.block);
        EXPECT_EQ(smart_join::wide_block(exact.view(), 0), c.wide) << hex(c.block);
        EXPECT_EQ(plain::wide_block(exact.view(), 0), c.wide) << hex(c.block);
    }
}

TEST(SmartJoinScans, WideBlockMatchesItsTwinForEveryByteAtEveryPlace) {
    const std::string bases[] = {
        bytes({0xD6, 0xD0, 0xCE, 0xC4, 0xB0, 0xA1, 0xA3, 0xAC}),
        bytes({0xA1, 0xA1, 0xA1, 0xA1, 0xA1, 0xA1, 0xA1, 0xA1}),
        bytes({0xA1, 0xA2, 0xA1, 0xA2, 0xA2, 0xA1, 0xA2, 0xA1}),  // next to A1 A1
        bytes({0x80, 0x80, 0xFF, 0xFF, 0x80, 0xFF, 0xFF, 0x80}),
    };
    EXPECT_TRUE(agree_with_every_byte_at_every_place(
        bases, [](const std::string& text) { return wide_twins_agree(text); }));
}

// Every pattern of A1 (half of an ideographic space), A0 and A2 (one below and one above), B0
// and 41 (an ASCII second byte) over the eight bytes: A1 A1 in every lane and across lanes.
TEST(SmartJoinScans, WideBlockMatchesItsTwinForEveryPatternOfA1Lanes) {
    const unsigned char kBytes[] = {0xA1, 0xA0, 0xA2, 0xB0, 0x41};
    std::string text(8, ' ');
    for (int pattern = 0; pattern < 5 * 5 * 5 * 5 * 5 * 5 * 5 * 5; ++pattern) {
        for (int i = 0, rest = pattern; i < 8; ++i, rest /= 5) {
            text[i] = static_cast<char>(kBytes[rest % 5]);
        }
        ASSERT_TRUE(wide_twins_agree(text));
    }
}

// Random blocks, anywhere in a text (the tricks read unaligned words), of bytes drawn now from
// all 256 and now from those near the edges of the classes.
TEST(SmartJoinScans, BlockScansMatchTheirTwinsOnRandomBlocks) {
    std::mt19937 engine(20260301);
    const unsigned char kNear[] = {' ', '!', 'a', '~', 0x1F, 0x7F, 0x80, 0xA0, 0xA1, 0xA2, 0xFF, 0};
    const auto random_byte = [&](bool near) {
        if (near) return static_cast<char>(kNear[engine() % sizeof kNear]);
        return static_cast<char>(engine() & 0xFF);
    };
    for (int round = 0; round < 100000 / testing::kSanitizerSlowdown; ++round) {
        const bool near = round % 2 == 0;
        const std::size_t pos = engine() % 8;
        std::string text;
        for (std::size_t i = 0; i < pos + 9; ++i) text += random_byte(near);
        ASSERT_TRUE(ascii_twins_agree(text, pos));
        ASSERT_TRUE(wide_twins_agree(text.substr(0, pos + 8), pos));
    }
}

TEST(SmartJoinScans, MangledPairsKnownAnswers) {
    struct Case {
        std::string text;
        bool holds;
    };
    const std::string filler(100, 'x');
    const Case cases[] = {
        {"", false},
        {"\x84", false},
        {"\x84\x30", true},                   // the start of a ligature
        {"\x81\x39", true},                   // the start of a Kangxi radical
        {"\x84\x31", true},                   // U+FEFF, U+FFFE
        {"\x81\x36", true},                   // U+200B, U+2011
        {"\x81\x30", true},                   // U+00A0
        {"\x84\x32\x81\x38\x85\x30", false},  // near misses
        {"\x30\x84", false},                  // the pair reversed
        {filler + "\x84\x30", true},          // in the bytes after the last whole block
        {filler.substr(0, 63) + "\x84\x30" + filler, true},  // across the first block's end
        {filler.substr(0, 64) + "\x81\x39", true},           // the last two bytes, past a block
        {filler.substr(0, 63) + "\x84", false},
    };
    for (const Case& c : cases) {
        const ExactBytes exact(c.text);
        EXPECT_EQ(smart_join::holds_mangled_pairs(exact.view()), c.holds) << hex(c.text);
        EXPECT_EQ(plain::holds_mangled_pairs(exact.view()), c.holds) << hex(c.text);
    }
}

// A pair and near misses at every place of texts as long as one, two and three blocks and a
// few bytes more or less (the fast scan reads 64 bytes a round and the byte after them, the
// rest a byte at a time).
TEST(SmartJoinScans, MangledPairsMatchTheirTwinAtEveryPlace) {
    const std::string pairs[] = {"\x84\x30", "\x81\x39", "\x84\x31", "\x81\x36",
                                 "\x81\x30", "\x84\x32", "\x81\x37", "\x80\x39",
                                 "\x85\x30", "\x81\x81", "\x30\x84"};
    const std::string fillers[] = {"x", "\xB0\xA1", "\x84", "\x39"};
    for (const std::string& filler : fillers) {
        for (const std::size_t size :
             {2, 3, 63, 64, 65, 66, 127, 128, 129, 130, 150, 191, 192, 193, 194}) {
            std::string base;
            while (base.size() < size) base += filler;
            base.resize(size);
            ASSERT_TRUE(mangled_twins_agree(base));
            for (const std::string& pair : pairs) {
                for (std::size_t place = 0; place + 2 <= size; ++place) {
                    std::string text = base;
                    text.replace(place, 2, pair);
                    ASSERT_TRUE(mangled_twins_agree(text));
                }
            }
        }
    }
}

TEST(SmartJoinScans, MangledPairsMatchTheirTwinOnRandomTexts) {
    std::mt19937 engine(20260302);
    const unsigned char kBytes[] = {0x84, 0x30, 0x31, 0x81, 0x36, 0x39, 0x80, 0x85, 'x', 0xB0};
    for (int round = 0; round < 20000 / testing::kSanitizerSlowdown; ++round) {
        std::string text(engine() % 300, ' ');
        // A byte in four from those of the pairs and their near misses: about a third of the
        // texts hold a pair.
        for (char& b : text) {
            b = engine() % 4 == 0 ? static_cast<char>(kBytes[engine() % sizeof kBytes]) : 'a';
        }
        ASSERT_TRUE(mangled_twins_agree(text));
    }
}

}  // namespace
}  // namespace zurvane::smart_join
