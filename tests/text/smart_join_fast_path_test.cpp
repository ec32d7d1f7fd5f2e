// The smart line joiner's fast path for plain lines of prose (plain_joint in
// smart_join/joint_rules.h) is the exact complement of the full decision: at every joint it
// writes, the full decision puts the same thing by the same rule (but for the known
// disagreements below). The joiner counts, with check_fast_path, how often it took the fast
// path and where the full decision disagreed; here on random texts, spaces kept and removed
// (the real passages are checked in real_passages_test.cpp, the benchmark's corpus by
// bench/smart_join_fast_path.sh).
#include "text/smart_join/fast_path_check.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "random_texts.h"
#include "sanitizer_scale.h"
#include "support/hex.h"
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

// Known: the fast path writes a space where the full decision makes a file name on a line of
// its own (at most two words) the term that the next line describes
// (paragraph.term_before_sentence). It does so before a line that starts as a sentence does,
// after a name that does not start in lower case and is wider than 48 bytes or ends in a
// Greek, Cyrillic or accented letter; and, after a name no wider than 48 bytes, before a line
// with Chinese near its start that starts with a digit (or in lower case, where the name ends
// in such a letter). The joiner writes what the fast path writes there; no passage of the
// corpus has such a joint. Changing either side would change what the joiner writes, so it is
// left as it is; KnownDisagreements fails once it is changed, so that this note goes.
constexpr Rule kKnownMissedRule = Rule::kTermBeforeSentence;

TEST(SmartJoinFastPath, KnownDisagreements) {
    const std::string texts[] = {
        "/usr/share/doc/debhello/examples/changelog.Debian.gz\r\n"
        "Debian changelogs list the changes.",
        "debian/rules\r\n2 \xB8\xF6\xC4\xBF\xB1\xEA",  // 2 个目标
    };
    for (const std::string& text : texts) {
        const FastPathCheck check = check_fast_path(text, false);
        ASSERT_EQ(check.plain_joints, 1u) << text;
        EXPECT_EQ(check.full_rules, std::vector<Rule>{kKnownMissedRule})
            << text
            << ": if the fast path now leaves this joint to the full decision, take it "
               "off the known disagreements";
    }
}

// A text of about twenty pieces, mostly prose (one piece in three is any of the random maker's
// own pieces).
void check_random_texts(std::uint32_t seed) {
    RandomTexts texts(seed, kProsePieces);
    std::size_t plain_joints = 0;
    std::size_t known = 0;
    for (int i = 0; i < kTextsEach; ++i) {
        const std::string source = texts.next(40);
        for (bool remove_spaces : {false, true}) {
            const FastPathCheck check = check_fast_path(source, remove_spaces);
            ASSERT_EQ(check.disagreements, check.full_rules.size());
            for (const Rule rule : check.full_rules) {
                ASSERT_EQ(rule, kKnownMissedRule)
                    << info(rule).name << " disagrees with the fast path, remove_spaces "
                    << remove_spaces << ", in " << hex(source);
            }
            plain_joints += check.plain_joints;
            known += check.disagreements;
        }
    }
    // The check is worth something only where the fast path is taken often.
    EXPECT_GE(plain_joints, 2u * kTextsEach);
    ::testing::Test::RecordProperty("plain_joints", std::to_string(plain_joints));
    ::testing::Test::RecordProperty("known_disagreements", std::to_string(known));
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
