// The smart line joiner's word rules: a word cut at a line end (src/text/smart_join/
// word_rules.h): hyphens decided by words, URLs and paths, contractions, closing marks.
#include <gtest/gtest.h>

#include <string>

#include "smart_join_cases.h"

namespace zurvane {
namespace {

using namespace testing;

// Each case gives a name, a source with CR LF line ends and two expected results. In every case
// here the two expected results are the same text, so each word rule shown has one outcome
// whichever result is checked. The expected text shows what each cut word became: the hyphen
// dropped, the hyphen kept, nothing put between the pieces, or a space.
TEST(JoinLinesSmart, WordRules) {
    // Traced: "infor-\r\nmation" becomes "information" while "non-\r\nlinear" keeps its hyphen.
    // "Verzweigun-" before the short "gen" joins, but "debmake-" after "manuals#" keeps its hyphen
    // before "doc". "/usr/share/\r\ndoc/z" joins with nothing, yet "/etc/modprobe.d/\r\ndirectory"
    // gets a space. In the case on the passage's own words, the "well-formed" written earlier in
    // the same text is what makes the cut "well-\r\nformed" keep its hyphen.
    expect_cases({
        {"hyphens decided by words", kFull + " infor-\r\nmation and non-\r\nlinear and e-\r\nmail",
         kFull + " information and non-linear and e-mail",
         kFull + " information and non-linear and e-mail"},
        {"technical words written as one join; a whole word before a name keeps its hyphen",
         kFull + " Make-\r\nfile and sym-\r\nlinked and linux-\r\nlibc and infor-\r\nmaticz",
         kFull + " Makefile and symlinked and linux-libc and informaticz",
         kFull + " Makefile and symlinked and linux-libc and informaticz"},
        {"letters without a vowel are a word of their own, not a piece of one; a piece after "
         "a letter of another script is not known to have none",
         kFull + " the dpkg-\r\nsource and foo_VVV-\r\nRRR and K\x81\x30\x8A\x31mp-\r\nfung",
         kFull + " the dpkg-source and foo_VVV-RRR and K\x81\x30\x8A\x31mpfung",
         kFull + " the dpkg-source and foo_VVV-RRR and K\x81\x30\x8A\x31mpfung"},
        {"a short word after a piece that is no word is its last syllable, except in a URL",
         kFull + " nachfolgenden Verzweigun-\r\ngen and manuals#debmake-\r\ndoc",
         kFull + " nachfolgenden Verzweigungen and manuals#debmake-doc",
         kFull + " nachfolgenden Verzweigungen and manuals#debmake-doc"},
        {"the passage's own words decide", "a well-formed list, and a well-\r\nformed " + kFull,
         "a well-formed list, and a well-formed " + kFull,
         "a well-formed list, and a well-formed " + kFull},
        {"a soft hyphen at a line end always goes; U+2010 is a hyphen",
         kFull + " ab\x81\x30\x85\x32\r\ncd infor\xA9\x5C\r\nmation", kFull + " abcd information",
         kFull + " abcd information"},
        {"a URL and a path join with nothing",
         kFull + " https://www.example.\r\norg/a and /usr/share/\r\ndoc/z",
         kFull + " https://www.example.org/a and /usr/share/doc/z",
         kFull + " https://www.example.org/a and /usr/share/doc/z"},
        {"nothing before punctuation that follows a word, nor inside a contraction cut at its "
         "apostrophe",
         kFull + " Let\xA1\xAF\r\ns see what it isn'\r\nt, as\r\n, before\r\n'quoted'\r\nsection",
         kFull + " Let\xA1\xAFs see what it isn't, as, before 'quoted' section",
         kFull + " Let\xA1\xAFs see what it isn't, as, before 'quoted' section"},
        {"nothing before a closing quote at a line's start, unless a word follows it",
         kFull + " " + kOpenQuote + "python3" + kCloseQuote + "\r\n" + kCloseQuote +
             " and the\r\n\xA1\xAFpostinst\xA1\xAF script",
         kFull + " " + kOpenQuote + "python3" + kCloseQuote + kCloseQuote +
             " and the \xA1\xAFpostinst\xA1\xAF script",
         kFull + " " + kOpenQuote + "python3" + kCloseQuote + kCloseQuote +
             " and the \xA1\xAFpostinst\xA1\xAF script"},
        {"an English word after a path that ends in a slash is the sentence going on",
         kFull + " /etc/modprobe.d/\r\ndirectory, and /usr/share/\r\ndoc/z and https://a.org/\r\n"
                 "Reporting",
         kFull + " /etc/modprobe.d/ directory, and /usr/share/doc/z and https://a.org/Reporting",
         kFull + " /etc/modprobe.d/ directory, and /usr/share/doc/z and https://a.org/Reporting"},
    });
}

}  // namespace
}  // namespace zurvane
