// The smart line joiner's paragraph rules, and the runs-on rules that answer them: whether a
// line end between two lines of one block is a paragraph break (src/text/smart_join/
// paragraph_rules.h), by what the lines hold: a sentence's end, a heading or list item, a term.
#include <gtest/gtest.h>

#include <string>

#include "smart_join_cases.h"

namespace zurvane {
namespace {

using namespace testing;

// A sentence's end: a paragraph's end where the line's width, the passage's length, the next
// line or its alphabet say so; the sentence goes on where the next line refers back to it.
TEST(JoinLinesSmart, ParagraphRulesAtSentenceEnds) {
    // Each case gives a name, a source whose lines end in CR LF, and two expected joins, which are
    // equal in every case of this test, so these sentence-end rules give the same result in both
    // forms. A break shows as an empty line, "\r\n\r\n"; a run-on shows as a space between Latin
    // words, or as nothing between ideographs. The margin cases rest on widths: 56 columns plus a
    // space and "All" make 60, within 63, so a break; with "Afterwards" they make 67, so the line
    // runs on. Ideographs: 54 plus a full stop plus three make 58, within 60; from 57 they make
    // 61.
    expect_cases({
        {"a short line that ends a sentence ends its paragraph; a full one does not",
         kFull + "\r\n" + kMore + ".\r\nDone.\r\nThen " + kFull,
         kFull + " " + kMore + ". Done.\r\n\r\nThen " + kFull,
         kFull + " " + kMore + ". Done.\r\n\r\nThen " + kFull},
        {"in a passage of two or three lines, a sentence's end ends a paragraph",
         kMore + ".\r\nRestart it.\r\nDone.", kMore + ".\r\n\r\nRestart it.\r\n\r\nDone.",
         kMore + ".\r\n\r\nRestart it.\r\n\r\nDone."},
        {"and a line that ends none goes on", kMore + ".\r\nRestart the\r\nservice.",
         kMore + ".\r\n\r\nRestart the service.", kMore + ".\r\n\r\nRestart the service."},
        {"but not where the next goes on in lower case", kMore + ".\r\nthen restart it.",
         kMore + ". then restart it.", kMore + ". then restart it."},
        {"nor where a fourth line follows",
         kMore + ".\r\n" + kMore + ".\r\n" + kMore + ".\r\n" + kMore + ".",
         kMore + ". " + kMore + ". " + kMore + ". " + kMore + ".",
         kMore + ". " + kMore + ". " + kMore + ". " + kMore + "."},
        {"nor before a sentence that refers back to the one before it",
         kMore + ".\r\nIt installs what the user asked for in the right order, then.",
         kMore + ". It installs what the user asked for in the right order, then.",
         kMore + ". It installs what the user asked for in the right order, then."},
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
        {"in English too", kMore + ".\r\nMoreover, it installs what the user asked for.",
         kMore + ". Moreover, it installs what the user asked for.",
         kMore + ". Moreover, it installs what the user asked for."},
        {"or with an adverb in -ly and a comma",
         kMore + ".\r\nEssentially, it installs what the user asked for.",
         kMore + ". Essentially, it installs what the user asked for.",
         kMore + ". Essentially, it installs what the user asked for."},
        {"but not with any word and a comma", kMore + ".\r\nToday, it installs what you ask.",
         kMore + ".\r\n\r\nToday, it installs what you ask.",
         kMore + ".\r\n\r\nToday, it installs what you ask."},
        {"two lines of Chinese after a semicolon are one sentence",
         kZhong + kWen + "\xA3\xBB\r\n" + kNiHao + kFullStop,
         kZhong + kWen + "\xA3\xBB" + kNiHao + kFullStop,
         kZhong + kWen + "\xA3\xBB" + kNiHao + kFullStop},
        {"a sentence in one alphabet before a line in another ends its paragraph; a sentence "
         "that names a command in the other does not",
         kFull + "\r\n" + kRussianLine + "\r\n" + kFull + "\r\n" + kMore + ".\r\n" + kRussianLine +
             ".\r\n" + kFull + "\r\n" + kRussianLine + " ls -l /usr/share/doc.\r\n" + kRussianLine,
         kFull + " " + kRussianLine + " " + kFull + " " + kMore + ".\r\n\r\n" + kRussianLine +
             ".\r\n\r\n" + kFull + " " + kRussianLine + " ls -l /usr/share/doc. " + kRussianLine,
         kFull + " " + kRussianLine + " " + kFull + " " + kMore + ".\r\n\r\n" + kRussianLine +
             ".\r\n\r\n" + kFull + " " + kRussianLine + " ls -l /usr/share/doc. " + kRussianLine},
        {"and one that quotes a few words in the other alphabet",
         kLines + "\r\n" + kRussianLine + " " + kOpenQuote + "fabricando fit" + kCloseQuote +
             ".\r\n" + kLines,
         kJoined + " " + kRussianLine + " " + kOpenQuote + "fabricando fit" + kCloseQuote +
             ".\r\n\r\n" + kJoined,
         kJoined + " " + kRussianLine + " " + kOpenQuote + "fabricando fit" + kCloseQuote +
             ".\r\n\r\n" + kJoined},
        {"a short line of Chinese with a full stop inside it is no heading",
         kChineseLine + "\r\n" + kChineseLine + "\r\n" + kChineseLine + "\r\n" + kNiHao +
             kFullStop + "\r\n" + kZhong + kFullStop + kNiHao + "\r\n" + kChineseLine,
         kChineseLine + kChineseLine + kChineseLine + kNiHao + kFullStop + "\r\n\r\n" + kZhong +
             kFullStop + kNiHao + kChineseLine,
         kChineseLine + kChineseLine + kChineseLine + kNiHao + kFullStop + "\r\n\r\n" + kZhong +
             kFullStop + kNiHao + kChineseLine},
        {"a sentence's closing bracket on a line of its own ends it with the line before",
         kChineseLine + "\r\n" + kChineseLine + "\r\n" + kChineseLine + "\r\n" + kOpenParen +
             kNiHao + kFullStop + "\r\n" + kCloseParen + "\r\n" + kChineseLine,
         kChineseLine + kChineseLine + kChineseLine + kOpenParen + kNiHao + kFullStop +
             kCloseParen + "\r\n\r\n" + kChineseLine,
         kChineseLine + kChineseLine + kChineseLine + kOpenParen + kNiHao + kFullStop +
             kCloseParen + "\r\n\r\n" + kChineseLine},
        {"a line that a copy cut at a sentence's end is joined again where its second part "
         "goes on in lower case or after a comma; a short heading after a sentence is not",
         kLines + "\r\nWork ends here.\r\nSo, if you\r\nwant " + kMore +
             "\r\nWork ends.\r\nThen,\r\nThe " + kMore + "\r\nWork ends.\r\nInstallation\r\nThe " +
             kMore,
         kJoined + " Work ends here. So, if you want " + kMore + " Work ends. Then, The " + kMore +
             " Work ends.\r\n\r\nInstallation\r\n\r\nThe " + kMore,
         kJoined + " Work ends here. So, if you want " + kMore + " Work ends. Then, The " + kMore +
             " Work ends.\r\n\r\nInstallation\r\n\r\nThe " + kMore},
        {"a closing quote before a capital, after a short sentence, opens a quote (as some "
         "copies write them) and may start a paragraph; after a full line it goes on",
         kLines + "\r\n" + kCloseQuote + "Modules" + kCloseQuote + " explains it.\r\n" + kLines +
             ".\r\nWork ends.\r\n" + kCloseQuote + "Modules" + kCloseQuote + " explains it.",
         kJoined + " " + kCloseQuote + "Modules" + kCloseQuote + " explains it.\r\n\r\n" + kJoined +
             ". Work ends.\r\n\r\n" + kCloseQuote + "Modules" + kCloseQuote + " explains it.",
         kJoined + " " + kCloseQuote + "Modules" + kCloseQuote + " explains it.\r\n\r\n" + kJoined +
             ". Work ends.\r\n\r\n" + kCloseQuote + "Modules" + kCloseQuote + " explains it."},
        // 56 columns where the full lines have 63: "All" would have fitted after it,
        // "Afterwards" would not.
        {"a sentence's end before a word that would have fitted on its line ends a paragraph",
         kLines + "\r\nLists come from the mirror that the user chose at first.\r\nAll " + kMore,
         kJoined + " Lists come from the mirror that the user chose at first.\r\n\r\nAll " + kMore,
         kJoined + " Lists come from the mirror that the user chose at first.\r\n\r\nAll " + kMore},
        {"and one before a word that would not have fitted goes on",
         kLines + "\r\nLists come from the mirror that the user chose at first.\r\nAfterwards " +
             kMore,
         kJoined + " Lists come from the mirror that the user chose at first. Afterwards " + kMore,
         kJoined + " Lists come from the mirror that the user chose at first. Afterwards " + kMore},
        // Lines of 60 ideographs: three more would have fitted after 54 and a full stop, not
        // after 57 and one.
        {"before an ideograph, three ideographs must have fitted",
         kChineseLine + "\r\n" + kChineseLine + "\r\n" + kChineseLine + "\r\n" +
             kChineseLine.substr(0, 108) + kFullStop + "\r\n" + kChineseLine + "\r\n" +
             kChineseLine.substr(0, 114) + kFullStop + "\r\n" + kChineseLine + "\r\n" +
             kChineseLine,
         kChineseLine + kChineseLine + kChineseLine + kChineseLine.substr(0, 108) + kFullStop +
             "\r\n\r\n" + kChineseLine + kChineseLine.substr(0, 114) + kFullStop + kChineseLine +
             kChineseLine,
         kChineseLine + kChineseLine + kChineseLine + kChineseLine.substr(0, 108) + kFullStop +
             "\r\n\r\n" + kChineseLine + kChineseLine.substr(0, 114) + kFullStop + kChineseLine +
             kChineseLine},
    });
}

// Headings, list items, a command's options and short lines: a line of their own, unless what
// follows goes on with them.
TEST(JoinLinesSmart, ParagraphRulesForHeadingsAndItems) {
    // Here the two expected joins differ in two cases, and only in spaces beside two-byte
    // characters. In the chapter case, the first collapses the doubled spaces around "9" and drops
    // the one before kZhong, while the second keeps them. In the short list item case, the first
    // drops the space after the leading mark and the second keeps it, as the joined texts in the
    // rules cases keep the space after kBullet. Everywhere else they are equal. A list item before
    // a Chinese line that ends in a colon runs on with nothing between, where an English caption
    // ending in a colon breaks.
    expect_cases({
        {"a list item that ends in a remark in brackets before a sentence is done, however "
         "wide; before a word or two it goes on",
         kLines + ".\r\n- One package manager fetches the lists of packages (signed)\r\n"
                  "Wir nehmen die neueste Version.\r\n- One package manager fetches the "
                  "lists of packages (all)\r\nChinesisch.)",
         kJoined + ".\r\n\r\n- One package manager fetches the lists of packages (signed)"
                   "\r\n\r\nWir nehmen die neueste Version.\r\n\r\n- One package manager "
                   "fetches the lists of packages (all) Chinesisch.)",
         kJoined + ".\r\n\r\n- One package manager fetches the lists of packages (signed)"
                   "\r\n\r\nWir nehmen die neueste Version.\r\n\r\n- One package manager "
                   "fetches the lists of packages (all) Chinesisch.)"},
        {"a list item that ends in no mark before a line that starts with a capital and ends in "
         "a colon is done; before such a line of Chinese it goes on",
         kLines +
             ".\r\n- One package manager fetches the lists of packages with dpkg\r\n"
             "Notable examples are:\r\n- " +
             kChineseLine + "\r\n" + kNiHao + "\xA3\xBA",
         kJoined +
             ".\r\n\r\n- One package manager fetches the lists of packages with dpkg\r\n\r\n"
             "Notable examples are:\r\n\r\n- " +
             kChineseLine + kNiHao + "\xA3\xBA",
         kJoined +
             ".\r\n\r\n- One package manager fetches the lists of packages with dpkg\r\n\r\n"
             "Notable examples are:\r\n\r\n- " +
             kChineseLine + kNiHao + "\xA3\xBA"},
        {"a line that ends in no mark before a word that starts sentences ends what it says",
         kLines + "\r\nSee the manual for more.", kJoined + "\r\n\r\nSee the manual for more.",
         kJoined + "\r\n\r\nSee the manual for more."},
        {"after Chinese too",
         kChineseLine + "\r\n" + kChineseLine + "\r\n" + kChineseLine +
             "\r\nSee the manual for more.",
         kChineseLine + kChineseLine + kChineseLine + "\r\n\r\nSee the manual for more.",
         kChineseLine + kChineseLine + kChineseLine + "\r\n\r\nSee the manual for more."},
        {"but a name goes on with it", kLines + "\r\nDebian has a manual too.",
         kJoined + " Debian has a manual too.", kJoined + " Debian has a manual too."},
        {"a short line after a paragraph's start is a heading only before a line that starts "
         "as paragraphs start",
         kLines + ".\r\nDone.\r\nIt is kept in the\r\n/etc/modprobe.d/ directory.",
         kJoined + ". Done.\r\n\r\nIt is kept in the /etc/modprobe.d/ directory.",
         kJoined + ". Done.\r\n\r\nIt is kept in the /etc/modprobe.d/ directory."},
        {"nor before an ideograph, which goes on a sentence as often",
         kLines + ".\r\nDone.\r\nIt is kept in the\r\n" + kZhong + kWen + " directory.",
         kJoined + ". Done.\r\n\r\nIt is kept in the " + kZhong + kWen + " directory.",
         kJoined + ". Done.\r\n\r\nIt is kept in the " + kZhong + kWen + " directory."},
        {"nor before a lower-case Cyrillic letter",
         kLines + ".\r\nDone.\r\nIt is kept in the\r\n\xA7\xD1\xA7\xD2 directory.",
         kJoined + ". Done.\r\n\r\nIt is kept in the \xA7\xD1\xA7\xD2 directory.",
         kJoined + ". Done.\r\n\r\nIt is kept in the \xA7\xD1\xA7\xD2 directory."},
        {"a lower-case word after it goes on with the sentence",
         kFull + "\r\n" + kMore + "\r\ne.g.\r\nthis " + kMore,
         kFull + " " + kMore + " e.g. this " + kMore, kFull + " " + kMore + " e.g. this " + kMore},
        {"a section number closed by a full stop heads a section named in lower case",
         kFull + "\r\n" + kMore + ".\r\n7.12.2. uscan\r\nThe " + kFull + "\r\nversion\r\n1.2 the " +
             kMore,
         kFull + " " + kMore + ".\r\n\r\n7.12.2. uscan\r\n\r\nThe " + kFull + " version 1.2 the " +
             kMore,
         kFull + " " + kMore + ".\r\n\r\n7.12.2. uscan\r\n\r\nThe " + kFull + " version 1.2 the " +
             kMore},
        {"a short heading ends its line before the lower-case name it heads",
         kLines + ".\r\n3.2. mc\r\nmc shows " + kFull + "\r\n" + kMore,
         kJoined + ".\r\n\r\n3.2. mc\r\n\r\nmc shows " + kFull + " " + kMore,
         kJoined + ".\r\n\r\n3.2. mc\r\n\r\nmc shows " + kFull + " " + kMore},
        {"chapter and appendix headings are lines of their own; a chapter named inside a "
         "sentence is not",
         "Chapter 2. Basics\r\n" + kLines + ".\r\nA.7. Debugging\r\nUse " + kFull + ".\r\n" +
             "\xB5\xDA  9 \xD5\xC2  " + kZhong + "\r\nThe " + kMore + " in\r\nChapter 5, as " +
             kMore,
         "Chapter 2. Basics\r\n\r\n" + kJoined + ".\r\n\r\nA.7. Debugging\r\n\r\nUse " + kFull +
             ".\r\n\r\n\xB5\xDA 9 \xD5\xC2" + kZhong + "\r\n\r\nThe " + kMore +
             " in Chapter 5, as " + kMore,
         "Chapter 2. Basics\r\n\r\n" + kJoined + ".\r\n\r\nA.7. Debugging\r\n\r\nUse " + kFull +
             ".\r\n\r\n\xB5\xDA  9 \xD5\xC2  " + kZhong + "\r\n\r\nThe " + kMore +
             " in Chapter 5, as " + kMore},
        {"a command's options are a line of their own; an option inside a sentence is not",
         "-m, --monoarch\r\nforce packages to be non-multiarch.\r\n-p name, --package name\r\n"
         "set the name, as\r\n-p, --package does.",
         "-m, --monoarch\r\n\r\nforce packages to be non-multiarch.\r\n\r\n-p name, --package "
         "name\r\n\r\nset the name, as -p, --package does.",
         "-m, --monoarch\r\n\r\nforce packages to be non-multiarch.\r\n\r\n-p name, --package "
         "name\r\n\r\nset the name, as -p, --package does."},
        {"the lines of a list do not set the width of a full line",
         "\xA1\xF1 Upstream version (-u): [0-9]*\r\n\xA1\xF1 Debian revision (-r): [0-9]*\r\n"
         "See the exact definition in the policy, which says what each of the fields holds.",
         "\xA1\xF1 Upstream version (-u): [0-9]*\r\n\r\n\xA1\xF1 Debian revision (-r): [0-9]*"
         "\r\n\r\nSee the exact definition in the policy, which says what each of the fields "
         "holds.",
         "\xA1\xF1 Upstream version (-u): [0-9]*\r\n\r\n\xA1\xF1 Debian revision (-r): [0-9]*"
         "\r\n\r\nSee the exact definition in the policy, which says what each of the fields "
         "holds."},
        {"a list item that ends in a quoted English word goes on in lower case",
         kLines + ".\r\n\xA1\xF1 A " + kOpenQuote + "tutorial reference" + kCloseQuote +
             "\r\ndocument that " + kMore,
         kJoined + ".\r\n\r\n\xA1\xF1 A " + kOpenQuote + "tutorial reference" + kCloseQuote +
             " document that " + kMore,
         kJoined + ".\r\n\r\n\xA1\xF1 A " + kOpenQuote + "tutorial reference" + kCloseQuote +
             " document that " + kMore},
        {"a dash before a quote starts an item where a copy lost the space after it",
         "\xA8\x43" + kOpenQuote + "man core" + kCloseQuote + "\r\n\xA8\x43" + kOpenQuote +
             "info gdb" + kCloseQuote,
         "\xA8\x43" + kOpenQuote + "man core" + kCloseQuote + "\r\n\r\n\xA8\x43" + kOpenQuote +
             "info gdb" + kCloseQuote,
         "\xA8\x43" + kOpenQuote + "man core" + kCloseQuote + "\r\n\r\n\xA8\x43" + kOpenQuote +
             "info gdb" + kCloseQuote},
        {"a short list item that stops at a comma or an opening bracket goes on",
         kLines + ".\r\n\xA1\xF1 " + kNiHao + kComma + "\r\n" + kTaShuo + kFullStop + "\r\n1. " +
             kShiYong + kOpenParen + "\r\n" + kZhong + kCloseParen + kFullStop,
         kJoined + ".\r\n\r\n\xA1\xF1" + kNiHao + kComma + kTaShuo + kFullStop + "\r\n\r\n1. " +
             kShiYong + kOpenParen + kZhong + kCloseParen + kFullStop,
         kJoined + ".\r\n\r\n\xA1\xF1 " + kNiHao + kComma + kTaShuo + kFullStop + "\r\n\r\n1. " +
             kShiYong + kOpenParen + kZhong + kCloseParen + kFullStop},
        {"bullets start a line of their own", kFull + "\r\n\xA1\xF1 one\r\n\xA1\xF1 two",
         kFull + "\r\n\r\n\xA1\xF1 one\r\n\r\n\xA1\xF1 two",
         kFull + "\r\n\r\n\xA1\xF1 one\r\n\r\n\xA1\xF1 two"},
    });
}

// A file name, a path or a caption on a line of its own: the term that what follows describes.
TEST(JoinLinesSmart, ParagraphRulesForTermsAndFileNames) {
    // Each case gives a name, a source, and two expected joins, equal in every case of this test.
    // Whether a line is a term turns on what is around it. "/tools/:" after "in these:" gets a
    // break on each side, but "/usr/share/:" after a bare "in" runs on as " in /usr/share/:
    // files". A file name runs on after "e.g." and after a colon, but starts a paragraph after a
    // full line's full stop. "etc.." and "debhello.pot." end sentences rather than abbreviations,
    // and a line holding Chinese is never taken as a term.
    expect_cases({
        {"a caption in lower case after a full stop starts a paragraph; after an abbreviation "
         "it goes on",
         kLines + ".\r\nfiles in po (i18n):\r\n" + kFull + ", e.g.\r\nread the manual:",
         kJoined + ".\r\n\r\nfiles in po (i18n):\r\n\r\n" + kFull + ", e.g. read the manual:",
         kJoined + ".\r\n\r\nfiles in po (i18n):\r\n\r\n" + kFull + ", e.g. read the manual:"},
        {"a lower-case name may start a paragraph after a short line's full stop, not after a "
         "colon or a bracket",
         kLines + "\r\nDone.\r\ndebian/rules " + kFull + "\r\nSee:\r\nrules " + kFull +
             "\r\n(as said.)\r\nand " + kMore,
         kJoined + " Done.\r\n\r\ndebian/rules " + kFull + " See: rules " + kFull +
             " (as said.) and " + kMore,
         kJoined + " Done.\r\n\r\ndebian/rules " + kFull + " See: rules " + kFull +
             " (as said.) and " + kMore},
        {"a file name after a full line's full stop starts a paragraph; not after a colon or "
         "an abbreviation, and no abbreviation is a file name",
         kLines + " end.\r\nsrc/hello.c (v=1.5):\r\nint main " + kFull + ":\r\ndebian/rules " +
             kFull + " e.g.\r\nsrc/a.c " + kFull + " now.\r\ne.g. " + kMore,
         kJoined + " end.\r\n\r\nsrc/hello.c (v=1.5): int main " + kFull + ": debian/rules " +
             kFull + " e.g. src/a.c " + kFull + " now. e.g. " + kMore,
         kJoined + " end.\r\n\r\nsrc/hello.c (v=1.5): int main " + kFull + ": debian/rules " +
             kFull + " e.g. src/a.c " + kFull + " now. e.g. " + kMore},
        {"a file name or \"etc.\" before the full stop is no abbreviation; after a colon, a "
         "caption that ends in a colon or a file name alone starts a paragraph, and a caption "
         "is a line of its own",
         kLines + " file debhello.pot.\r\npo/debhello.pot (i18n):\r\n" + kFull +
             " etc..\r\nconfigure.ac (i18n):\r\n" + kFull + " as follows:\r\ndebian/install " +
             "(v=1.1):\r\n" + kFull + " Notably:\r\npkg-info.mk",
         kJoined + " file debhello.pot.\r\n\r\npo/debhello.pot (i18n):\r\n\r\n" + kFull +
             " etc..\r\n\r\nconfigure.ac (i18n):\r\n\r\n" + kFull + " as follows:\r\n\r\n" +
             "debian/install (v=1.1):\r\n\r\n" + kFull + " Notably:\r\n\r\npkg-info.mk",
         kJoined + " file debhello.pot.\r\n\r\npo/debhello.pot (i18n):\r\n\r\n" + kFull +
             " etc..\r\n\r\nconfigure.ac (i18n):\r\n\r\n" + kFull + " as follows:\r\n\r\n" +
             "debian/install (v=1.1):\r\n\r\n" + kFull + " Notably:\r\n\r\npkg-info.mk"},
        {"a full stop after a letter of another script ends a sentence too",
         kLines + " \xA7\xD1\xA7\xD2.\r\nsrc/hello.c (v=1.5):",
         kJoined + " \xA7\xD1\xA7\xD2.\r\n\r\nsrc/hello.c (v=1.5):",
         kJoined + " \xA7\xD1\xA7\xD2.\r\n\r\nsrc/hello.c (v=1.5):"},
        {"a file name on a short line of its own before a sentence is a term; before a "
         "lower-case word, or with a clause mark, it is not",
         kLines + ".\r\ngbp.conf\r\nIf this file exists, " + kFull + "\r\ndebian/rules in\r\nthe " +
             kFull + "\r\nsrc/a.c,\r\nThe " + kMore,
         kJoined + ".\r\n\r\ngbp.conf\r\n\r\nIf this file exists, " + kFull +
             " debian/rules in the " + kFull + " src/a.c, The " + kMore,
         kJoined + ".\r\n\r\ngbp.conf\r\n\r\nIf this file exists, " + kFull +
             " debian/rules in the " + kFull + " src/a.c, The " + kMore},
        {"a path with a colon on a line of its own is a term after a sentence or a colon, not "
         "inside a sentence",
         kLines + "\r\n" + kMore + " in these:\r\n/tools/:\r\nDOS utilities for " + kFull + "\r\n" +
             kMore + " as well.\r\n/doc/\xA3\xBA\r\nthe " + kMore +
             "\r\nin\r\n/usr/share/:\r\nfiles",
         kJoined + " " + kMore + " in these:\r\n\r\n/tools/:\r\n\r\nDOS utilities for " + kFull +
             " " + kMore + " as well.\r\n\r\n/doc/\xA3\xBA\r\n\r\nthe " + kMore +
             " in /usr/share/: files",
         kJoined + " " + kMore + " in these:\r\n\r\n/tools/:\r\n\r\nDOS utilities for " + kFull +
             " " + kMore + " as well.\r\n\r\n/doc/\xA3\xBA\r\n\r\nthe " + kMore +
             " in /usr/share/: files"},
        {"a file name and an option before a sentence is a term even where no line is wider",
         "binarypackage.manpages -x2\r\nList man pages.",
         "binarypackage.manpages -x2\r\n\r\nList man pages.",
         "binarypackage.manpages -x2\r\n\r\nList man pages."},
        {"so is one that starts with a capital", "README.Debian -x1\r\nInstalled first.",
         "README.Debian -x1\r\n\r\nInstalled first.", "README.Debian -x1\r\n\r\nInstalled first."},
        {"or with a letter of another alphabet, a four-byte one among them",
         kGermanTerm + "\r\nList files.\r\n" + kRussianTerm + "\r\n" + kRussianSentence,
         kGermanTerm + "\r\n\r\nList files.\r\n\r\n" + kRussianTerm + "\r\n\r\n" + kRussianSentence,
         kGermanTerm + "\r\n\r\nList files.\r\n\r\n" + kRussianTerm + "\r\n\r\n" +
             kRussianSentence},
        {"and so is a name with an option, and a term before Chinese that starts with a name",
         "See dh_clean(1).\r\ncompat -x3\r\nPreviously, it set the level.\r\nsource/options "
         "-x1\r\ndpkg-source " +
             kShiYong + kFullStop,
         "See dh_clean(1).\r\n\r\ncompat -x3\r\n\r\nPreviously, it set the level.\r\n\r\n"
         "source/options -x1\r\n\r\ndpkg-source " +
             kShiYong + kFullStop,
         "See dh_clean(1).\r\n\r\ncompat -x3\r\n\r\nPreviously, it set the level.\r\n\r\n"
         "source/options -x1\r\n\r\ndpkg-source " +
             kShiYong + kFullStop},
        {"a line of Chinese may start with a name in lower case",
         kLines + ".\r\n\xA1\xF1 Pre-Depends:\r\ndebmake " + kShiYong + kFullStop,
         kJoined + ".\r\n\r\n\xA1\xF1 Pre-Depends:\r\n\r\ndebmake " + kShiYong + kFullStop,
         kJoined + ".\r\n\r\n\xA1\xF1 Pre-Depends:\r\n\r\ndebmake " + kShiYong + kFullStop},
        {"but not where a quote is open",
         kFull + "\r\n" + kOpenQuote + "Architecture:\r\nall" + kCloseQuote + kZhong + kFullStop,
         kFull + " " + kOpenQuote + "Architecture: all" + kCloseQuote + kZhong + kFullStop,
         kFull + " " + kOpenQuote + "Architecture: all" + kCloseQuote + kZhong + kFullStop},
        {"but a line with Chinese in it is no term",
         "debian/control " + kWen + kZhong + kShiYong + "\r\n" + kNiHao + kFullStop,
         "debian/control " + kWen + kZhong + kShiYong + kNiHao + kFullStop,
         "debian/control " + kWen + kZhong + kShiYong + kNiHao + kFullStop},
    });
}

}  // namespace
}  // namespace zurvane
