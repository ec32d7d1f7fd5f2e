// The smart line joiner's page furniture rules: page numbers and running heads between the
// lines of a passage go, and the lines around them are joined as if they were not there
// (src/text/smart_join/page_furniture.h).
#include <gtest/gtest.h>

#include <string>

#include "smart_join_cases.h"

namespace zurvane {
namespace {

using namespace testing;

// Each case gives a name, a source text and two joined texts, which are the same in every case
// here. A line goes as page furniture and the lines around it meet as if adjacent: in the first
// case kFull + "\r\n12\r\n" + kMore becomes kFull + " " + kMore, so the "12" line is dropped and
// one space joins the two lines. Where a sentence ends before the turn and a capital follows, the
// same drop leaves a paragraph break instead. Headings with a number that stand between short
// lines are kept.
TEST(JoinLinesSmart, PageFurnitureRules) {
    // The last case shows the limit: after a colon, the lines "1", "2" and "3" in a row are joined
    // as text ("kFull: 1 2 3 kMore"), not dropped as three page numbers.
    expect_cases({
        {"a page number between running text goes", kFull + "\r\n12\r\n" + kMore,
         kFull + " " + kMore, kFull + " " + kMore},
        {"a running head with its page number goes", kFull + "\r\nUser Guide 12 / 233\r\n" + kMore,
         kFull + " " + kMore, kFull + " " + kMore},
        {"a page turn at a sentence's end before a new paragraph is a paragraph break, and the "
         "running head on its own line goes with the page number",
         kLines + ".\r\nUser Guide\r\n12\r\nThen " + kFull, kJoined + ".\r\n\r\nThen " + kFull,
         kJoined + ".\r\n\r\nThen " + kFull},
        {"after a list item, a running head that looks like a title goes with the page number; "
         "the item's own last line stays",
         kLines + ".\r\n- one thing\r\nUser Guide\r\n12\r\n- " + kFull +
             "\r\nalready there)\r\n13\r\n\xA1\xF1 " + kMore,
         kJoined + ".\r\n\r\n- one thing\r\n\r\n- " + kFull + " already there)\r\n\r\n\xA1\xF1 " +
             kMore,
         kJoined + ".\r\n\r\n- one thing\r\n\r\n- " + kFull + " already there)\r\n\r\n\xA1\xF1 " +
             kMore},
        {"a title with a number between short lines, where a sentence ends before it and a "
         "paragraph starts after it, may as well be a heading of the text, and stays",
         kLines + ".\r\nDone.\r\nUser Guide 12\r\nThen go.",
         kJoined + ". Done.\r\n\r\nUser Guide 12\r\n\r\nThen go.",
         kJoined + ". Done.\r\n\r\nUser Guide 12\r\n\r\nThen go."},
        {"running heads after the page number go, in Cyrillic capitals too",
         kLines +
             ".\r\n7\r\nCHAPTER 2. \xA7\xB0\xA7\xB1\xA7\xB2\r\n"
             "2.9. \xA7\xB0\xA7\xB1\xA7\xB2\r\nThen " +
             kFull,
         kJoined + ".\r\n\r\nThen " + kFull, kJoined + ".\r\n\r\nThen " + kFull},
        {"a book's running head goes with the page number between short lines too, and the "
         "section it names after it; at the passage's end that section is the text's heading",
         kLines + ".\r\n- one thing\r\n76\r\nCHAPTER 7. TIPS\r\n7.21. " + kNiHao +
             "\r\n- another thing\r\n- etc.\r\n132\r\nAPPENDIX A. MANPAGE\r\nA.6. CAVEAT",
         kJoined + ".\r\n\r\n- one thing\r\n\r\n- another thing\r\n\r\n- etc.\r\n\r\nA.6. CAVEAT",
         kJoined + ".\r\n\r\n- one thing\r\n\r\n- another thing\r\n\r\n- etc.\r\n\r\nA.6. CAVEAT"},
        {"a short heading at the top of a page starts a paragraph after any line",
         kLines + "\r\nCopyright 2014-2021 Osamu Aoki <osamu@debian.org> and others\r\n132\r\n"
                  "A.9. License",
         kJoined + " Copyright 2014-2021 Osamu Aoki <osamu@debian.org> and others\r\n\r\n"
                   "A.9. License",
         kJoined + " Copyright 2014-2021 Osamu Aoki <osamu@debian.org> and others\r\n\r\n"
                   "A.9. License"},
        {"and so does a page's title on its own line before the page number",
         kLines + ".\r\nDone.\r\nUser Guide\r\n13\r\nThen go.", kJoined + ". Done.\r\n\r\nThen go.",
         kJoined + ". Done.\r\n\r\nThen go."},
        {"a page's title on its own line before the page number goes before a file name that "
         "starts a paragraph, and as wide as the lines of a short passage",
         kFull + ".\r\nUser Guide\r\n12\r\nsrc/hello.c -x1", kFull + ".\r\n\r\nsrc/hello.c -x1",
         kFull + ".\r\n\r\nsrc/hello.c -x1"},
        {"a page turn inside a sentence that goes on with a path",
         kLines + " in\r\nUser Guide\r\n12\r\n/etc/inittab. Then",
         kJoined + " in /etc/inittab. Then", kJoined + " in /etc/inittab. Then"},
        {"after a Chinese full stop at a page turn, a lower-case name starts a paragraph",
         kChineseLine + "\r\n" + kChineseLine + "\xA1\xA3\r\n12\r\ndebuild " + kChineseLine,
         kChineseLine + kChineseLine + "\xA1\xA3\r\n\r\ndebuild " + kChineseLine,
         kChineseLine + kChineseLine + "\xA1\xA3\r\n\r\ndebuild " + kChineseLine},
        {"a title of one word with a number between short lines may be a heading, and stays",
         kLines + ".\r\nDone.\r\nThen go.\r\nChapter 9\r\nThen go.",
         kJoined + ". Done.\r\n\r\nThen go.\r\n\r\nChapter 9\r\n\r\nThen go.",
         kJoined + ". Done.\r\n\r\nThen go.\r\n\r\nChapter 9\r\n\r\nThen go."},
        {"a sentence at a page turn that goes on in lower case is joined",
         kLines + ".\r\n12\r\nand " + kFull, kJoined + ". and " + kFull,
         kJoined + ". and " + kFull},
        {"a list item before a page number is no running head",
         kLines + ".\r\n- one thing\r\n12\r\nThen " + kFull,
         kJoined + ".\r\n\r\n- one thing\r\n\r\nThen " + kFull,
         kJoined + ".\r\n\r\n- one thing\r\n\r\nThen " + kFull},
        {"numbers in a list stay", kFull + ":\r\n1\r\n2\r\n3\r\n" + kMore,
         kFull + ": 1 2 3 " + kMore, kFull + ": 1 2 3 " + kMore},
    });
}

// A line goes as page furniture only where it surely is: a number at one end and a few words
// are what many a line of a sentence has too, and a line lost is a sentence lost.
TEST(JoinLinesSmart, KeepsEveryLineThatIsNoSurePageFurniture) {
    // full and more are plain English lines, long enough to read as running text, which end and
    // start inside one sentence.
    const std::string full = "One package manager fetches the lists of packages from the";
    const std::string more = "network and installs what the user asked for in the right order";
    // Four lines that alternate full and more, so every line end falls inside a sentence; joined
    // is what the joiner must make of them, each CR LF turned into one space.
    const std::string lines = full + "\r\n" + more + "\r\n" + full + "\r\n" + more;
    const std::string joined = full + " " + more + " " + full + " " + more;
    // "…的表现，以及发布于" / "2023 年的新版编译器…，这些优化使程序" / "的启动时间缩短了很多。"
    const std::string released =
        "\xB5\xC4\xB1\xED\xCF\xD6\xA3\xAC\xD2\xD4\xBC\xB0\xB7\xA2\xB2\xBC\xD3\xDA";
    // A line of a sentence that starts with a year and a space, as a page number at a line's start
    // would. In the case below it stays, with a space before it (Chinese, then a digit) and
    // nothing after it (Chinese on both sides).
    const std::string year_line =
        "2023 \xC4\xEA\xB5\xC4\xD0\xC2\xB0\xE6\xB1\xE0\xD2\xEB\xC6\xF7\xCB\xF9\xB4\xF8"
        "\xC0\xB4\xB5\xC4\xB4\xF3\xC1\xBF\xD3\xC5\xBB\xAF\xA3\xAC\xD5\xE2\xD0\xA9\xD3\xC5"
        "\xBB\xAF\xCA\xB9\xB3\xCC\xD0\xF2";
    // The line after year_line, joined to it with nothing between.
    const std::string start_time =
        "\xB5\xC4\xC6\xF4\xB6\xAF\xCA\xB1\xBC\xE4\xCB\xF5\xB6\xCC\xC1\xCB\xBA\xDC\xB6\xE0"
        "\xA1\xA3";
    // "…的冷启动时间变得非常" / "从原来的大约二十秒缩短到了现在的不到 12" / "秒，…非常重要。"
    const std::string cold_start =
        "\xD4\xDA\xB8\xDF\xB8\xBA\xD4\xD8\xCF\xC2\xB5\xC4\xC0\xE4\xC6\xF4\xB6\xAF\xCA\xB1"
        "\xBC\xE4\xB1\xE4\xB5\xC3\xB7\xC7\xB3\xA3";
    // A line of a sentence that ends in a space and a two-digit number, as a running head with its
    // page number would. In the case below it stays, joined to cold_start with nothing and to
    // seconds with one space.
    const std::string count_line =
        "\xB4\xD3\xD4\xAD\xC0\xB4\xB5\xC4\xB4\xF3\xD4\xBC\xB6\xFE\xCA\xAE\xC3\xEB\xCB\xF5"
        "\xB6\xCC\xB5\xBD\xC1\xCB\xCF\xD6\xD4\xDA\xB5\xC4\xB2\xBB\xB5\xBD 12";
    // The line that finishes the sentence count_line leaves open.
    const std::string seconds =
        "\xC3\xEB\xA3\xAC\xD5\xE2\xB6\xD4\xD3\xDA\xD0\xE8\xD2\xAA\xC6\xB5\xB7\xB1\xD6\xD8"
        "\xC6\xF4\xB7\xFE\xCE\xF1\xB5\xC4\xCD\xC5\xB6\xD3\xB7\xC7\xB3\xA3\xD6\xD8\xD2\xAA"
        "\xA1\xA3";
    // A book's running head with its page number, "Debian 常见问题 12"; and a heading numbered
    // with a capital alone, "A.5. 帮助软件包", then "打包工作…软件包。"
    const std::string book_head = "Debian \xB3\xA3\xBC\xFB\xCE\xCA\xCC\xE2 12";
    // In the last case book_head, between full and this heading, goes as a running head; section
    // stays, set off by blank lines on both sides, and packaging after it stays a paragraph of its
    // own.
    const std::string section = "A.5. \xB0\xEF\xD6\xFA\xC8\xED\xBC\xFE\xB0\xFC";
    // The paragraph that follows section, kept apart from it rather than joined.
    const std::string packaging =
        "\xB4\xF2\xB0\xFC\xB9\xA4\xD7\xF7\xD2\xB2\xD0\xED\xD0\xE8\xD2\xAA\xB6\xEE\xCD\xE2"
        "\xB0\xB2\xD7\xB0\xD2\xBB\xD0\xA9\xD7\xA8\xD3\xC3\xB5\xC4\xB0\xEF\xD6\xFA\xC8\xED"
        "\xBC\xFE\xB0\xFC\xA1\xA3";
    // A few words that read as a sentence, not a title. With a number after them they go only
    // where the same words come back on another page: below, the lines ending in 12 and 13 go, and
    // the line with "and 14" stays and is joined.
    const std::string maintainers = "Guide for maintainers of packages";
    // A four-byte bullet that starts list items; the items "USB" and "FireWire" after it are names
    // in capitals, and each stays on a line of its own with blank lines around it.
    const std::string bullet = "\x81\x36\xA6\x31 ";  // •
    // "GUI（图形用户界面）文件管理器在选定的文件上", "常见行为。"
    const std::string gui =
        "GUI\xA3\xA8\xCD\xBC\xD0\xCE\xD3\xC3\xBB\xA7\xBD\xE7\xC3\xE6\xA3\xA9\xCE\xC4\xBC\xFE"
        "\xB9\xDC\xC0\xED\xC6\xF7\xD4\xDA\xD1\xA1\xB6\xA8\xB5\xC4\xCE\xC4\xBC\xFE\xC9\xCF";
    // The line that ends the sentence gui leaves open, joined to it with nothing between across
    // the dropped page number "97".
    const std::string behaviour = "\xB3\xA3\xBC\xFB\xD0\xD0\xCE\xAA\xA1\xA3";
    // Each expected text keeps every line but the sure furniture. In the capitals case, the
    // running head "Debian Reference 184 / 233" goes, the two bulleted items and cold_start stay
    // as paragraphs, "97" goes with gui and behaviour joined over it, and after "12" the heading
    // "SEE ALSO" stays as its own paragraph.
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

}  // namespace
}  // namespace zurvane
