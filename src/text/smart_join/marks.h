// The characters and words the smart line joiner's rules look for, as data: each GBK mark
// spelled once, by name.
#pragma once

#include <string_view>

namespace zurvane::smart_join::marks {

// Hyphens: U+00AD, the soft hyphen (GB18030 four bytes), and U+2010, the hyphen.
inline constexpr std::string_view kSoftHyphen = "\x81\x30\x85\x32";
inline constexpr std::string_view kUnicodeHyphen = "\xA9\x5C";

inline constexpr std::string_view kParagraphBreak = "\r\n\r\n";

// Chinese punctuation, GBK.
inline constexpr std::string_view kChineseComma = "\xA3\xAC";        // ，
inline constexpr std::string_view kEnumerationComma = "\xA1\xA2";    // 、
inline constexpr std::string_view kChineseSemicolon = "\xA3\xBB";    // ；
inline constexpr std::string_view kChineseColon = "\xA3\xBA";        // ：
inline constexpr std::string_view kChineseFullStop = "\xA1\xA3";     // 。
inline constexpr std::string_view kOpeningBracket = "\xA3\xA8";      // （
inline constexpr std::string_view kOpeningDoubleQuote = "\xA1\xB0";  // “
inline constexpr std::string_view kClosingDoubleQuote = "\xA1\xB1";  // ”
inline constexpr std::string_view kOpeningSingleQuote = "\xA1\xAE";  // ‘
inline constexpr std::string_view kClosingSingleQuote = "\xA1\xAF";  // ’ (and apostrophe)
inline constexpr std::string_view kEnDash = "\xA8\x43";              // –

// The lead byte of the quotes above, and the second bytes of the closing ones.
inline constexpr unsigned char kQuoteLead = 0xA1;
inline constexpr unsigned char kClosingDoubleQuoteSecond = 0xB1;
inline constexpr unsigned char kClosingSingleQuoteSecond = 0xAF;
inline constexpr unsigned char kOpeningDoubleQuoteSecond = 0xB0;

// GBK rows: A1-A3 hold the punctuation and full-width forms, A6-A8 Greek, Cyrillic and accented
// Latin, B0-F7 GB 2312's ideographs.
inline constexpr unsigned char kPunctuationRowsFirst = 0xA1;
inline constexpr unsigned char kPunctuationRowsLast = 0xA3;
inline constexpr unsigned char kAlphabetRowsFirst = 0xA6;
inline constexpr unsigned char kAlphabetRowsLast = 0xA8;
inline constexpr unsigned char kCyrillicRow = 0xA7;
inline constexpr unsigned char kIdeographRowsFirst = 0xB0;
inline constexpr unsigned char kIdeographRowsLast = 0xF7;

// Marks after which a URL or a path may break at a line end.
inline constexpr std::string_view kUrlBreakMarks = "/_=&?#%~-.";
// Marks after which letters are part of a name ("/usr/lo-", "#sec-", "a.b-").
inline constexpr std::string_view kNameMarks = "/#._=:~";
// Marks that start the next line and take nothing before them (", as needed"). Not "!" or "?",
// which start shell words as often ("if [" + "! -f x ]").
inline constexpr std::string_view kClosingMarks = ",;:)";
// What ends a word after an opening quote's first bytes: no word follows.
inline constexpr std::string_view kNoWordAfter = " .,;:)!?";

// Prefixes that English writes with a hyphen before a whole word. Not "ex": "ex-" + "ample",
// "ex-" + "plains" are far more often cut words than "ex-wife", which the word table keeps
// anyway, as "exwife" is no word.
inline constexpr std::string_view kHyphenPrefixes[] = {"non",  "self", "well",  "ill",
                                                       "half", "all",  "cross", "quasi"};
// The endings of English contractions, after the apostrophe ("Let’" + "s", "we'" + "ll").
inline constexpr std::string_view kContractionEndings[] = {"s", "t", "re", "ll", "ve", "d", "m"};
// Vowels: hyphenation leaves one on either side of the break.
inline constexpr std::string_view kVowels = "aeiouyAEIOUY";

constexpr bool is_lower(unsigned char b) {
    return b >= 'a' && b <= 'z';
}
constexpr bool is_upper(unsigned char b) {
    return b >= 'A' && b <= 'Z';
}
constexpr bool is_letter(unsigned char b) {
    return is_lower(b) || is_upper(b);
}
constexpr bool is_digit(unsigned char b) {
    return b >= '0' && b <= '9';
}

}  // namespace zurvane::smart_join::marks
