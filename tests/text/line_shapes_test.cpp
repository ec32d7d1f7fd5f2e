// What a single line looks like to the smart line joiner: here, whether a line with a page
// number at one end may be a running head.
#include "text/line_shapes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/hex.h"

namespace zurvane {
namespace {

using testing::hex;

TEST(LineShapes, HeadWordsAreTheLineWithoutItsPageNumber) {
    struct Case {
        std::string line;
        std::string words;
    };
    const Case cases[] = {
        {"User Guide 12 / 233", "User Guide"},
        {"41 Chapter 3", "Chapter"},  // a number at both ends: either may be the page's
        {"Debian \xB3\xA3\xBC\xFB\xCE\xCA\xCC\xE2 12", "Debian \xB3\xA3\xBC\xFB\xCE\xCA\xCC\xE2"},
        {"12", ""},
        {"12 / 233", ""},
        {"Chapter three", ""},
        {"Chapter 12345", ""},  // too many digits for a page
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(line_shapes::head_words(c.line)), hex(c.words)) << c.line;
    }
}

// Titles, as running heads give them, against pieces of sentences that happen to start or end
// in a number.
TEST(LineShapes, TellsTheWordsOfARunningHeadFromThoseOfASentence) {
    struct Case {
        std::string words;
        bool running_text;
    };
    const Case cases[] = {
        {"The Debian FAQ and Guide for Debian Maintainers", false},
        {"CHAPTER 6. THE DEBIAN ARCHIVES", false},
        {"Step 2: Generate Template Files", false},
        {"Debian \xB3\xA3\xBC\xFB\xCE\xCA\xCC\xE2", false},  // Debian 常见问题
        {"Intel machines reached a throughput of about", true},
        {"December 24 to January", true},  // a number between words
        {"to January", true},              // a small word first
        {"The meeting is scheduled for Monday, March", true},
        {"It was done. The Debian", true},
        {"DESTDIR=debian/debhello", true},                 // a name in lower case after a mark
        {"2014-2021). March", true},                       // a full stop after a bracket
        {"Debian GNU/Linux Maintainers' Make-up", false},  // a full stop after a word in lower case
        // 年的新版，这些: a clause mark
        {"\xC4\xEA\xB5\xC4\xD0\xC2\xB0\xE6\xA3\xAC\xD5\xE2\xD0\xA9", true},
        // 缩短到了现在: 了 and 在 are what sentences are made with
        {"\xCB\xF5\xB6\xCC\xB5\xBD\xC1\xCB\xCF\xD6\xD4\xDA", true},
        // 中华人民共和国国家标准信息技术: more Chinese than a title holds
        {"\xD6\xD0\xBB\xAA\xC8\xCB\xC3\xF1\xB9\xB2\xBA\xCD\xB9\xFA"
         "\xB9\xFA\xBC\xD2\xB1\xEA\xD7\xBC\xD0\xC5\xCF\xA2\xBC\xBC\xCA\xF5",
         true},
        // Руководство для: a Cyrillic word in lower case
        {"\xA7\xB2\xA7\xE5\xA7\xDC\xA7\xE0\xA7\xD3\xA7\xE0\xA7\xD5\xA7\xE3\xA7\xE4\xA7\xD3\xA7\xE0 "
         "\xA7\xD5\xA7\xDD\xA7\xF1",
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_shapes::reads_as_running_text(c.words), c.running_text) << hex(c.words);
    }
}

TEST(LineShapes, ARunningHeadInCapitalsHasAWordOfTwoCapitals) {
    EXPECT_TRUE(line_shapes::is_running_head("CHAPTER 5. \xBB\xF9\xB1\xBE"));  // 基本
    EXPECT_TRUE(line_shapes::is_running_head("5.6. DEBIAN/RULES"));
    EXPECT_TRUE(line_shapes::is_running_head("2.9. \xA7\xB0\xA7\xB1\xA7\xB2"));  // Cyrillic
    EXPECT_FALSE(line_shapes::is_running_head("A.5. \xB0\xEF\xD6\xFA"));         // A.5. 帮助
    EXPECT_FALSE(line_shapes::is_running_head("CHAPTER 5. Basics"));
    EXPECT_FALSE(line_shapes::is_running_head("\x81\x36\xA6\x31 USB"));  // • USB
    // GUI（图形）: Chinese with a name in capitals, which only a chapter's head may hold
    EXPECT_FALSE(line_shapes::is_running_head("GUI\xA3\xA8\xCD\xBC\xD0\xCE\xA3\xA9"));
    EXPECT_TRUE(line_shapes::is_running_head("CHAPTER 3. \xB9\xA4\xBE\xDF"));  // 工具
}

}  // namespace
}  // namespace zurvane
