// What the smart line joiner's tests are made of: GBK bytes of the Chinese words and marks in
// their cases, the lines of prose that set a passage's widths, and a table of cases checked
// with spaces removed and kept.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hex.h"
#include "text/line_joining.h"

namespace zurvane::testing {

// GBK bytes of the Chinese words and punctuation in the cases.
inline const std::string kZhong = "\xD6\xD0";               // 中
inline const std::string kWen = "\xCE\xC4";                 // 文
inline const std::string kShiYong = "\xCA\xB9\xD3\xC3";     // 使用
inline const std::string kNiHao = "\xC4\xE3\xBA\xC3";       // 你好
inline const std::string kTaShuo = "\xCB\xFB\xCB\xB5";      // 他说
inline const std::string kComma = "\xA3\xAC";               // ， (row A3)
inline const std::string kFullStop = "\xA1\xA3";            // 。 (row A1)
inline const std::string kOpenParen = "\xA3\xA8";           // （
inline const std::string kCloseParen = "\xA3\xA9";          // ）
inline const std::string kOpenQuote = "\xA1\xB0";           // “
inline const std::string kCloseQuote = "\xA1\xB1";          // ”
inline const std::string kEllipsis = "\xA1\xAD";            // …
inline const std::string kIdeoSpace = "\xA1\xA1";           // U+3000
inline const std::string kExtensionB = "\x95\x32\x82\x36";  // U+20000, a CJK extension B ideograph
inline const std::string kGrinningFace = "\x94\x39\xFC\x36";  // U+1F600
inline const std::string kHangulHan = "\x83\x36\x84\x33";     // 한 U+D55C
inline const std::string kHangulGeul = "\x82\x38\x84\x37";    // 글 U+AE00
// "Binärpaket.docs -x2", with ä a four-byte sequence, and "двоичныйпакет.symbols -x2" and
// "Файлы символов." in Cyrillic (row A7).
inline const std::string kGermanTerm = "Bin\x81\x30\x8A\x31rpaket.docs -x2";
inline const std::string kRussianTerm =
    "\xA7\xD5\xA7\xD3\xA7\xE0\xA7\xDA\xA7\xE9\xA7\xDF\xA7\xED\xA7\xDB\xA7\xE1\xA7\xD1\xA7\xDC"
    "\xA7\xD6\xA7\xE4.symbols -x2";
inline const std::string kRussianSentence =
    "\xA7\xB6\xA7\xD1\xA7\xDB\xA7\xDD\xA7\xED \xA7\xE3\xA7\xDA\xA7\xDE\xA7\xD3\xA7\xE0\xA7\xDD"
    "\xA7\xE0\xA7\xD3.";

// Lines of prose as a page wraps them: two full lines that end no sentence, a passage of four
// such lines (enough for its widths to be measured), and those four joined.
inline const std::string kFull = "One package manager fetches the lists of packages from the";
inline const std::string kMore = "network and installs what the user asked for in the right order";
inline const std::string kLines = kFull + "\r\n" + kMore + "\r\n" + kFull + "\r\n" + kMore;
inline const std::string kJoined = kFull + " " + kMore + " " + kFull + " " + kMore;
// A full line of ideographs (60 of them), which ends no sentence.
inline const std::string kChineseLine = [] {
    std::string line;
    for (int i = 0; i < 30; ++i) line += kZhong + kWen;
    return line;
}();
// A line of Cyrillic as wide as those of English, that ends no sentence.
inline const std::string kRussianLine =
    kRussianTerm.substr(0, 26) + " " + kRussianTerm.substr(0, 26);

struct Case {
    std::string name;
    std::string source;
    std::string removing_spaces;  // result with remove_spaces true
    std::string keeping_spaces;   // result with remove_spaces false
};

inline void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ": " + hex(c.source));
        EXPECT_EQ(hex(join_lines_smart(c.source, true)), hex(c.removing_spaces));
        EXPECT_EQ(hex(join_lines_smart(c.source, false)), hex(c.keeping_spaces));
        // A second join changes nothing.
        EXPECT_EQ(hex(join_lines_smart(c.removing_spaces, true)), hex(c.removing_spaces));
        EXPECT_EQ(hex(join_lines_smart(c.keeping_spaces, false)), hex(c.keeping_spaces));
    }
}

}  // namespace zurvane::testing
