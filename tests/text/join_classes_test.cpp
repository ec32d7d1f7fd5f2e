// The classes by which the smart line joiner decides what goes between two characters.
#include "text/join_classes.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "support/hex.h"

namespace zurvane {
namespace {

using testing::hex;
using enum JoinClass;

// shown labels the case, since the bytes in character are unreadable in a failure message.
struct ClassCase {
    const char* shown;
    std::string character;  // GBK or GB18030 bytes
    JoinClass join_class;
};

// Prints the label and the hex of the bytes for each failing case; every case is checked even
// after a failure.
void expect_classes(std::span<const ClassCase> cases) {
    for (const ClassCase& c : cases) {
        EXPECT_EQ(join_class(c.character), c.join_class) << c.shown << " " << hex(c.character);
    }
}

// Row A1 holds kPunctuation, kAmbiguous and kWide characters, so the class depends on the second
// byte, not on the lead byte alone. Bytes that start no character (lead 80 or FF, or a pair that
// is half a four-byte sequence) fall to kOther, like ASCII.
TEST(JoinClasses, TwoByteCharactersByTheirGbkRows) {
    const ClassCase cases[] = {
        {"a", "a", kOther},
        {"-", "-", kOther},
        {"中 (GB 2312)", "\xD6\xD0", kWide},
        {"丂 (GBK/3)", "\x81\x40", kWide},
        {"GBK/4", "\xAA\x40", kWide},
        {"user-defined area", "\xAA\xA1", kWide},
        {"、", "\xA1\xA2", kPunctuation},
        {"。", "\xA1\xA3", kPunctuation},
        {"～", "\xA1\xAB", kPunctuation},
        {"】", "\xA1\xBF", kPunctuation},
        {"·", "\xA1\xA4", kAmbiguous},
        {"—", "\xA1\xAA", kAmbiguous},
        {"…", "\xA1\xAD", kAmbiguous},
        {"‘", "\xA1\xAE", kAmbiguous},
        {"”", "\xA1\xB1", kAmbiguous},
        {"々", "\xA1\xA9", kWide},
        {"≤", "\xA1\xDC", kAmbiguous},
        {"＄", "\xA1\xE7", kPunctuation},
        {"〓", "\xA1\xFE", kPunctuation},
        {"①", "\xA2\xD9", kAmbiguous},
        {"㈠", "\xA2\xE5", kWide},
        {"！", "\xA3\xA1", kPunctuation},
        {"Ａ (full-width)", "\xA3\xC1", kPunctuation},
        {"ぁ", "\xA4\xA1", kWide},
        {"ア", "\xA5\xA2", kWide},
        {"α", "\xA6\xC1", kOther},
        {"︵", "\xA6\xE0", kPunctuation},
        {"а (Cyrillic)", "\xA7\xD1", kOther},
        {"ā", "\xA8\xA1", kOther},
        {"―", "\xA8\x44", kAmbiguous},
        {"〝", "\xA8\x94", kPunctuation},
        {"ㄅ", "\xA8\xC5", kWide},
        {"‐", "\xA9\x5C", kAmbiguous},
        {"﹐", "\xA9\x6F", kPunctuation},
        {"〇", "\xA9\x96", kWide},
        {"─", "\xA9\xA4", kAmbiguous},
        {"lead byte 80", "\x80\x41", kOther},
        {"lead byte FF", "\xFF\xA1", kOther},
        {"second byte 30 (half a four-byte sequence)", "\x81\x30", kOther},
    };
    expect_classes(cases);
}

// Four-byte sequences are classed by the code point they decode to, so one range of sequences can
// mix classes. A sequence that stands for nothing, or lies beyond U+10FFFF, is kOther, as an
// invalid pair is.
TEST(JoinClasses, FourByteSequencesByTheCharacterTheyStandFor) {
    const ClassCase cases[] = {
        {"U+0080", "\x81\x30\x81\x30", kOther},
        {"ñ", "\x81\x30\x8A\x39", kOther},
        {"‚ (U+201A)", "\x81\x36\xA5\x35", kAmbiguous},
        {"㐀 (extension A)", "\x81\x39\xEE\x39", kWide},
        {"㈀", "\x81\x39\xBE\x30", kWide},
        {"U+9FA6", "\x82\x35\x8F\x33", kWide},
        {"글 (Hangul)", "\x82\x38\x84\x37", kOther},
        {"｟ (full-width)", "\x84\x31\x95\x35", kPunctuation},
        {"ｶ (half-width katakana)", "\x84\x31\x97\x38", kWide},
        {"U+20000 (extension B)", "\x95\x32\x82\x36", kWide},
        {"😀", "\x94\x39\xFC\x36", kAmbiguous},
        {"a sequence that stands for nothing", "\x85\x30\x81\x30", kOther},
        {"beyond U+10FFFF", "\xFE\x39\xFE\x39", kOther},
    };
    expect_classes(cases);
}

}  // namespace
}  // namespace zurvane
