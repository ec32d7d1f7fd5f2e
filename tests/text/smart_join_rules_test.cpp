// The smart line joiner's rules, one case each: a text where the rule decides, what the join
// gives, and the line end (or the dropped line) where the trace must name it. A rule added to
// the list (src/text/smart_join/rules.cpp) without a case here fails EveryRuleHasACase.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "random_texts.h"
#include "smart_join_cases.h"
#include "smart_join_trace_check.h"
#include "support/hex.h"
#include "text/line_joining.h"
#include "text/smart_join/rules.h"
#include "text/smart_join/trace.h"

namespace zurvane {
namespace {

using namespace testing;
using smart_join::Family;
using smart_join::info;
using smart_join::Joint;
using smart_join::LineEnd;
using smart_join::Rule;
using smart_join::Trace;

constexpr Joint kBreak = Joint::kParagraphBreak;
constexpr Joint kSpace = Joint::kSpace;
constexpr Joint kNothing = Joint::kNothing;

const std::string kBullet = "\xA1\xF1 ";                  // ● and a space
const std::string kPackage = "\xC8\xED\xBC\xFE\xB0\xFC";  // 软件包
const std::string kThen = "\xC8\xBB\xBA\xF3";             // 然后

struct RuleCase {
    Rule rule;
    std::string source;
    std::string joined;  // the result, with spaces kept
    // Where the rule decides, in the text read: the last bytes of the line whose line end it
    // decides, or for a rule of page furniture, the whole line it drops.
    std::string at;
    // What goes at that line end; across a dropped line, what joins the lines around it.
    Joint joint;
};

const std::vector<RuleCase>& rule_cases() {
    static const std::vector<RuleCase> cases = {
        // Characters.
        {Rule::kGapBefore, "It ends.\r\n\r\nNext", "It ends.\r\n\r\nNext", "It ends.", kBreak},
        {Rule::kLoneLeadByte, "ab\x81\r\ncd", "ab\x81\r\n\r\ncd", "ab\x81", kBreak},
        {Rule::kCutSequenceAcrossPage, "ab cd ef \x95\x32\r\n12\r\n\x94\x39\xFC\x36 gh ij kl",
         "ab cd ef \x95\x32\r\n\r\n\x94\x39\xFC\x36 gh ij kl", "\x95\x32", kBreak},
        // A cut sequence is stitched whole before the lines are read, and its line end is gone
        // from the text read; stitched, "\x95\x32" + "\x82\x36\x82\x36" leaves half a sequence
        // at the line's end, before the next line's half.
        {Rule::kCutSequence, "\x95\x32\r\n\x82\x36\x82\x36\r\n\x82\x36",
         "\x95\x32\x82\x36\x82\x36\x82\x36", "\x95\x32\x82\x36\x82\x36", kNothing},
        {Rule::kSoftHyphen, "infor\x81\x30\x85\x32\r\nmation", "information",
         "infor\x81\x30\x85\x32", kNothing},

        // Page furniture.
        {Rule::kPageNumberAlone, "the disk\r\n24\r\nimage is", "the disk image is", "24", kSpace},
        {Rule::kPageNumberBeforeHeads, kFull + "\r\n112\r\nCHAPTER 7. TIPS\r\nfiles " + kMore,
         kFull + " files " + kMore, "112", kSpace},
        {Rule::kRunningHeadNarrow, kFull + "\r\nDebian Reference 37\r\narchive " + kMore,
         kFull + " archive " + kMore, "Debian Reference 37", kSpace},
        {Rule::kRunningHeadAcrossColumns,
         kFull + "\r\n12 The Debian GNU/Linux Frequently Asked Questions\r\n" + kMore,
         kFull + " " + kMore, "12 The Debian GNU/Linux Frequently Asked Questions", kSpace},
        {Rule::kRunningHeadComesBack,
         kFull + "\r\nGuide for maintainers 12\r\n" + kMore + "\r\n" + kFull +
             "\r\nGuide for maintainers 13\r\n" + kMore,
         kJoined, "Guide for maintainers 12", kSpace},
        {Rule::kRunningHeadBeforePageNumber, kLines + "\r\nDebian FAQ\r\n37\r\npackage " + kMore,
         kJoined + " package " + kMore, "Debian FAQ", kSpace},
        {Rule::kRunningHeadAfterPageNumber,
         kFull + "\r\n112\r\nCHAPTER 7. TIPS\r\n7.21. Debugging\r\nfiles " + kMore,
         kFull + " files " + kMore, "7.21. Debugging", kSpace},

        // Word rules asked first.
        {Rule::kHyphenAfterSlash, "see debian/-\r\npatches/ now", "see debian/patches/ now",
         "debian/-", kNothing},
        {Rule::kUrlOrPathGoesOn, "see https://www.debian.org/\r\ndoc/manuals/",
         "see https://www.debian.org/doc/manuals/", "debian.org/", kNothing},

        // Paragraph rules.
        {Rule::kBulletNext, "Do this:\r\n" + kBullet + "one", "Do this:\r\n\r\n" + kBullet + "one",
         "Do this:", kBreak},
        {Rule::kStartsInsideSentence, kPackage + " (deb)\r\n" + kComma + kThen,
         kPackage + " (deb)" + kComma + kThen, "(deb)", kNothing},
        {Rule::kChangesAlphabet, kRussianSentence + "\r\nThis option affects the build",
         kRussianSentence + "\r\n\r\nThis option affects the build", kRussianSentence, kBreak},
        {Rule::kPathTerm, "It is as follows.\r\ndebian/control:",
         "It is as follows.\r\n\r\ndebian/control:", "as follows.", kBreak},
        {Rule::kItemOrHeadingNext, "It is.\r\n3. Install it", "It is.\r\n\r\n3. Install it",
         "It is.", kBreak},
        {Rule::kHeadingLine, "3.2. mc\r\nmc is a file manager",
         "3.2. mc\r\n\r\nmc is a file manager", "3.2. mc", kBreak},
        {Rule::kOptionsLine, "-x, --extract\r\nExtract the files",
         "-x, --extract\r\n\r\nExtract the files", "--extract", kBreak},
        {Rule::kSentenceEndsPage, "It ends.\r\n37\r\nThe next page",
         "It ends.\r\n\r\nThe next page", "It ends.", kBreak},
        {Rule::kFileNameAfterStop, "It is as follows.\r\nsrc/hello.c (v=1.5):",
         "It is as follows.\r\n\r\nsrc/hello.c (v=1.5):", "as follows.", kBreak},
        {Rule::kCaptionAfterStop, "It is in the po/ directory.\r\nfiles in po (i18n):",
         "It is in the po/ directory.\r\n\r\nfiles in po (i18n):", "directory.", kBreak},
        {Rule::kTermBeforeSentence, "gbp.conf\r\nIf this file exists, it is read.",
         "gbp.conf\r\n\r\nIf this file exists, it is read.", "gbp.conf", kBreak},
        {Rule::kFewLinesSentenceEnd, "It works.\r\nRun it.", "It works.\r\n\r\nRun it.",
         "It works.", kBreak},
        // 56 columns where the full lines have 63: "All" would have fitted after them.
        {Rule::kSentenceBeforeMargin,
         kLines + "\r\nLists come from the mirror that the user chose at first.\r\nAll " + kMore,
         kJoined + " Lists come from the mirror that the user chose at first.\r\n\r\nAll " + kMore,
         "at first.", kBreak},
        {Rule::kEndsBeforeSentenceOpener, "See the list\r\nLet's pick one.",
         "See the list\r\n\r\nLet's pick one.", "See the list", kBreak},
        {Rule::kItemBeforeCaption,
         "- after the debuild command: the test directory\r\nNotable examples are:",
         "- after the debuild command: the test directory\r\n\r\nNotable examples are:",
         "test directory", kBreak},
        {Rule::kItemEndsInRemark,
         "- hello.tar.gz.sig (detached signature)\r\nWir nehmen die neueste Version.",
         "- hello.tar.gz.sig (detached signature)\r\n\r\nWir nehmen die neueste Version.",
         "(detached signature)", kBreak},
        // Between the lines written by the fast path, no paragraph rule is asked; before a line
        // that starts with a capital, they are.
        {Rule::kFullLine, kLines, kJoined, "right order", kSpace},
        {Rule::kShortLineGoesOn, "It is kept in the one place we\r\nsee\r\nthe manual",
         "It is kept in the one place we see the manual", "see", kSpace},
        {Rule::kShortSentenceEnd, kFull + "\r\n" + kMore + ".\r\nDone.\r\nThen " + kFull,
         kFull + " " + kMore + ". Done.\r\n\r\nThen " + kFull, "Done.", kBreak},
        {Rule::kSplitLine, kLines + "\r\nIt is.\r\nBut it goes\r\non here and on.",
         kJoined + "\r\n\r\nIt is. But it goes on here and on.", "It is.", kSpace},
        {Rule::kShortItem, kLines + ".\r\n- First item\r\nDebian " + kMore,
         kJoined + ".\r\n\r\n- First item\r\n\r\nDebian " + kMore, "First item", kBreak},
        {Rule::kItemEndsInClause,
         kLines + ".\r\n" + kBullet + kNiHao + kComma + "\r\n" + kTaShuo + kFullStop,
         kJoined + ".\r\n\r\n" + kBullet + kNiHao + kComma + kTaShuo + kFullStop, kNiHao + kComma,
         kNothing},
        {Rule::kShortLineEndsClause, kLines + "\r\nsuch as\r\na, b,\r\nC and D.",
         kJoined + " such as a, b, C and D.", "a, b,", kSpace},
        {Rule::kShortFileName, kLines + ".\r\ngbp.conf for git\r\nDebian reads this file",
         kJoined + ".\r\n\r\ngbp.conf for git\r\n\r\nDebian reads this file", "for git", kBreak},
        {Rule::kShortHeading, kLines + ".\r\n\r\nInstalling\r\nDebian packages are " + kMore,
         kJoined + ".\r\n\r\nInstalling\r\n\r\nDebian packages are " + kMore, "Installing", kBreak},
        {Rule::kShortLineRunsOn, kLines + ".\r\nDone.\r\nIt is kept in the\r\n/etc/modprobe.d/",
         kJoined + ". Done.\r\n\r\nIt is kept in the /etc/modprobe.d/", "kept in the", kSpace},

        // Hyphens after letters.
        {Rule::kHyphenShapeKeeps, "the X-\r\nWindow System", "the X-Window System", "X-", kNothing},
        {Rule::kHyphenWrittenWithHyphen, "the build-\r\ndepends and build-depends",
         "the build-depends and build-depends", "build-", kNothing},
        {Rule::kHyphenWrittenJoined, "the main-\r\ntainer is the maintainer",
         "the maintainer is the maintainer", "main-", kNothing},
        {Rule::kHyphenWithoutVowel, "the dpkg-\r\nsource", "the dpkg-source", "dpkg-", kNothing},
        {Rule::kHyphenAfterPrefix, "the self-\r\ncontained", "the self-contained", "self-",
         kNothing},
        {Rule::kHyphenJoinedIsWord, "the infor-\r\nmation", "the information", "infor-", kNothing},
        {Rule::kHyphenBeforeWord, "the upstream-\r\nversion", "the upstream-version", "upstream-",
         kNothing},
        {Rule::kHyphenAfterWholeWord, "the linux-\r\nlibc", "the linux-libc", "linux-", kNothing},
        {Rule::kHyphenCutsWord, "die tech-\r\nnische", "die technische", "tech-", kNothing},

        // Other word rules.
        {Rule::kHyphenAfterAsciiCharacter, "from 2020-\r\n2021", "from 2020-2021", "2020-",
         kNothing},
        {Rule::kEnDashBeforeDigit, "pages 10\xA8\x43\r\n20",
         "pages 10\xA8\x43"
         "20",
         "10\xA8\x43", kNothing},
        {Rule::kHyphenStartsOption, "run debmake -\r\nt -i", "run debmake -t -i", "debmake -",
         kNothing},
        {Rule::kBeforeClosingMark, "such as\r\n, needed", "such as, needed", "such as", kNothing},
        {Rule::kCutContraction, "Let\xA1\xAF\r\ns create", "Let\xA1\xAFs create", "Let\xA1\xAF",
         kNothing},
        {Rule::kBeforeClosingQuote, "the " + kOpenQuote + "python3\r\n" + kCloseQuote + " and",
         "the " + kOpenQuote + "python3" + kCloseQuote + " and", "python3", kNothing},

        // Joints.
        {Rule::kBesidePunctuation, kPackage + kComma + "\r\nDebian", kPackage + kComma + "Debian",
         kComma, kNothing},
        {Rule::kBetweenWideCharacters, kZhong + "\r\n" + kWen, kZhong + kWen, kZhong, kNothing},
        {Rule::kWideAndLatinByHabit, kShiYong + "Python" + kZhong + "\r\nPython",
         kShiYong + "Python" + kZhong + "Python", kZhong, kNothing},
        {Rule::kBetweenWords, "the\r\npackage", "the package", "the", kSpace},
    };
    return cases;
}

// The line end whose line ends in tail, in the text read; null where none or several do.
const LineEnd* line_end_after(const Trace& trace, std::string_view read, std::string_view tail) {
    const LineEnd* found = nullptr;
    for (const LineEnd& end : trace.line_ends) {
        if (!read.substr(0, end.line_end).ends_with(tail)) continue;
        if (found != nullptr) return nullptr;
        found = &end;
    }
    return found;
}

// The line end across the dropped line that reads line, and the rule that dropped it; null
// where no line or several are dropped so.
const LineEnd* line_end_across(const Trace& trace, std::string_view read, std::string_view line,
                               Rule& dropped_by) {
    const smart_join::DroppedLine* dropped = nullptr;
    for (const smart_join::DroppedLine& d : trace.dropped_lines) {
        if (read.substr(d.begin, d.end - d.begin) != line) continue;
        if (dropped != nullptr) return nullptr;
        dropped = &d;
    }
    if (dropped == nullptr) return nullptr;
    dropped_by = dropped->rule;
    for (const LineEnd& end : trace.line_ends) {
        if (end.line_end <= dropped->begin && dropped->end <= end.next_begin) return &end;
    }
    return nullptr;
}

std::string_view joint_name(Joint joint) {
    return joint == kBreak ? "a paragraph break" : joint == kSpace ? "a space" : "nothing";
}

TEST(SmartJoinRules, EachRuleDecidesItsCase) {
    for (const RuleCase& c : rule_cases()) {
        const smart_join::RuleInfo& rule = info(c.rule);
        SCOPED_TRACE(std::string(rule.name) + ": " + hex(c.source));
        EXPECT_EQ(hex(join_lines_smart(c.source, false)), hex(c.joined));
        // The same decisions with spaces removed: they read the source, not the result.
        for (bool remove_spaces : {false, true}) {
            SCOPED_TRACE(remove_spaces ? "removing spaces" : "keeping spaces");
            Trace trace;
            smart_join::join_lines_smart_traced(c.source, remove_spaces, trace);
            const std::string_view read = trace.text_read.empty() ? c.source : trace.text_read;
            const LineEnd* end = nullptr;
            Rule decided = Rule::kNone;
            if (rule.family == Family::kPageFurniture) {
                end = line_end_across(trace, read, c.at, decided);
            } else {
                end = line_end_after(trace, read, c.at);
                if (end != nullptr) {
                    decided = rule.family == Family::kRunsOn ? end->runs_on_rule : end->rule;
                }
            }
            ASSERT_NE(end, nullptr) << "no single line end at " << hex(c.at);
            EXPECT_EQ(info(decided).name, rule.name) << "at " << hex(c.at);
            EXPECT_EQ(joint_name(end->joint), joint_name(c.joint)) << "at " << hex(c.at);
        }
    }
}

TEST(SmartJoinRules, EveryRuleHasACase) {
    for (const smart_join::RuleInfo& rule : smart_join::all_rules()) {
        int cases = 0;
        for (const RuleCase& c : rule_cases()) cases += c.rule == rule.rule ? 1 : 0;
        EXPECT_GE(cases, 1) << rule.name << " has no case in rule_cases()";
    }
}

// Pieces of the rules' cases, whole and a line at a time, for random texts that the rules
// decide on.
std::vector<std::string> case_pieces() {
    std::vector<std::string> pieces;
    for (const RuleCase& c : rule_cases()) {
        pieces.push_back(c.source + "\r\n");
        std::size_t from = 0;
        while (from <= c.source.size()) {
            std::size_t end = c.source.find("\r\n", from);
            if (end == std::string::npos) end = c.source.size();
            pieces.push_back(c.source.substr(from, end - from) + "\r\n");
            from = end + 2;
        }
    }
    return pieces;
}

TEST(SmartJoinTrace, HoldsOnRandomTexts) {
    const std::vector<std::string> case_texts = case_pieces();
    std::vector<const char*> pieces;
    for (const std::string& text : case_texts) pieces.push_back(text.c_str());
    for (const char* piece : kJointPieces) pieces.push_back(piece);
    // Page numbers, soft hyphens, a four-byte character cut by a line end, a ligature, a lone
    // lead byte.
    for (const char* piece : {"\r\n\r\n", "12\r\n", "\x81\x30\x85\x32", "\x95\x32\r\n\x82\x36",
                              "\x84\x30\xB2\x35", "\x81"}) {
        pieces.push_back(piece);
    }
    RandomTexts texts(20261214, pieces);
    std::vector<bool> seen(smart_join::all_rules().size() + 1, false);  // by rule
    for (int i = 0; i < 1500; ++i) {
        const std::string source = texts.next(40);
        for (bool remove_spaces : {true, false}) {
            Trace trace;
            ASSERT_TRUE(trace_holds(source, remove_spaces, trace))
                << (remove_spaces ? "removing spaces" : "keeping spaces");
            for (const LineEnd& end : trace.line_ends) {
                seen[static_cast<std::size_t>(end.rule)] = true;
                seen[static_cast<std::size_t>(end.runs_on_rule)] = true;
            }
            for (const smart_join::DroppedLine& line : trace.dropped_lines) {
                seen[static_cast<std::size_t>(line.rule)] = true;
            }
        }
    }
    // The texts reach every rule, so that what holds above holds for each rule's decisions.
    for (const smart_join::RuleInfo& rule : smart_join::all_rules()) {
        EXPECT_TRUE(seen[static_cast<std::size_t>(rule.rule)]) << "no text reached " << rule.name;
    }
}

// At the result's very end, a last line that is a lone lead byte and nothing else is an
// incomplete character, and goes with the joint before it: the line end's result_at is then
// past the result's end (the one place where result_at shows no joint).
TEST(SmartJoinTrace, AJointCanGoWithTheLastLineAtTheResultsEnd) {
    Trace trace;
    EXPECT_EQ(hex(smart_join::join_lines_smart_traced("X\x81\r\n\x82\r\n", false, trace)),
              hex("X"));
    ASSERT_EQ(trace.line_ends.size(), 1u);
    EXPECT_EQ(info(trace.line_ends[0].rule).name, info(Rule::kLoneLeadByte).name);
    EXPECT_EQ(trace.line_ends[0].result_at, 2u);
}

}  // namespace
}  // namespace zurvane
