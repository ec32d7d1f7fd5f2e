// The line joiner for mixed Chinese and English text: paragraphs, the rules where two lines
// meet, and the spaces inside lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/hex.h"
#include "text/line_joining.h"

namespace zurvane {
namespace {

using testing::hex;

// GBK bytes of the Chinese words and punctuation in the cases.
const std::string kZhong = "\xD6\xD0";                 // 中
const std::string kWen = "\xCE\xC4";                   // 文
const std::string kShiYong = "\xCA\xB9\xD3\xC3";       // 使用
const std::string kNiHao = "\xC4\xE3\xBA\xC3";         // 你好
const std::string kTaShuo = "\xCB\xFB\xCB\xB5";        // 他说
const std::string kComma = "\xA3\xAC";                 // ， (row A3)
const std::string kFullStop = "\xA1\xA3";              // 。 (row A1)
const std::string kOpenParen = "\xA3\xA8";             // （
const std::string kCloseParen = "\xA3\xA9";            // ）
const std::string kOpenQuote = "\xA1\xB0";             // “
const std::string kCloseQuote = "\xA1\xB1";            // ”
const std::string kEllipsis = "\xA1\xAD";              // …
const std::string kIdeoSpace = "\xA1\xA1";             // U+3000
const std::string kExtensionB = "\x95\x32\x82\x36";    // U+20000, a CJK extension B ideograph
const std::string kGrinningFace = "\x94\x39\xFC\x36";  // U+1F600
const std::string kHangulHan = "\x83\x36\x84\x33";     // 한 U+D55C
const std::string kHangulGeul = "\x82\x38\x84\x37";    // 글 U+AE00
// "Binärpaket.docs -x2", with ä a four-byte sequence, and "двоичныйпакет.symbols -x2" and
// "Файлы символов." in Cyrillic (row A7).
const std::string kGermanTerm = "Bin\x81\x30\x8A\x31rpaket.docs -x2";
const std::string kRussianTerm =
    "\xA7\xD5\xA7\xD3\xA7\xE0\xA7\xDA\xA7\xE9\xA7\xDF\xA7\xED\xA7\xDB\xA7\xE1\xA7\xD1\xA7\xDC"
    "\xA7\xD6\xA7\xE4.symbols -x2";
const std::string kRussianSentence =
    "\xA7\xB6\xA7\xD1\xA7\xDB\xA7\xDD\xA7\xED \xA7\xE3\xA7\xDA\xA7\xDE\xA7\xD3\xA7\xE0\xA7\xDD"
    "\xA7\xE0\xA7\xD3.";

struct Case {
    std::string name;
    std::string source;
    std::string removing_spaces;  // result with remove_spaces true
    std::string keeping_spaces;   // result with remove_spaces false
};

void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ": " + hex(c.source));
        EXPECT_EQ(hex(join_lines_smart(c.source, true)), hex(c.removing_spaces));
        EXPECT_EQ(hex(join_lines_smart(c.source, false)), hex(c.keeping_spaces));
        // A second join changes nothing.
        EXPECT_EQ(hex(join_lines_smart(c.removing_spaces, true)), hex(c.removing_spaces));
        EXPECT_EQ(hex(join_lines_smart(c.keeping_spaces, false)), hex(c.keeping_spaces));
    }
}

TEST(JoinLinesSmart, PutsASpaceOnlyWhereTheScriptsWantOne) {
    expect_cases({
        {"Chinese and Chinese", kZhong + "\r\n" + kWen, kZhong + kWen, kZhong + kWen},
        {"Chinese and English", kShiYong + "\r\nPython", kShiYong + " Python",
         kShiYong + " Python"},
        {"English and Chinese", "Python \r\n " + kShiYong, "Python " + kShiYong,
         "Python " + kShiYong},
        {"English and English", "end of\r\nline", "end of line", "end of line"},
        {"trailing and leading spaces of a joint go", kZhong + " " + kIdeoSpace + "\r\n " + kWen,
         kZhong + kWen, kZhong + kWen},
        {"Chinese punctuation before English", "Hello" + kComma + "\r\nworld",
         "Hello" + kComma + "world", "Hello" + kComma + "world"},
        {"Chinese punctuation after English", "see\r\n" + kOpenParen + "1" + kCloseParen,
         "see" + kOpenParen + "1" + kCloseParen, "see" + kOpenParen + "1" + kCloseParen},
        // Four lines: in a passage of two or three, a sentence's end may end a paragraph.
        {"full stop before Chinese",
         kNiHao + kFullStop + "\r\n" + kTaShuo + "\r\n" + kZhong + "\r\n" + kWen,
         kNiHao + kFullStop + kTaShuo + kZhong + kWen,
         kNiHao + kFullStop + kTaShuo + kZhong + kWen},
        {"ASCII punctuation is spaced",
         kNiHao + ".\r\n" + kTaShuo + "\r\n" + kZhong + "\r\n" + kWen,
         kNiHao + ". " + kTaShuo + kZhong + kWen, kNiHao + ". " + kTaShuo + kZhong + kWen},
        {"curly quote after an English word", "He said\r\n" + kOpenQuote + "Hi" + kCloseQuote,
         "He said " + kOpenQuote + "Hi" + kCloseQuote,
         "He said " + kOpenQuote + "Hi" + kCloseQuote},
        {"curly quote after a Chinese character",
         kTaShuo + "\r\n" + kOpenQuote + kNiHao + kCloseQuote,
         kTaShuo + kOpenQuote + kNiHao + kCloseQuote, kTaShuo + kOpenQuote + kNiHao + kCloseQuote},
        {"closing quote before English and before Chinese; a line that starts with one is "
         "closed by it",
         kCloseQuote + "\r\nhe\r\n" + kCloseQuote + "\r\n" + kTaShuo,
         kCloseQuote + " he" + kCloseQuote + kTaShuo,
         kCloseQuote + " he" + kCloseQuote + kTaShuo},
        {"ellipsis", "wait" + kEllipsis + "\r\nok\r\n" + kEllipsis + "\r\n" + kZhong,
         "wait" + kEllipsis + " ok " + kEllipsis + kZhong,
         "wait" + kEllipsis + " ok " + kEllipsis + kZhong},
        {"tabs are ordinary characters", "a\t\r\n\tb\r\n" + kZhong + "\t",
         "a\t \tb " + kZhong + "\t", "a\t \tb " + kZhong + "\t"},
        {"a lone LF or CR ends no line", "a\nb\r\r\nc", "a\nb\r c", "a\nb\r c"},
    });
}

TEST(JoinLinesSmart, RejoinsHyphenatedWords) {
    expect_cases({
        {"lower-case on both sides: the hyphen goes", "infor-\r\nmation", "information",
         "information"},
        {"a capital after the hyphen keeps it", "well-\r\nKnown", "well-Known", "well-Known"},
        {"digits keep it", "2020-\r\n2021", "2020-2021", "2020-2021"},
        {"a capital before the hyphen keeps it", "A-\r\nb", "A-b", "A-b"},
        {"a Chinese character after the hyphen", "abc-\r\n" + kZhong, "abc-" + kZhong,
         "abc-" + kZhong},
        {"a hyphen alone on its line follows the later rules", "a\r\n-\r\nb", "a - b", "a - b"},
        {"a hyphen after a space", "infor -\r\nmation", "infor - mation", "infor - mation"},
        {"words in capitals are decided as in lower case", "PACK-\r\nAGE and NON-\r\nFREE",
         "PACKAGE and NON-FREE", "PACKAGE and NON-FREE"},
        {"\"ex\" before a word cut at the line end", "for ex-\r\nample", "for example",
         "for example"},
        {"a hyphen after a slash marks a path broken at the line end", "see debian/-\r\npatches/",
         "see debian/patches/", "see debian/patches/"},
        {"an option's hyphen before one letter or after a bracket",
         "run debmake -\r\nt -i and (-\r\nI/usr/include)", "run debmake -t -i and (-I/usr/include)",
         "run debmake -t -i and (-I/usr/include)"},
        {"a long option's two hyphens before its name; not before a plain word, where they may "
         "be a dash, nor alone on their line",
         "run dh_strip --\r\ndbgsym-migration or --\r\nbuild=any, this --\r\nthat\r\n--\r\nJohn",
         "run dh_strip --dbgsym-migration or --build=any, this -- that -- John",
         "run dh_strip --dbgsym-migration or --build=any, this -- that -- John"},
        {"a hyphen after a Chinese character", kZhong + "-\r\n" + kWen, kZhong + "- " + kWen,
         kZhong + "- " + kWen},
        // 81 61 is one character, whose second byte only looks like an "a".
        {"the letter must be a character",
         "\x81"
         "a-\r\nb",
         "\x81"
         "a- b",
         "\x81"
         "a- b"},
        {"two hyphens", "a--\r\nb", "a-- b", "a-- b"},
        {"a hyphen inside a line is never touched", "infor- mation", "infor- mation",
         "infor- mation"},
    });
}

TEST(JoinLinesSmart, KeepsParagraphs) {
    expect_cases({
        {"empty lines make one empty line", "one\r\n\r\n\r\ntwo", "one\r\n\r\ntwo", "one\r\n\r\ntwo"},
        {"a line of spaces is an empty line, not an indent", "one\r\n  " + kIdeoSpace + "\r\ntwo",
         "one\r\n\r\ntwo", "one\r\n\r\ntwo"},
        {"an indent of two spaces", "one\r\n  two\r\nthree", "one\r\n\r\ntwo three",
         "one\r\n\r\ntwo three"},
        {"an indent of one ideographic space", kZhong + "\r\n" + kIdeoSpace + kWen,
         kZhong + "\r\n\r\n" + kWen, kZhong + "\r\n\r\n" + kWen},
        {"one space is no indent", "one\r\n two", "one two", "one two"},
        {"an indent after empty lines still makes one empty line", "one\r\n\r\n  two", "one\r\n\r\ntwo",
         "one\r\n\r\ntwo"},
        {"empty lines and an indent at the start and at the end leave no trace",
         "\r\n \r\n  one\r\ntwo\r\n\r\n  \r\n", "one two", "one two"},
        {"a tab is no indent", "one\r\n\ttwo", "one \ttwo", "one \ttwo"},
        {"empty source", "", "", ""},
        {"only spaces and line ends", " \r\n" + kIdeoSpace + "\r\n\r\n", "", ""},
    });
}

TEST(JoinLinesSmart, SpacesInsideLines) {
    expect_cases({
        {"between Chinese characters", kZhong + " " + kWen, kZhong + kWen, kZhong + " " + kWen},
        {"between Chinese and English", kShiYong + "  Python", kShiYong + " Python",
         kShiYong + "  Python"},
        {"between English words", "two  words", "two words", "two  words"},
        {"a mixed run between English words", "two " + kIdeoSpace + " words", "two words",
         "two " + kIdeoSpace + " words"},
        {"a mixed run between Chinese characters", kZhong + kIdeoSpace + " " + kIdeoSpace + kWen,
         kZhong + kWen, kZhong + kIdeoSpace + " " + kIdeoSpace + kWen},
        {"before Chinese punctuation", "Hello " + kComma + "world", "Hello" + kComma + "world",
         "Hello " + kComma + "world"},
        {"curly quotes", "said " + kOpenQuote + kNiHao + kCloseQuote + " " + kTaShuo,
         "said " + kOpenQuote + kNiHao + kCloseQuote + kTaShuo,
         "said " + kOpenQuote + kNiHao + kCloseQuote + " " + kTaShuo},
        {"B0 A1 A1 B0 holds no space", "\xB0\xA1\xA1\xB0", "\xB0\xA1\xA1\xB0", "\xB0\xA1\xA1\xB0"},
        // 81 20, a space, 81 20, a space, x: the spaces between the unknown characters stay.
        {"a second byte 20 is no space", "\x81  \x81  x", "\x81  \x81  x", "\x81  \x81  x"},
        // Long runs, where a line is read eight bytes at a time.
        {"two spaces and a tab far into English words", "several plain words  and a\tTab too",
         "several plain words and a\tTab too", "several plain words  and a\tTab too"},
        {"a space before Chinese punctuation after eight letters", "abcdefgh " + kComma + "x",
         "abcdefgh" + kComma + "x", "abcdefgh " + kComma + "x"},
        {"an ideographic space after four Chinese characters",
         kZhong + kZhong + kZhong + kZhong + kIdeoSpace + kWen,
         kZhong + kZhong + kZhong + kZhong + kWen,
         kZhong + kZhong + kZhong + kZhong + kIdeoSpace + kWen},
        {"A1 A1 across two characters in a long run",
         kZhong + kZhong + kZhong + "\xB0\xA1\xA1\xB0" + kWen + kWen,
         kZhong + kZhong + kZhong + "\xB0\xA1\xA1\xB0" + kWen + kWen,
         kZhong + kZhong + kZhong + "\xB0\xA1\xA1\xB0" + kWen + kWen},
    });
}

// Long lines are read in blocks of bytes: a space, two spaces or an ideographic space at any
// place of a line, at a block's edge too, is handled as anywhere else.
TEST(JoinLinesSmart, SpacesAnywhereInALongLine) {
    std::string chinese;
    for (int i = 0; i < 20; ++i) chinese += i % 2 == 0 ? kZhong : kWen;
    const std::string english = "plain words in a line long enough for some blocks";
    for (std::size_t at = 1; at < english.size(); ++at) {
        if (english[at] == ' ' || english[at - 1] == ' ') continue;
        SCOPED_TRACE(at);
        if (at % 2 == 0 && at < chinese.size()) {
            const std::string spaced = chinese.substr(0, at) + " " + chinese.substr(at);
            const std::string ideographic = chinese.substr(0, at) + kIdeoSpace + chinese.substr(at);
            EXPECT_EQ(hex(join_lines_smart(spaced, true)), hex(chinese));
            EXPECT_EQ(hex(join_lines_smart(ideographic, true)), hex(chinese));
            EXPECT_EQ(hex(join_lines_smart(spaced, false)), hex(spaced));
        }
        const std::string two_spaces = english.substr(0, at) + "  " + english.substr(at);
        const std::string one_space = english.substr(0, at) + " " + english.substr(at);
        const std::string tab = english.substr(0, at) + "\t" + english.substr(at);
        EXPECT_EQ(join_lines_smart(two_spaces, true), one_space);
        EXPECT_EQ(join_lines_smart(two_spaces, false), two_spaces);
        EXPECT_EQ(join_lines_smart(one_space, true), one_space);
        EXPECT_EQ(join_lines_smart(tab, true), tab);
    }
}

// A line of up to 64 bytes with 64 bytes of text from its start is read as masks of its bytes;
// the same line at the very end of a text is read a character at a time. Both give the same.
TEST(JoinLinesSmart, SpacesInsideShortLines) {
    const std::string ah = "\xB0\xA1";  // 啊: its second byte and the first of 。 are A1 A1
    const std::string yi = "\x81\x40";  // 丂, second byte 40
    struct SpacedLine {
        std::string line;
        std::string removing_spaces;
    };
    const std::vector<SpacedLine> lines = {
        {kZhong + " " + kWen, kZhong + kWen},
        {kZhong + kIdeoSpace + kWen, kZhong + kWen},
        {kZhong + " " + kIdeoSpace + "  " + kWen, kZhong + kWen},
        {kZhong + kComma + kIdeoSpace + kWen, kZhong + kComma + kWen},
        {"ab  cd" + kIdeoSpace + "e", "ab cd e"},
        {"ab " + kZhong + " cd", "ab " + kZhong + " cd"},
        {kZhong + " \t " + kWen, kZhong + " \t " + kWen},
        {ah + kFullStop + " " + kWen, ah + kFullStop + kWen},  // A1 A1 across two characters
        {yi + " " + kWen, yi + kWen},                          // an odd run of bytes 80-FF
        {kWen + "\xB0 " + kWen, kWen + "\xB0 " + kWen},        // a lead byte takes the 20
        {std::string(30, 'x') + kIdeoSpace + std::string(30, 'y'),
         std::string(30, 'x') + " " + std::string(30, 'y')},
    };
    const std::string filler(70, 'z');
    for (const SpacedLine& c : lines) {
        SCOPED_TRACE(hex(c.line));
        EXPECT_EQ(hex(join_lines_smart(c.line, true)), hex(c.removing_spaces));
        EXPECT_EQ(hex(join_lines_smart(c.line + "\r\n\r\n" + filler, true)),
                  hex(c.removing_spaces + "\r\n\r\n" + filler));
    }
}

// A text of very many short lines is read twice rather than kept whole, a few lines at a time
// the second time: its result is that of the same passage where it stands alone.
TEST(JoinLinesSmart, ATextOfVeryManyShortLines) {
    const std::string passage =
        "1.2 Title\r\nA line of text that goes\r\non and a non-\r\n"
        "linear infor-\r\nmation\r\n- item\r\n7\r\nend." +
        kZhong + "\r\n" + kWen + " ab";
    const std::string gap = "\r\n\r\n";
    for (bool remove_spaces : {true, false}) {
        SCOPED_TRACE(remove_spaces);
        // After the first, each copy gives what the second of two copies gives.
        const std::string first = join_lines_smart(passage, remove_spaces);
        const std::string two = join_lines_smart(passage + gap + passage, remove_spaces);
        ASSERT_EQ(two.substr(0, first.size() + gap.size()), first + gap);
        const std::string later = two.substr(first.size());
        std::string many = passage;
        std::string expected = first;
        for (int i = 0; i < 2000; ++i) {
            many += gap + passage;
            expected += later;
        }
        const std::string joined = join_lines_smart(many, remove_spaces);
        const auto differs =
            std::mismatch(joined.begin(), joined.end(), expected.begin(), expected.end());
        EXPECT_TRUE(joined == expected) << "differs from byte " << differs.first - joined.begin();
    }
}

TEST(JoinLinesSmart, ReadsFourByteSequencesAsOneCharacter) {
    expect_cases({
        {"an extension B ideograph after a Chinese character",
         kZhong + "\r\n" + kExtensionB + " " + kWen, kZhong + kExtensionB + kWen,
         kZhong + kExtensionB + " " + kWen},
        {"an emoji is not wide, but sits against Chinese",
         kNiHao + "\r\n" + kGrinningFace + "\r\nok", kNiHao + kGrinningFace + " ok",
         kNiHao + kGrinningFace + " ok"},
        {"Korean words keep their spaces", kHangulHan + "\r\n" + kHangulGeul + " " + kHangulHan,
         kHangulHan + " " + kHangulGeul + " " + kHangulHan,
         kHangulHan + " " + kHangulGeul + " " + kHangulHan},
        // A sequence that a line end cuts in two is read whole, wherever its halves stand, as
        // joining the result again reads it.
        {"a sequence cut in two lines of their own",
         kZhong + "\r\n\x95\x32\r\n\x82\x36\r\n" + kWen, kZhong + kExtensionB + kWen,
         kZhong + kExtensionB + kWen},
        {"a sequence cut in two between spaces", kWen + " \x95\x32\r\n\x82\x36 " + kZhong,
         kWen + kExtensionB + kZhong, kWen + " " + kExtensionB + " " + kZhong},
        {"a sequence cut in two after English", "ab\r\n\x95\x32\r\n\x82\x36\r\n" + kWen,
         "ab " + kExtensionB + kWen, "ab " + kExtensionB + kWen},
        {"a ligature cut in two is made ordinary", "of\x84\x30\r\n\xB2\x33" "ce text",
         "office text", "office text"},
        {"a Kangxi radical cut in two is made ordinary", kZhong + "\x81\x39\r\n\x8B\x32",
         kZhong + "\xD2\xBB", kZhong + "\xD2\xBB"},
        // Where a half stands before a line that starts with a lead byte and a digit, the
        // bytes are read as the result is read again, without the line end between them.
        {"half a sequence before a whole one", "\x81\x39\r\n" + kExtensionB + "12",
         "\xD3\xC3\x82\x36"
         "12",
         "\xD3\xC3\x82\x36"
         "12"},  // 81 39 95 32 is U+2F64, the Kangxi radical for 用
        {"a whole sequence before half of one", kExtensionB + "\x84\x30\r\n\xB2\x33",
         kExtensionB + "fi", kExtensionB + "fi"},
        // 81 30 alone is no four-byte sequence: an unknown two-byte character.
        {"half a sequence", kZhong + "\r\n\x81\x30", kZhong + " \x81\x30", kZhong + " \x81\x30"},
    });
}

// The text is searched for them a block of bytes at a time while its lines are read: a
// ligature anywhere, across a block's end, in the last bytes, and on a later line too.
TEST(JoinLinesSmart, FindsLigaturesAnywhereInALongText) {
    const std::string line(40, 'x');
    for (std::size_t before : {0, 15, 16, 30, 31, 47, 62, 63, 64, 80, 130}) {
        const std::string o(before, 'o');
        const std::string ligature = "\x84\x30\xB2\x35";  // ﬀ
        expect_cases({
            {"after " + std::to_string(before) + " bytes", o + ligature + "ce", o + "ffice",
             o + "ffice"},
            {"after " + std::to_string(before) + " bytes, a line before and after",
             line + "\r\n" + o + ligature + "ce\r\n" + line,
             line + " " + o + "ffice " + line, line + " " + o + "ffice " + line},
        });
    }
}

TEST(JoinLinesSmart, DropsAnIncompleteLastCharacter) {
    expect_cases({
        {"after text", kZhong + kWen + "\x81", kZhong + kWen, kZhong + kWen},
        {"spaces before it end the last line", "ab \xA1\xA1\x81", "ab", "ab"},
        {"on a line of its own", "ab\r\n  \x81", "ab", "ab"},
        {"half a four-byte sequence", kZhong + "\x81\x30\x81", kZhong + "\x81\x30",
         kZhong + "\x81\x30"},
        // The joint before it took the soft hyphen away: it goes with that, and no more.
        {"on a line of its own after a soft hyphen", "ab\x81\x30\x85\x32\r\n\x82\r\n", "ab",
         "ab"},
    });
}

// Joining the result again changes nothing, whatever the text: texts drawn at random (the same
// on every platform) from the pieces that the rules treat apart, broken ones too: line ends,
// spaces, soft hyphens, ligatures, four-byte sequences and their halves, lone lead bytes.
TEST(JoinLinesSmart, JoiningTheResultAgainChangesNothing) {
    const std::vector<std::string> pieces = {
        "a", "b", "x", ".", ",", " ", "\r\n", "\r\n", "\r", "\n", "-", "1", "A", "T", "The ",
        "file.c", "12", "/", "http://x.", kIdeoSpace, kFullStop, kZhong, kWen, kCloseParen,
        kCloseQuote, "\xA3\xAC",                       // ，
        "\x81\x30\x85\x32",                          // a soft hyphen
        "\x84\x30\xB2\x35", "\x84\x30", "\xB2\x33",  // a ligature and two halves of one
        "\x81\x39", "\x8B\x32",                      // halves of a Kangxi radical
        kExtensionB, "\x95\x32", "\x81", "\x84", "\x85", "\x80",
    };
    std::uint64_t state = 20261213;
    const auto below = [&state](std::uint64_t n) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>((state >> 33) % n);
    };
    const std::uint64_t most_pieces[] = {3, 10, 40, 200};
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const std::size_t count = 1 + below(most_pieces[below(4)]);
        for (std::size_t k = 0; k < count; ++k) text += pieces[below(pieces.size())];
        for (bool remove_spaces : {true, false}) {
            const std::string once = join_lines_smart(text, remove_spaces);
            ASSERT_EQ(hex(join_lines_smart(once, remove_spaces)), hex(once))
                << "text " << hex(text) << (remove_spaces ? ", spaces removed" : "");
        }
    }
}

// "一、" to "十、", "零、" and "百、" start list items: a line of their own, even after running
// text.
TEST(JoinLinesSmart, ChineseNumeralsStartItems) {
    const std::string numerals[] = {
        "\xD2\xBB", "\xB6\xFE", "\xC8\xFD", "\xCB\xC4", "\xCE\xE5", "\xC1\xF9",
        "\xC6\xDF", "\xB0\xCB", "\xBE\xC5", "\xCA\xAE", "\xC1\xE3", "\xB0\xD9",
    };  // 一 二 三 四 五 六 七 八 九 十 零 百
    const std::string comma = "\xA1\xA2";  // 、
    std::string line;  // a full line of ideographs, which ends no sentence
    for (int i = 0; i < 30; ++i) line += kZhong + kWen;
    for (const std::string& numeral : numerals) {
        expect_cases({{"after running text",
                       line + "\r\n" + line + "\r\n" + numeral + comma + kWen,
                       line + line + "\r\n\r\n" + numeral + comma + kWen,
                       line + line + "\r\n\r\n" + numeral + comma + kWen}});
    }
}

// A soft hyphen at a line end always goes, and so do the spaces before it, wherever the line
// ends: then joining the result again finds nothing more to take away.
TEST(JoinLinesSmart, DropsASoftHyphenAtALineEndWithTheSpacesBeforeIt) {
    const std::string shy = "\x81\x30\x85\x32";
    const std::string stop = "\xA1\xA3";   // 。
    const std::string colon = "\xA3\xBA";  // ：
    expect_cases({
        {"at the end, after an ideographic space", kZhong + kIdeoSpace + shy, kZhong, kZhong},
        {"two at the end", shy + shy, "", ""},
        {"at the end, on a line of its own", stop + "\r\n" + shy, stop, stop},
        {"before a lone lead byte at the end", shy + "\x84\r\n", "", ""},
        {"after a space, before a line", "- " + shy + "\r\n" + colon, "-" + colon,
         "-" + colon},
        {"after an ideographic space, before an empty line",
         kZhong + kIdeoSpace + shy + "\r\n\r\nb", kZhong + "\r\n\r\nb",
         kZhong + "\r\n\r\nb"},
        {"two before an empty line", "A" + shy + shy + "\r\n\r\nb", "A\r\n\r\nb",
         "A\r\n\r\nb"},
        {"a line of soft hyphens shows nothing, as an empty line",
         "x\r\n" + shy + " " + shy + "\r\n" + colon, "x\r\n\r\n" + colon,
         "x\r\n\r\n" + colon},
    });
}

// Where text copied out of a laid-out page puts a line end: paragraphs, hyphens, page turns,
// URLs, and the characters that PDFs put in place of others.
TEST(JoinLinesSmart, DecidesLineEndsFromThePassage) {
    const std::string full = "One package manager fetches the lists of packages from the";
    const std::string more = "network and installs what the user asked for in the right order";
    const std::string lines = full + "\r\n" + more + "\r\n" + full + "\r\n" + more;
    const std::string joined = full + " " + more + " " + full + " " + more;
    std::string chinese;  // a full line of ideographs
    for (int i = 0; i < 30; ++i) chinese += "\xD6\xD0\xCE\xC4";
    // A line of Cyrillic as wide as those of English, that ends no sentence.
    const std::string russian = kRussianTerm.substr(0, 26) + " " + kRussianTerm.substr(0, 26);
    expect_cases({
        {"a short line that ends a sentence ends its paragraph; a full one does not",
         full + "\r\n" + more + ".\r\nDone.\r\nThen " + full,
         full + " " + more + ". Done.\r\n\r\nThen " + full,
         full + " " + more + ". Done.\r\n\r\nThen " + full},
        {"in a passage of two or three lines, a sentence's end ends a paragraph",
         more + ".\r\nRestart it.\r\nDone.", more + ".\r\n\r\nRestart it.\r\n\r\nDone.",
         more + ".\r\n\r\nRestart it.\r\n\r\nDone."},
        {"and a line that ends none goes on", more + ".\r\nRestart the\r\nservice.",
         more + ".\r\n\r\nRestart the service.", more + ".\r\n\r\nRestart the service."},
        {"but not where the next goes on in lower case", more + ".\r\nthen restart it.",
         more + ". then restart it.", more + ". then restart it."},
        {"nor where a fourth line follows",
         more + ".\r\n" + more + ".\r\n" + more + ".\r\n" + more + ".",
         more + ". " + more + ". " + more + ". " + more + ".",
         more + ". " + more + ". " + more + ". " + more + "."},
        {"nor before a sentence that refers back to the one before it",
         more + ".\r\nIt installs what the user asked for in the right order, then.",
         more + ". It installs what the user asked for in the right order, then.",
         more + ". It installs what the user asked for in the right order, then."},
        {"two lines of Chinese that each end a sentence",
         kZhong + kWen + kFullStop + "\r\n" + kNiHao + kFullStop,
         kZhong + kWen + kFullStop + "\r\n\r\n" + kNiHao + kFullStop,
         kZhong + kWen + kFullStop + "\r\n\r\n" + kNiHao + kFullStop},
        {"nor before Chinese that goes on from the sentence before it",
         kZhong + kWen + kFullStop + "\r\n\xB5\xAB" + kNiHao + kFullStop,
         kZhong + kWen + kFullStop + "\xB5\xAB" + kNiHao + kFullStop,
         kZhong + kWen + kFullStop + "\xB5\xAB" + kNiHao + kFullStop},
        {"or adds to it", kZhong + kWen + kFullStop + "\r\n\xB4\xCB\xCD\xE2" + kNiHao + kFullStop,
         kZhong + kWen + kFullStop + "\xB4\xCB\xCD\xE2" + kNiHao + kFullStop,
         kZhong + kWen + kFullStop + "\xB4\xCB\xCD\xE2" + kNiHao + kFullStop},
        {"in English too", more + ".\r\nMoreover, it installs what the user asked for.",
         more + ". Moreover, it installs what the user asked for.",
         more + ". Moreover, it installs what the user asked for."},
        {"or with an adverb in -ly and a comma",
         more + ".\r\nEssentially, it installs what the user asked for.",
         more + ". Essentially, it installs what the user asked for.",
         more + ". Essentially, it installs what the user asked for."},
        {"but not with any word and a comma", more + ".\r\nToday, it installs what you ask.",
         more + ".\r\n\r\nToday, it installs what you ask.",
         more + ".\r\n\r\nToday, it installs what you ask."},
        {"two lines of Chinese after a semicolon are one sentence",
         kZhong + kWen + "\xA3\xBB\r\n" + kNiHao + kFullStop,
         kZhong + kWen + "\xA3\xBB" + kNiHao + kFullStop,
         kZhong + kWen + "\xA3\xBB" + kNiHao + kFullStop},
        {"a sentence in one alphabet before a line in another ends its paragraph; a sentence "
         "that names a command in the other does not",
         full + "\r\n" + russian + "\r\n" + full + "\r\n" + more + ".\r\n" + russian + ".\r\n" +
             full + "\r\n" + russian + " ls -l /usr/share/doc.\r\n" + russian,
         full + " " + russian + " " + full + " " + more + ".\r\n\r\n" + russian + ".\r\n\r\n" +
             full + " " + russian + " ls -l /usr/share/doc. " + russian,
         full + " " + russian + " " + full + " " + more + ".\r\n\r\n" + russian + ".\r\n\r\n" +
             full + " " + russian + " ls -l /usr/share/doc. " + russian},
        {"and one that quotes a few words in the other alphabet",
         lines + "\r\n" + russian + " " + kOpenQuote + "fabricando fit" + kCloseQuote + ".\r\n" +
             lines,
         joined + " " + russian + " " + kOpenQuote + "fabricando fit" + kCloseQuote +
             ".\r\n\r\n" + joined,
         joined + " " + russian + " " + kOpenQuote + "fabricando fit" + kCloseQuote +
             ".\r\n\r\n" + joined},
        {"a short line of Chinese with a full stop inside it is no heading",
         chinese + "\r\n" + chinese + "\r\n" + chinese + "\r\n" + kNiHao + kFullStop + "\r\n" +
             kZhong + kFullStop + kNiHao + "\r\n" + chinese,
         chinese + chinese + chinese + kNiHao + kFullStop + "\r\n\r\n" + kZhong + kFullStop +
             kNiHao + chinese,
         chinese + chinese + chinese + kNiHao + kFullStop + "\r\n\r\n" + kZhong + kFullStop +
             kNiHao + chinese},
        {"a sentence's closing bracket on a line of its own ends it with the line before",
         chinese + "\r\n" + chinese + "\r\n" + chinese + "\r\n" + kOpenParen + kNiHao +
             kFullStop + "\r\n" + kCloseParen + "\r\n" + chinese,
         chinese + chinese + chinese + kOpenParen + kNiHao + kFullStop + kCloseParen +
             "\r\n\r\n" + chinese,
         chinese + chinese + chinese + kOpenParen + kNiHao + kFullStop + kCloseParen +
             "\r\n\r\n" + chinese},
        {"a line that a copy cut at a sentence's end is joined again where its second part "
         "goes on in lower case or after a comma; a short heading after a sentence is not",
         lines + "\r\nWork ends here.\r\nSo, if you\r\nwant " + more +
             "\r\nWork ends.\r\nThen,\r\nThe " + more + "\r\nWork ends.\r\nInstallation\r\nThe " +
             more,
         joined + " Work ends here. So, if you want " + more + " Work ends. Then, The " + more +
             " Work ends.\r\n\r\nInstallation\r\n\r\nThe " + more,
         joined + " Work ends here. So, if you want " + more + " Work ends. Then, The " + more +
             " Work ends.\r\n\r\nInstallation\r\n\r\nThe " + more},
        {"a list item that ends in a remark in brackets before a sentence is done, however "
         "wide; before a word or two it goes on",
         lines + ".\r\n- One package manager fetches the lists of packages (signed)\r\n"
                 "Wir nehmen die neueste Version.\r\n- One package manager fetches the "
                 "lists of packages (all)\r\nChinesisch.)",
         joined + ".\r\n\r\n- One package manager fetches the lists of packages (signed)"
                  "\r\n\r\nWir nehmen die neueste Version.\r\n\r\n- One package manager "
                  "fetches the lists of packages (all) Chinesisch.)",
         joined + ".\r\n\r\n- One package manager fetches the lists of packages (signed)"
                  "\r\n\r\nWir nehmen die neueste Version.\r\n\r\n- One package manager "
                  "fetches the lists of packages (all) Chinesisch.)"},
        {"a closing quote before a capital, after a short sentence, opens a quote (as some "
         "copies write them) and may start a paragraph; after a full line it goes on",
         lines + "\r\n" + kCloseQuote + "Modules" + kCloseQuote + " explains it.\r\n" + lines +
             ".\r\nWork ends.\r\n" + kCloseQuote + "Modules" + kCloseQuote + " explains it.",
         joined + " " + kCloseQuote + "Modules" + kCloseQuote + " explains it.\r\n\r\n" + joined +
             ". Work ends.\r\n\r\n" + kCloseQuote + "Modules" + kCloseQuote + " explains it.",
         joined + " " + kCloseQuote + "Modules" + kCloseQuote + " explains it.\r\n\r\n" + joined +
             ". Work ends.\r\n\r\n" + kCloseQuote + "Modules" + kCloseQuote + " explains it."},
        {"a caption in lower case after a full stop starts a paragraph; after an abbreviation "
         "it goes on",
         lines + ".\r\nfiles in po (i18n):\r\n" + full + ", e.g.\r\nread the manual:",
         joined + ".\r\n\r\nfiles in po (i18n):\r\n\r\n" + full + ", e.g. read the manual:",
         joined + ".\r\n\r\nfiles in po (i18n):\r\n\r\n" + full + ", e.g. read the manual:"},
        {"a list item that ends in no mark before a line that starts with a capital and ends in "
         "a colon is done; before such a line of Chinese it goes on",
         lines + ".\r\n- One package manager fetches the lists of packages with dpkg\r\n"
                 "Notable examples are:\r\n- " + chinese + "\r\n" + kNiHao + "\xA3\xBA",
         joined + ".\r\n\r\n- One package manager fetches the lists of packages with dpkg\r\n\r\n"
                  "Notable examples are:\r\n\r\n- " + chinese + kNiHao + "\xA3\xBA",
         joined + ".\r\n\r\n- One package manager fetches the lists of packages with dpkg\r\n\r\n"
                  "Notable examples are:\r\n\r\n- " + chinese + kNiHao + "\xA3\xBA"},
        {"a line that ends in no mark before a word that starts sentences ends what it says",
         lines + "\r\nSee the manual for more.", joined + "\r\n\r\nSee the manual for more.",
         joined + "\r\n\r\nSee the manual for more."},
        {"after Chinese too",
         chinese + "\r\n" + chinese + "\r\n" + chinese + "\r\nSee the manual for more.",
         chinese + chinese + chinese + "\r\n\r\nSee the manual for more.",
         chinese + chinese + chinese + "\r\n\r\nSee the manual for more."},
        {"but a name goes on with it", lines + "\r\nDebian has a manual too.",
         joined + " Debian has a manual too.", joined + " Debian has a manual too."},
        // 56 columns where the full lines have 63: "All" would have fitted after it,
        // "Afterwards" would not.
        {"a sentence's end before a word that would have fitted on its line ends a paragraph",
         lines + "\r\nLists come from the mirror that the user chose at first.\r\nAll " + more,
         joined + " Lists come from the mirror that the user chose at first.\r\n\r\nAll " + more,
         joined + " Lists come from the mirror that the user chose at first.\r\n\r\nAll " + more},
        {"and one before a word that would not have fitted goes on",
         lines + "\r\nLists come from the mirror that the user chose at first.\r\nAfterwards " +
             more,
         joined + " Lists come from the mirror that the user chose at first. Afterwards " + more,
         joined + " Lists come from the mirror that the user chose at first. Afterwards " + more},
        // Lines of 60 ideographs: three more would have fitted after 54 and a full stop, not
        // after 57 and one.
        {"before an ideograph, three ideographs must have fitted",
         chinese + "\r\n" + chinese + "\r\n" + chinese + "\r\n" + chinese.substr(0, 108) +
             kFullStop + "\r\n" + chinese + "\r\n" + chinese.substr(0, 114) + kFullStop +
             "\r\n" + chinese + "\r\n" + chinese,
         chinese + chinese + chinese + chinese.substr(0, 108) + kFullStop + "\r\n\r\n" + chinese +
             chinese.substr(0, 114) + kFullStop + chinese + chinese,
         chinese + chinese + chinese + chinese.substr(0, 108) + kFullStop + "\r\n\r\n" + chinese +
             chinese.substr(0, 114) + kFullStop + chinese + chinese},
        {"a short line after a paragraph's start is a heading only before a line that starts "
         "as paragraphs start",
         lines + ".\r\nDone.\r\nIt is kept in the\r\n/etc/modprobe.d/ directory.",
         joined + ". Done.\r\n\r\nIt is kept in the /etc/modprobe.d/ directory.",
         joined + ". Done.\r\n\r\nIt is kept in the /etc/modprobe.d/ directory."},
        {"nor before an ideograph, which goes on a sentence as often",
         lines + ".\r\nDone.\r\nIt is kept in the\r\n" + kZhong + kWen + " directory.",
         joined + ". Done.\r\n\r\nIt is kept in the " + kZhong + kWen + " directory.",
         joined + ". Done.\r\n\r\nIt is kept in the " + kZhong + kWen + " directory."},
        {"nor before a lower-case Cyrillic letter",
         lines + ".\r\nDone.\r\nIt is kept in the\r\n\xA7\xD1\xA7\xD2 directory.",
         joined + ". Done.\r\n\r\nIt is kept in the \xA7\xD1\xA7\xD2 directory.",
         joined + ". Done.\r\n\r\nIt is kept in the \xA7\xD1\xA7\xD2 directory."},
        {"a lower-case word after it goes on with the sentence",
         full + "\r\n" + more + "\r\ne.g.\r\nthis " + more, full + " " + more + " e.g. this " + more,
         full + " " + more + " e.g. this " + more},
        {"a lower-case name may start a paragraph after a short line's full stop, not after a "
         "colon or a bracket",
         lines + "\r\nDone.\r\ndebian/rules " + full + "\r\nSee:\r\nrules " + full +
             "\r\n(as said.)\r\nand " + more,
         joined + " Done.\r\n\r\ndebian/rules " + full + " See: rules " + full +
             " (as said.) and " + more,
         joined + " Done.\r\n\r\ndebian/rules " + full + " See: rules " + full +
             " (as said.) and " + more},
        {"a file name after a full line's full stop starts a paragraph; not after a colon or "
         "an abbreviation, and no abbreviation is a file name",
         lines + " end.\r\nsrc/hello.c (v=1.5):\r\nint main " + full + ":\r\ndebian/rules " +
             full + " e.g.\r\nsrc/a.c " + full + " now.\r\ne.g. " + more,
         joined + " end.\r\n\r\nsrc/hello.c (v=1.5): int main " + full + ": debian/rules " +
             full + " e.g. src/a.c " + full + " now. e.g. " + more,
         joined + " end.\r\n\r\nsrc/hello.c (v=1.5): int main " + full + ": debian/rules " +
             full + " e.g. src/a.c " + full + " now. e.g. " + more},
        {"a file name or \"etc.\" before the full stop is no abbreviation; after a colon, a "
         "caption that ends in a colon or a file name alone starts a paragraph, and a caption "
         "is a line of its own",
         lines + " file debhello.pot.\r\npo/debhello.pot (i18n):\r\n" + full +
             " etc..\r\nconfigure.ac (i18n):\r\n" + full + " as follows:\r\ndebian/install " +
             "(v=1.1):\r\n" + full + " Notably:\r\npkg-info.mk",
         joined + " file debhello.pot.\r\n\r\npo/debhello.pot (i18n):\r\n\r\n" + full +
             " etc..\r\n\r\nconfigure.ac (i18n):\r\n\r\n" + full + " as follows:\r\n\r\n" +
             "debian/install (v=1.1):\r\n\r\n" + full + " Notably:\r\n\r\npkg-info.mk",
         joined + " file debhello.pot.\r\n\r\npo/debhello.pot (i18n):\r\n\r\n" + full +
             " etc..\r\n\r\nconfigure.ac (i18n):\r\n\r\n" + full + " as follows:\r\n\r\n" +
             "debian/install (v=1.1):\r\n\r\n" + full + " Notably:\r\n\r\npkg-info.mk"},
        {"a full stop after a letter of another script ends a sentence too",
         lines + " \xA7\xD1\xA7\xD2.\r\nsrc/hello.c (v=1.5):",
         joined + " \xA7\xD1\xA7\xD2.\r\n\r\nsrc/hello.c (v=1.5):",
         joined + " \xA7\xD1\xA7\xD2.\r\n\r\nsrc/hello.c (v=1.5):"},
        {"a section number closed by a full stop heads a section named in lower case",
         full + "\r\n" + more + ".\r\n7.12.2. uscan\r\nThe " + full + "\r\nversion\r\n1.2 the " +
             more,
         full + " " + more + ".\r\n\r\n7.12.2. uscan\r\n\r\nThe " + full + " version 1.2 the " +
             more,
         full + " " + more + ".\r\n\r\n7.12.2. uscan\r\n\r\nThe " + full + " version 1.2 the " +
             more},
        {"a short heading ends its line before the lower-case name it heads",
         lines + ".\r\n3.2. mc\r\nmc shows " + full + "\r\n" + more,
         joined + ".\r\n\r\n3.2. mc\r\n\r\nmc shows " + full + " " + more,
         joined + ".\r\n\r\n3.2. mc\r\n\r\nmc shows " + full + " " + more},
        {"chapter and appendix headings are lines of their own; a chapter named inside a "
         "sentence is not",
         "Chapter 2. Basics\r\n" + lines + ".\r\nA.7. Debugging\r\nUse " + full + ".\r\n" +
             "\xB5\xDA  9 \xD5\xC2  " + kZhong + "\r\nThe " + more + " in\r\nChapter 5, as " + more,
         "Chapter 2. Basics\r\n\r\n" + joined + ".\r\n\r\nA.7. Debugging\r\n\r\nUse " + full +
             ".\r\n\r\n\xB5\xDA 9 \xD5\xC2" + kZhong + "\r\n\r\nThe " + more + " in Chapter 5, as " +
             more,
         "Chapter 2. Basics\r\n\r\n" + joined + ".\r\n\r\nA.7. Debugging\r\n\r\nUse " + full +
             ".\r\n\r\n\xB5\xDA  9 \xD5\xC2  " + kZhong + "\r\n\r\nThe " + more +
             " in Chapter 5, as " + more},
        {"a command's options are a line of their own; an option inside a sentence is not",
         "-m, --monoarch\r\nforce packages to be non-multiarch.\r\n-p name, --package name\r\n"
         "set the name, as\r\n-p, --package does.",
         "-m, --monoarch\r\n\r\nforce packages to be non-multiarch.\r\n\r\n-p name, --package "
         "name\r\n\r\nset the name, as -p, --package does.",
         "-m, --monoarch\r\n\r\nforce packages to be non-multiarch.\r\n\r\n-p name, --package "
         "name\r\n\r\nset the name, as -p, --package does."},
        {"a file name on a short line of its own before a sentence is a term; before a "
         "lower-case word, or with a clause mark, it is not",
         lines + ".\r\ngbp.conf\r\nIf this file exists, " + full + "\r\ndebian/rules in\r\nthe " +
             full + "\r\nsrc/a.c,\r\nThe " + more,
         joined + ".\r\n\r\ngbp.conf\r\n\r\nIf this file exists, " + full + " debian/rules in the " +
             full + " src/a.c, The " + more,
         joined + ".\r\n\r\ngbp.conf\r\n\r\nIf this file exists, " + full + " debian/rules in the " +
             full + " src/a.c, The " + more},
        {"a path with a colon on a line of its own is a term after a sentence or a colon, not "
         "inside a sentence",
         lines + "\r\n" + more + " in these:\r\n/tools/:\r\nDOS utilities for " + full + "\r\n" +
             more + " as well.\r\n/doc/\xA3\xBA\r\nthe " + more + "\r\nin\r\n/usr/share/:\r\nfiles",
         joined + " " + more + " in these:\r\n\r\n/tools/:\r\n\r\nDOS utilities for " + full + " " +
             more + " as well.\r\n\r\n/doc/\xA3\xBA\r\n\r\nthe " + more + " in /usr/share/: files",
         joined + " " + more + " in these:\r\n\r\n/tools/:\r\n\r\nDOS utilities for " + full + " " +
             more + " as well.\r\n\r\n/doc/\xA3\xBA\r\n\r\nthe " + more + " in /usr/share/: files"},
        {"a file name and an option before a sentence is a term even where no line is wider",
         "binarypackage.manpages -x2\r\nList man pages.",
         "binarypackage.manpages -x2\r\n\r\nList man pages.",
         "binarypackage.manpages -x2\r\n\r\nList man pages."},
        {"so is one that starts with a capital", "README.Debian -x1\r\nInstalled first.",
         "README.Debian -x1\r\n\r\nInstalled first.",
         "README.Debian -x1\r\n\r\nInstalled first."},
        {"or with a letter of another alphabet, a four-byte one among them",
         kGermanTerm + "\r\nList files.\r\n" + kRussianTerm + "\r\n" + kRussianSentence,
         kGermanTerm + "\r\n\r\nList files.\r\n\r\n" + kRussianTerm + "\r\n\r\n" +
             kRussianSentence,
         kGermanTerm + "\r\n\r\nList files.\r\n\r\n" + kRussianTerm + "\r\n\r\n" +
             kRussianSentence},
        {"and so is a name with an option, and a term before Chinese that starts with a name",
         "See dh_clean(1).\r\ncompat -x3\r\nPreviously, it set the level.\r\nsource/options "
         "-x1\r\ndpkg-source " + kShiYong + kFullStop,
         "See dh_clean(1).\r\n\r\ncompat -x3\r\n\r\nPreviously, it set the level.\r\n\r\n"
         "source/options -x1\r\n\r\ndpkg-source " + kShiYong + kFullStop,
         "See dh_clean(1).\r\n\r\ncompat -x3\r\n\r\nPreviously, it set the level.\r\n\r\n"
         "source/options -x1\r\n\r\ndpkg-source " + kShiYong + kFullStop},
        {"a line of Chinese may start with a name in lower case",
         lines + ".\r\n\xA1\xF1 Pre-Depends:\r\ndebmake " + kShiYong + kFullStop,
         joined + ".\r\n\r\n\xA1\xF1 Pre-Depends:\r\n\r\ndebmake " + kShiYong + kFullStop,
         joined + ".\r\n\r\n\xA1\xF1 Pre-Depends:\r\n\r\ndebmake " + kShiYong + kFullStop},
        {"but not where a quote is open",
         full + "\r\n" + kOpenQuote + "Architecture:\r\nall" + kCloseQuote + kZhong + kFullStop,
         full + " " + kOpenQuote + "Architecture: all" + kCloseQuote + kZhong + kFullStop,
         full + " " + kOpenQuote + "Architecture: all" + kCloseQuote + kZhong + kFullStop},
        {"but a line with Chinese in it is no term",
         "debian/control " + kWen + kZhong + kShiYong + "\r\n" + kNiHao + kFullStop,
         "debian/control " + kWen + kZhong + kShiYong + kNiHao + kFullStop,
         "debian/control " + kWen + kZhong + kShiYong + kNiHao + kFullStop},
        {"the lines of a list do not set the width of a full line",
         "\xA1\xF1 Upstream version (-u): [0-9]*\r\n\xA1\xF1 Debian revision (-r): [0-9]*\r\n"
         "See the exact definition in the policy, which says what each of the fields holds.",
         "\xA1\xF1 Upstream version (-u): [0-9]*\r\n\r\n\xA1\xF1 Debian revision (-r): [0-9]*"
         "\r\n\r\nSee the exact definition in the policy, which says what each of the fields "
         "holds.",
         "\xA1\xF1 Upstream version (-u): [0-9]*\r\n\r\n\xA1\xF1 Debian revision (-r): [0-9]*"
         "\r\n\r\nSee the exact definition in the policy, which says what each of the fields "
         "holds."},
        {"hyphens decided by words", full + " infor-\r\nmation and non-\r\nlinear and e-\r\nmail",
         full + " information and non-linear and e-mail",
         full + " information and non-linear and e-mail"},
        {"technical words written as one join; a whole word before a name keeps its hyphen",
         full + " Make-\r\nfile and sym-\r\nlinked and linux-\r\nlibc and infor-\r\nmaticz",
         full + " Makefile and symlinked and linux-libc and informaticz",
         full + " Makefile and symlinked and linux-libc and informaticz"},
        {"letters without a vowel are a word of their own, not a piece of one; a piece after "
         "a letter of another script is not known to have none",
         full + " the dpkg-\r\nsource and foo_VVV-\r\nRRR and K\x81\x30\x8A\x31mp-\r\nfung",
         full + " the dpkg-source and foo_VVV-RRR and K\x81\x30\x8A\x31mpfung",
         full + " the dpkg-source and foo_VVV-RRR and K\x81\x30\x8A\x31mpfung"},
        {"a short word after a piece that is no word is its last syllable, except in a URL",
         full + " nachfolgenden Verzweigun-\r\ngen and manuals#debmake-\r\ndoc",
         full + " nachfolgenden Verzweigungen and manuals#debmake-doc",
         full + " nachfolgenden Verzweigungen and manuals#debmake-doc"},
        {"the passage's own words decide", "a well-formed list, and a well-\r\nformed " + full,
         "a well-formed list, and a well-formed " + full,
         "a well-formed list, and a well-formed " + full},
        {"a soft hyphen at a line end always goes; U+2010 is a hyphen",
         full + " ab\x81\x30\x85\x32\r\ncd infor\xA9\x5C\r\nmation",
         full + " abcd information", full + " abcd information"},
        {"a page number between running text goes", full + "\r\n12\r\n" + more,
         full + " " + more, full + " " + more},
        {"a running head with its page number goes", full + "\r\nUser Guide 12 / 233\r\n" + more,
         full + " " + more, full + " " + more},
        {"a page turn at a sentence's end before a new paragraph is a paragraph break, and the "
         "running head on its own line goes with the page number",
         lines + ".\r\nUser Guide\r\n12\r\nThen " + full,
         joined + ".\r\n\r\nThen " + full, joined + ".\r\n\r\nThen " + full},
        {"after a list item, a running head that looks like a title goes with the page number; "
         "the item's own last line stays",
         lines + ".\r\n- one thing\r\nUser Guide\r\n12\r\n- " + full +
             "\r\nalready there)\r\n13\r\n\xA1\xF1 " + more,
         joined + ".\r\n\r\n- one thing\r\n\r\n- " + full + " already there)\r\n\r\n\xA1\xF1 " +
             more,
         joined + ".\r\n\r\n- one thing\r\n\r\n- " + full + " already there)\r\n\r\n\xA1\xF1 " +
             more},
        {"a title with a number between short lines, where a sentence ends before it and a "
         "paragraph starts after it, may as well be a heading of the text, and stays",
         lines + ".\r\nDone.\r\nUser Guide 12\r\nThen go.",
         joined + ". Done.\r\n\r\nUser Guide 12\r\n\r\nThen go.",
         joined + ". Done.\r\n\r\nUser Guide 12\r\n\r\nThen go."},
        {"running heads after the page number go, in Cyrillic capitals too",
         lines + ".\r\n7\r\nCHAPTER 2. \xA7\xB0\xA7\xB1\xA7\xB2\r\n"
                 "2.9. \xA7\xB0\xA7\xB1\xA7\xB2\r\nThen " + full,
         joined + ".\r\n\r\nThen " + full, joined + ".\r\n\r\nThen " + full},
        {"a book's running head goes with the page number between short lines too, and the "
         "section it names after it; at the passage's end that section is the text's heading",
         lines + ".\r\n- one thing\r\n76\r\nCHAPTER 7. TIPS\r\n7.21. " + kNiHao +
             "\r\n- another thing\r\n- etc.\r\n132\r\nAPPENDIX A. MANPAGE\r\nA.6. CAVEAT",
         joined + ".\r\n\r\n- one thing\r\n\r\n- another thing\r\n\r\n- etc.\r\n\r\nA.6. CAVEAT",
         joined + ".\r\n\r\n- one thing\r\n\r\n- another thing\r\n\r\n- etc.\r\n\r\nA.6. CAVEAT"},
        {"a short heading at the top of a page starts a paragraph after any line",
         lines + "\r\nCopyright 2014-2021 Osamu Aoki <osamu@debian.org> and others\r\n132\r\n"
                 "A.9. License",
         joined + " Copyright 2014-2021 Osamu Aoki <osamu@debian.org> and others\r\n\r\n"
                  "A.9. License",
         joined + " Copyright 2014-2021 Osamu Aoki <osamu@debian.org> and others\r\n\r\n"
                  "A.9. License"},
        {"and so does a page's title on its own line before the page number",
         lines + ".\r\nDone.\r\nUser Guide\r\n13\r\nThen go.",
         joined + ". Done.\r\n\r\nThen go.", joined + ". Done.\r\n\r\nThen go."},
        {"a page's title on its own line before the page number goes before a file name that "
         "starts a paragraph, and as wide as the lines of a short passage",
         full + ".\r\nUser Guide\r\n12\r\nsrc/hello.c -x1",
         full + ".\r\n\r\nsrc/hello.c -x1", full + ".\r\n\r\nsrc/hello.c -x1"},
        {"a page turn inside a sentence that goes on with a path",
         lines + " in\r\nUser Guide\r\n12\r\n/etc/inittab. Then",
         joined + " in /etc/inittab. Then", joined + " in /etc/inittab. Then"},
        {"after a Chinese full stop at a page turn, a lower-case name starts a paragraph",
         chinese + "\r\n" + chinese + "\xA1\xA3\r\n12\r\ndebuild " + chinese,
         chinese + chinese + "\xA1\xA3\r\n\r\ndebuild " + chinese,
         chinese + chinese + "\xA1\xA3\r\n\r\ndebuild " + chinese},
        {"a title of one word with a number between short lines may be a heading, and stays",
         lines + ".\r\nDone.\r\nThen go.\r\nChapter 9\r\nThen go.",
         joined + ". Done.\r\n\r\nThen go.\r\n\r\nChapter 9\r\n\r\nThen go.",
         joined + ". Done.\r\n\r\nThen go.\r\n\r\nChapter 9\r\n\r\nThen go."},
        {"a sentence at a page turn that goes on in lower case is joined",
         lines + ".\r\n12\r\nand " + full, joined + ". and " + full, joined + ". and " + full},
        {"a list item before a page number is no running head",
         lines + ".\r\n- one thing\r\n12\r\nThen " + full,
         joined + ".\r\n\r\n- one thing\r\n\r\nThen " + full,
         joined + ".\r\n\r\n- one thing\r\n\r\nThen " + full},
        {"numbers in a list stay", full + ":\r\n1\r\n2\r\n3\r\n" + more,
         full + ": 1 2 3 " + more, full + ": 1 2 3 " + more},
        {"a URL and a path join with nothing",
         full + " https://www.example.\r\norg/a and /usr/share/\r\ndoc/z",
         full + " https://www.example.org/a and /usr/share/doc/z",
         full + " https://www.example.org/a and /usr/share/doc/z"},
        {"nothing before punctuation that follows a word, nor inside a contraction cut at its "
         "apostrophe",
         full + " Let\xA1\xAF\r\ns see what it isn'\r\nt, as\r\n, before\r\n'quoted'\r\nsection",
         full + " Let\xA1\xAFs see what it isn't, as, before 'quoted' section",
         full + " Let\xA1\xAFs see what it isn't, as, before 'quoted' section"},
        {"nothing before a closing quote at a line's start, unless a word follows it",
         full + " " + kOpenQuote + "python3" + kCloseQuote + "\r\n" + kCloseQuote +
             " and the\r\n\xA1\xAFpostinst\xA1\xAF script",
         full + " " + kOpenQuote + "python3" + kCloseQuote + kCloseQuote +
             " and the \xA1\xAFpostinst\xA1\xAF script",
         full + " " + kOpenQuote + "python3" + kCloseQuote + kCloseQuote +
             " and the \xA1\xAFpostinst\xA1\xAF script"},
        {"a list item that ends in a quoted English word goes on in lower case",
         lines + ".\r\n\xA1\xF1 A " + kOpenQuote + "tutorial reference" + kCloseQuote +
             "\r\ndocument that " + more,
         joined + ".\r\n\r\n\xA1\xF1 A " + kOpenQuote + "tutorial reference" + kCloseQuote +
             " document that " + more,
         joined + ".\r\n\r\n\xA1\xF1 A " + kOpenQuote + "tutorial reference" + kCloseQuote +
             " document that " + more},
        {"a dash before a quote starts an item where a copy lost the space after it",
         "\xA8\x43" + kOpenQuote + "man core" + kCloseQuote + "\r\n\xA8\x43" + kOpenQuote +
             "info gdb" + kCloseQuote,
         "\xA8\x43" + kOpenQuote + "man core" + kCloseQuote + "\r\n\r\n\xA8\x43" + kOpenQuote +
             "info gdb" + kCloseQuote,
         "\xA8\x43" + kOpenQuote + "man core" + kCloseQuote + "\r\n\r\n\xA8\x43" + kOpenQuote +
             "info gdb" + kCloseQuote},
        {"an English word after a path that ends in a slash is the sentence going on",
         full + " /etc/modprobe.d/\r\ndirectory, and /usr/share/\r\ndoc/z and https://a.org/\r\n"
                "Reporting",
         full + " /etc/modprobe.d/ directory, and /usr/share/doc/z and https://a.org/Reporting",
         full + " /etc/modprobe.d/ directory, and /usr/share/doc/z and https://a.org/Reporting"},
        {"a short list item that stops at a comma or an opening bracket goes on",
         lines + ".\r\n\xA1\xF1 " + kNiHao + kComma + "\r\n" + kTaShuo + kFullStop +
             "\r\n1. " + kShiYong + kOpenParen + "\r\n" + kZhong + kCloseParen + kFullStop,
         joined + ".\r\n\r\n\xA1\xF1" + kNiHao + kComma + kTaShuo + kFullStop + "\r\n\r\n1. " +
             kShiYong + kOpenParen + kZhong + kCloseParen + kFullStop,
         joined + ".\r\n\r\n\xA1\xF1 " + kNiHao + kComma + kTaShuo + kFullStop + "\r\n\r\n1. " +
             kShiYong + kOpenParen + kZhong + kCloseParen + kFullStop},
        {"bullets start a line of their own", full + "\r\n\xA1\xF1 one\r\n\xA1\xF1 two",
         full + "\r\n\r\n\xA1\xF1 one\r\n\r\n\xA1\xF1 two",
         full + "\r\n\r\n\xA1\xF1 one\r\n\r\n\xA1\xF1 two"},
        {"ligatures and Kangxi radicals become ordinary characters",
         "o\x84\x30\xB2\x35"
         "ce \x81\x39\x8B\x32", "office \xD2\xBB", "office \xD2\xBB"},
        {"Chinese and Latin at a joint as the passage has them inside its lines",
         kShiYong + "Python" + kZhong + "\r\nPython", kShiYong + "Python" + kZhong + "Python",
         kShiYong + "Python" + kZhong + "Python"},
        {"a lone lead byte before CR LF stays, and so does its line end", "ab\x81\r\ncd",
         "ab\x81\r\n\r\ncd", "ab\x81\r\n\r\ncd"},
        {"a four-byte character cut by a line end is joined again",
         kZhong + "\x95\x32\r\n\x82\x36" + kWen, kZhong + kExtensionB + kWen,
         kZhong + kExtensionB + kWen},
    });
}

// A line goes as page furniture only where it surely is: a number at one end and a few words
// are what many a line of a sentence has too, and a line lost is a sentence lost.
TEST(JoinLinesSmart, KeepsEveryLineThatIsNoSurePageFurniture) {
    const std::string full = "One package manager fetches the lists of packages from the";
    const std::string more = "network and installs what the user asked for in the right order";
    const std::string lines = full + "\r\n" + more + "\r\n" + full + "\r\n" + more;
    const std::string joined = full + " " + more + " " + full + " " + more;
    // "…的表现，以及发布于" / "2023 年的新版编译器…，这些优化使程序" / "的启动时间缩短了很多。"
    const std::string released =
        "\xB5\xC4\xB1\xED\xCF\xD6\xA3\xAC\xD2\xD4\xBC\xB0\xB7\xA2\xB2\xBC\xD3\xDA";
    const std::string year_line =
        "2023 \xC4\xEA\xB5\xC4\xD0\xC2\xB0\xE6\xB1\xE0\xD2\xEB\xC6\xF7\xCB\xF9\xB4\xF8"
        "\xC0\xB4\xB5\xC4\xB4\xF3\xC1\xBF\xD3\xC5\xBB\xAF\xA3\xAC\xD5\xE2\xD0\xA9\xD3\xC5"
        "\xBB\xAF\xCA\xB9\xB3\xCC\xD0\xF2";
    const std::string start_time =
        "\xB5\xC4\xC6\xF4\xB6\xAF\xCA\xB1\xBC\xE4\xCB\xF5\xB6\xCC\xC1\xCB\xBA\xDC\xB6\xE0"
        "\xA1\xA3";
    // "…的冷启动时间变得非常" / "从原来的大约二十秒缩短到了现在的不到 12" / "秒，…非常重要。"
    const std::string cold_start =
        "\xD4\xDA\xB8\xDF\xB8\xBA\xD4\xD8\xCF\xC2\xB5\xC4\xC0\xE4\xC6\xF4\xB6\xAF\xCA\xB1"
        "\xBC\xE4\xB1\xE4\xB5\xC3\xB7\xC7\xB3\xA3";
    const std::string count_line =
        "\xB4\xD3\xD4\xAD\xC0\xB4\xB5\xC4\xB4\xF3\xD4\xBC\xB6\xFE\xCA\xAE\xC3\xEB\xCB\xF5"
        "\xB6\xCC\xB5\xBD\xC1\xCB\xCF\xD6\xD4\xDA\xB5\xC4\xB2\xBB\xB5\xBD 12";
    const std::string seconds =
        "\xC3\xEB\xA3\xAC\xD5\xE2\xB6\xD4\xD3\xDA\xD0\xE8\xD2\xAA\xC6\xB5\xB7\xB1\xD6\xD8"
        "\xC6\xF4\xB7\xFE\xCE\xF1\xB5\xC4\xCD\xC5\xB6\xD3\xB7\xC7\xB3\xA3\xD6\xD8\xD2\xAA"
        "\xA1\xA3";
    // A book's running head with its page number, "Debian 常见问题 12"; and a heading numbered
    // with a capital alone, "A.5. 帮助软件包", then "打包工作…软件包。"
    const std::string book_head = "Debian \xB3\xA3\xBC\xFB\xCE\xCA\xCC\xE2 12";
    const std::string section = "A.5. \xB0\xEF\xD6\xFA\xC8\xED\xBC\xFE\xB0\xFC";
    const std::string packaging =
        "\xB4\xF2\xB0\xFC\xB9\xA4\xD7\xF7\xD2\xB2\xD0\xED\xD0\xE8\xD2\xAA\xB6\xEE\xCD\xE2"
        "\xB0\xB2\xD7\xB0\xD2\xBB\xD0\xA9\xD7\xA8\xD3\xC3\xB5\xC4\xB0\xEF\xD6\xFA\xC8\xED"
        "\xBC\xFE\xB0\xFC\xA1\xA3";
    const std::string maintainers = "Guide for maintainers of packages";
    const std::string bullet = "\x81\x36\xA6\x31 ";  // •
    // "GUI（图形用户界面）文件管理器在选定的文件上", "常见行为。"
    const std::string gui =
        "GUI\xA3\xA8\xCD\xBC\xD0\xCE\xD3\xC3\xBB\xA7\xBD\xE7\xC3\xE6\xA3\xA9\xCE\xC4\xBC\xFE"
        "\xB9\xDC\xC0\xED\xC6\xF7\xD4\xDA\xD1\xA1\xB6\xA8\xB5\xC4\xCE\xC4\xBC\xFE\xC9\xCF";
    const std::string behaviour = "\xB3\xA3\xBC\xFB\xD0\xD0\xCE\xAA\xA1\xA3";
    expect_cases({
        {"a line of Chinese that starts with a year",
         released + "\r\n" + year_line + "\r\n" + start_time,
         released + " " + year_line + start_time, released + " " + year_line + start_time},
        {"a line of Chinese that ends in a count",
         cold_start + "\r\n" + count_line + "\r\n" + seconds,
         cold_start + count_line + " " + seconds, cold_start + count_line + " " + seconds},
        {"lines of English that end in a number",
         full + "\r\nIntel machines reached a throughput of about 2500\r\n" + more +
             "\r\nDecember 24 to January 2\r\n" + more,
         full + " Intel machines reached a throughput of about 2500 " + more +
             " December 24 to January 2 " + more,
         full + " Intel machines reached a throughput of about 2500 " + more +
             " December 24 to January 2 " + more},
        {"a running head that reads as a title goes",
         cold_start + "\r\n" + book_head + "\r\n" + seconds, cold_start + seconds,
         cold_start + seconds},
        {"one that reads as a sentence goes only where it comes back on another page",
         full + "\r\n" + maintainers + " 12\r\n" + more + "\r\n" + full + "\r\n" + maintainers +
             " 13\r\n" + more + "\r\n" + full + "\r\n" + maintainers + " and 14\r\n" + more,
         full + " " + more + " " + full + " " + more + " " + full + " " + maintainers + " and 14 " +
             more,
         full + " " + more + " " + full + " " + more + " " + full + " " + maintainers + " and 14 " +
             more},
        {"after a page number, only a chapter's head in capitals starts the running heads: "
         "a list item of a name in capitals, a line of Chinese with one and a heading in "
         "capitals stay",
         lines + ".\r\nDebian Reference 184 / 233\r\n" + bullet + "USB\r\n" + bullet +
             "FireWire\r\n" + cold_start + "\r\n97\r\n" + gui + "\r\n" + behaviour + "\r\n" +
             lines + ".\r\n12\r\nSEE ALSO\r\nThen " + full,
         joined + ".\r\n\r\n" + bullet + "USB\r\n\r\n" + bullet + "FireWire\r\n\r\n" + cold_start +
             "\r\n\r\n" + gui + behaviour + "\r\n\r\n" + joined + ".\r\n\r\nSEE ALSO\r\n\r\nThen " +
             full,
         joined + ".\r\n\r\n" + bullet + "USB\r\n\r\n" + bullet + "FireWire\r\n\r\n" + cold_start +
             "\r\n\r\n" + gui + behaviour + "\r\n\r\n" + joined + ".\r\n\r\nSEE ALSO\r\n\r\nThen " +
             full},
        {"a heading numbered with a capital alone is no running head after the page's",
         full + "\r\n" + book_head + "\r\n" + section + "\r\n" + packaging,
         full + "\r\n\r\n" + section + "\r\n\r\n" + packaging,
         full + "\r\n\r\n" + section + "\r\n\r\n" + packaging},
    });
}

// Pressing 智能合并 again, or a burst of key presses, must not join paragraphs away.
TEST(JoinLinesSmart, JoiningItsOwnResultChangesNothing) {
    const std::string sources[] = {
        "one\r\n\r\n\r\n  two\r\nthree", "a \x81\r\n\r\nb \xA1\xA1 c\r\n",
        "Short.\r\nA line that is a good deal longer than the first one here\r\nand more.",
        kZhong + "\r\n12\r\n" + kWen + "\x81\x30\x85\x32\r\n\r\n" + kIdeoSpace + "x",
        // A lone lead byte that ends the result is an incomplete character: it goes, and so do
        // the spaces before it and a joint that only led to it.
        "ab \xA1\xA1\xB3\r\n  \r\n", "X\x81\r\n\x82\r\n\x83", "ab\r\n\x81\r\n",
        // Halves of four-byte sequences that meet across a dropped page number, after a space.
        "One package manager fetches the lists of packages from the " + kZhong +
            " \x95\x32\r\n12\r\n\x94\x39\xFC\x36 network and installs what the user asked for",
    };
    for (const std::string& source : sources) {
        for (bool remove_spaces : {true, false}) {
            const std::string once = join_lines_smart(source, remove_spaces);
            EXPECT_EQ(hex(join_lines_smart(once, remove_spaces)), hex(once)) << hex(source);
        }
    }
}

}  // namespace
}  // namespace zurvane
