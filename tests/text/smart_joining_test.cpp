// The line joiner for mixed Chinese and English text: paragraphs, the rules where two lines
// meet, and the spaces inside lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "smart_join_cases.h"
#include "support/hex.h"
#include "text/line_joining.h"

namespace zurvane {
namespace {

using namespace testing;

// The joint rules: what joins two lines of running text, a space or nothing, by the characters
// that meet there.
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
        // Copies put tabs where a layout had a gap: at a line's ends they are trimmed as
        // spaces are, inside it they stay.
        {"tabs at a line's ends are trimmed", "a\t\r\n\tb\r\n" + kZhong + "\t", "a b " + kZhong,
         "a b " + kZhong},
        {"a tab inside a line stays", "a\tb\r\nc", "a\tb c", "a\tb c"},
        {"a lone LF or CR ends no line", "a\nb\r\r\nc", "a\nb\r c", "a\nb\r c"},
        {"Chinese and Latin at a joint as the passage has them inside its lines",
         kShiYong + "Python" + kZhong + "\r\nPython", kShiYong + "Python" + kZhong + "Python",
         kShiYong + "Python" + kZhong + "Python"},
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
        {"a tab is no indent", "one\r\n\ttwo", "one two", "one two"},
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
        // A last line of a soft hyphen, spaces and a lone lead byte comes to nothing: the
        // paragraph break before it goes too, as a second join would drop it.
        {"ending a line that comes to nothing", "ab.\r\n\r\n\x81\x30\x85\x32 \x81\r\n", "ab.",
         "ab."},
        {"ending an indented line that comes to nothing",
         "ab\r\n\xA1\xA1\x81\x30\x85\x32\xA1\xA1\x81\r\n", "ab", "ab"},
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

// The character rules: characters cut or marked at a line end, or put by a PDF in place of
// others (the families of the other rules have files of their own: smart_join_*_test.cpp).
TEST(JoinLinesSmart, CharacterRules) {
    expect_cases({
        {"ligatures and Kangxi radicals become ordinary characters",
         "o\x84\x30\xB2\x35"
         "ce \x81\x39\x8B\x32", "office \xD2\xBB", "office \xD2\xBB"},
        {"a lone lead byte before CR LF stays, and so does its line end", "ab\x81\r\ncd",
         "ab\x81\r\n\r\ncd", "ab\x81\r\n\r\ncd"},
        {"a four-byte character cut by a line end is joined again",
         kZhong + "\x95\x32\r\n\x82\x36" + kWen, kZhong + kExtensionB + kWen,
         kZhong + kExtensionB + kWen},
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
