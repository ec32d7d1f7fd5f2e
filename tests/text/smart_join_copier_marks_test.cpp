// The marks that some ways of copying leave in a PDF's text (Chrome and Edge through PDFium,
// word processors, page breaks): the smart line joiner reads past them as a reader does.
#include <gtest/gtest.h>

#include <string>

#include "smart_join_cases.h"

namespace zurvane::testing {
namespace {

// GB18030 of the marks.
const std::string kNoncharacterFffe = "\x84\x31\xA4\x38";   // U+FFFE, PDFium's line-end hyphen
// A lone control byte that Edge leaves for a line-end hyphen. Before a single CR LF it goes and
// the word is rejoined. Before an empty line it stays as written, since no word is cut there.
const std::string kStartOfText = "\x02";                    // U+0002, Edge's
// Zero-width spaces are removed wherever they stand. A line that holds nothing else becomes empty,
// so "It ends." and "The next" come out as two paragraphs.
const std::string kZeroWidthSpace = "\x81\x36\xA4\x37";     // U+200B
// Removed like the zero-width space, even as the first bytes of the text.
const std::string kByteOrderMark = "\x84\x31\x95\x33";      // U+FEFF
// Trimmed only at a line's two ends. Inside a line, as in "10 km", it stays. After a heading's
// number it does not keep the line from reading as a heading.
const std::string kNoBreakSpace = "\x81\x30\x84\x32";       // U+00A0
// At a line end it becomes an ASCII hyphen, and the lines join with nothing between, as in
// "non-breaking". Inside a line it is left as it stands.
const std::string kNonBreakingHyphen = "\x81\x36\xA5\x32";  // U+2011

// Each case gives the source, then the result with spaces removed, then with spaces kept.
// expect_cases also joins each result again and expects no change, so any mark the joiner leaves
// in place must survive a second pass.
TEST(JoinLinesSmart, ReadsPastTheMarksCopiersLeave) {
    // For form feeds, one at either end of a line goes with the line end. One between two pieces
    // of a line ends that line, and the joint is then decided as any other. For the heading case,
    // removing spaces drops only the space between the words after the heading, and the heading is
    // set apart by paragraph breaks on both sides.
    expect_cases({
        {"PDFium's hyphen at a line end", "the infor" + kNoncharacterFffe + "\r\nmation",
         "the information", "the information"},
        {"Edge's hyphen at a line end", "the infor" + kStartOfText + "\r\nmation",
         "the information", "the information"},
        {"PDFium's hyphen where it joined the lines", "the infor" + kNoncharacterFffe + "mation",
         "the information", "the information"},
        {"the author's own hyphen where PDFium joined the lines",
         "a full" + kNoncharacterFffe + "upgrade", "a full-upgrade", "a full-upgrade"},
        {"no hyphen mark before a paragraph", "a b" + kStartOfText + "\r\n\r\nNext",
         "a b" + kStartOfText + "\r\n\r\nNext", "a b" + kStartOfText + "\r\n\r\nNext"},
        {"a mark between other characters stays", "a " + kNoncharacterFffe + " b",
         "a " + kNoncharacterFffe + " b", "a " + kNoncharacterFffe + " b"},
        {"zero-width spaces and byte order marks go",
         kByteOrderMark + "a" + kZeroWidthSpace + "b\r\nc", "ab c", "ab c"},
        {"a line of nothing else is an empty line",
         "It ends.\r\n" + kZeroWidthSpace + "\r\nThe next", "It ends.\r\n\r\nThe next",
         "It ends.\r\n\r\nThe next"},
        {"no-break spaces at a line's ends are trimmed",
         kNoBreakSpace + "one" + kNoBreakSpace + "\r\ntwo", "one two", "one two"},
        // "第 8 章" with no-break spaces, as XeLaTeX ties the number to its words.
        {"a heading with no-break spaces after its number is a heading",
         "\xD5\xE2\xCA\xC7\xD2\xBB\xBE\xE4\xBB\xB0\xA1\xA3\r\n\xB5\xDA" + kNoBreakSpace + "8" +
             kNoBreakSpace +
             "\xD5\xC2 \xB4\xF2\xB0\xFC\r\n\xCF\xC2\xC3\xE6\xB5\xC4\xC4\xDA\xC8\xDD",
         "\xD5\xE2\xCA\xC7\xD2\xBB\xBE\xE4\xBB\xB0\xA1\xA3\r\n\r\n\xB5\xDA" + kNoBreakSpace + "8" +
             kNoBreakSpace +
             "\xD5\xC2\xB4\xF2\xB0\xFC\r\n\r\n\xCF\xC2\xC3\xE6\xB5\xC4\xC4\xDA\xC8\xDD",
         "\xD5\xE2\xCA\xC7\xD2\xBB\xBE\xE4\xBB\xB0\xA1\xA3\r\n\r\n\xB5\xDA" + kNoBreakSpace + "8" +
             kNoBreakSpace +
             "\xD5\xC2 \xB4\xF2\xB0\xFC\r\n\r\n\xCF\xC2\xC3\xE6\xB5\xC4\xC4\xDA\xC8\xDD"},
        {"a no-break space inside a line stays", "10" + kNoBreakSpace + "km\r\nfar",
         "10" + kNoBreakSpace + "km far", "10" + kNoBreakSpace + "km far"},
        {"a form feed at a line's start goes", "the end\r\n\fof the page", "the end of the page",
         "the end of the page"},
        {"a form feed at a line's end goes", "the end\f\r\nof the page", "the end of the page",
         "the end of the page"},
        {"a form feed between two pieces of a line ends it, where the line is read for marks",
         "the end\fof the\t\r\npage", "the end of the page", "the end of the page"},
        {"a non-breaking hyphen that ends a line is a hyphen",
         "a non" + kNonBreakingHyphen + "\r\nbreaking space", "a non-breaking space",
         "a non-breaking space"},
        {"a non-breaking hyphen inside a line stays", "non" + kNonBreakingHyphen + "stop\r\nx",
         "non" + kNonBreakingHyphen + "stop x", "non" + kNonBreakingHyphen + "stop x"},
    });
}

}  // namespace
}  // namespace zurvane::testing
