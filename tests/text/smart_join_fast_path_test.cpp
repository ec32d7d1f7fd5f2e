// The smart line joiner's fast path for plain lines of prose (plain_joint in
// smart_join/joint_rules.h) is the exact complement of the full decision: at every joint it
// writes, the full decision puts the same thing by the same rule. The joiner counts, with
// check_fast_path, how often it took the fast path and where the full decision disagreed; here
// on random texts, spaces kept and removed (the real passages are checked in
// real_passages_test.cpp, the benchmark's corpus by bench/smart_join_fast_path.sh).
#include "text/smart_join/fast_path_check.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "random_texts.h"
#include "sanitizer_scale.h"
#include "support/hex.h"
#include "text/line_joining.h"
#include "text/smart_join/rules.h"

namespace zurvane::smart_join {
namespace {

using testing::hex;
using testing::RandomTexts;

// Each of the tests below joins this many texts twice, spaces kept and removed.
constexpr int kTextsEach = 50000 / testing::kSanitizerSlowdown;

// Pieces of prose: lines of words and of Chinese that run on over line ends, and what the
// full decision asks of a line's ends (a hyphen, a full stop, a capital, a file name, a list
// item, an indent).
constexpr const char* kProsePieces[] = {
    "words of a line ",
    "and ",
    "line",
    "The ",
    "It ",
    "Debian",
    "debian/rules",
    "5",
    "-",
    ", ",
    ". ",
    "\r\nwords of a line ",
    "\r\nand",
    "\r\n\xD6\xD0\xCE\xC4\xB5\xC4\xD6\xD0\xCE\xC4",  // 中文的中文
    "\r\n",
    "\r\n  ",
    "\r\n1. ",
    "\r\n\r\n",
    "\xD6\xD0\xCE\xC4\xB5\xC4\xD6\xD0\xCE\xC4",
    "\xB5\xC4",           // 的
    "\xA3\xAC",           // ，
    "\xA1\xA3",           // 。
    "\xA1\xB1",           // ”
    "\xA1\xAF",           // ’
    "Let\xA1\xAF\r\ns ",  // Let’ | s: a contraction cut at a line end
    "\xA1\xAA",           // —
    "\x95\x32\x82\x36",   // a four-byte character
    "\x81\x30\x85\x32",   // a soft hyphen
};

// A file name on a line of its own is the term that the next line describes
// (paragraph.term_before_sentence) wherever the full decision reads it so, and the fast path
// leaves the joint to it: a name that does not start in lower case and is wider than 48
// bytes, before a line that starts as a sentence does; a name before a line that starts with
// a digit and holds Chinese near its start; a name that ends in a Cyrillic letter.
TEST(SmartJoinFastPath, LeavesAFileNameBeforeItsDescriptionToTheFullDecision) {
    struct Case {
        std::string text;
        std::string joined;
    };
    const Case cases[] = {
        {"/usr/share/doc/debhello/examples/changelog.Debian.gz\r\n"
         "Debian changelogs list the changes.",
         "/usr/share/doc/debhello/examples/changelog.Debian.gz\r\n\r\n"
         "Debian changelogs list the changes."},
        // debian/rules | 2 个目标
        {"debian/rules\r\n2 \xB8\xF6\xC4\xBF\xB1\xEA",
         "debian/rules\r\n\r\n2 \xB8\xF6\xC4\xBF\xB1\xEA"},
        // Файл.тип | Debian
        {"\xA7\xB6\xA7\xD1\xA7\xDB\xA7\xDD.\xA7\xE4\xA7\xDA\xA7\xE1\r\nDebian",
         "\xA7\xB6\xA7\xD1\xA7\xDB\xA7\xDD.\xA7\xE4\xA7\xDA\xA7\xE1\r\n\r\nDebian"},
    };
    for (const Case& c : cases) {
        for (bool remove_spaces : {false, true}) {
            const FastPathCheck check = check_fast_path(c.text, remove_spaces);
            EXPECT_EQ(check.disagreements, 0u) << hex(c.text);
            EXPECT_EQ(hex(join_lines_smart(c.text, remove_spaces)), hex(c.joined)) << hex(c.text);
        }
    }
}

// A text of about twenty pieces, mostly prose (one piece in three is any of the random maker's
// own pieces).
void check_random_texts(std::uint32_t seed) {
    RandomTexts texts(seed, kProsePieces);
    std::size_t plain_joints = 0;
    for (int i = 0; i < kTextsEach; ++i) {
        const std::string source = texts.next(40);
        for (bool remove_spaces : {false, true}) {
            const FastPathCheck check = check_fast_path(source, remove_spaces);
            ASSERT_EQ(check.disagreements, 0u) << info(check.full_rules.front()).name
                                               << " disagrees with the fast path, remove_spaces "
                                               << remove_spaces << ", in " << hex(source);
            plain_joints += check.plain_joints;
        }
    }
    // The check is worth something only where the fast path is taken often.
    EXPECT_GE(plain_joints, 2u * kTextsEach);
    ::testing::Test::RecordProperty("plain_joints", std::to_string(plain_joints));
}

// Four seeds, each its own test, which a test run may run side by side.
TEST(SmartJoinFastPath, AgreesWithTheFullDecisionOnRandomTextsA) {
    check_random_texts(20260311);
}
TEST(SmartJoinFastPath, AgreesWithTheFullDecisionOnRandomTextsB) {
    check_random_texts(20260312);
}
TEST(SmartJoinFastPath, AgreesWithTheFullDecisionOnRandomTextsC) {
    check_random_texts(20260313);
}
TEST(SmartJoinFastPath, AgreesWithTheFullDecisionOnRandomTextsD) {
    check_random_texts(20260314);
}

}  // namespace
}  // namespace zurvane::smart_join
