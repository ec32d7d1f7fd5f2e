// The characters and words by which line_shapes tells what a line looks like, as data. Codes
// are GBK (two bytes, as one number) or GB18030 (four bytes).
#pragma once

#include <cstdint>
#include <string_view>

namespace zurvane::line_shapes::lists {

// Closing brackets: 」』】》）〕］ ) ].
inline constexpr std::uint32_t kClosingBrackets[] = {
    ')', ']', 0xA1B9, 0xA1BB, 0xA1BF, 0xA1B7, 0xA3A9, 0xA1B3, 0xA3DD,
};

// Quotes that close a sentence after its full stop: " ' ” ’.
inline constexpr std::uint32_t kClosingQuotes[] = {'"', '\'', 0xA1B1, 0xA1AF};  // ” ’

// Marks that end a sentence: . ! ? : 。！？…；：．
inline constexpr std::uint32_t kSentenceEnds[] = {
    '.', '!', '?', ':', 0xA1A3, 0xA3A1, 0xA3BF, 0xA1AD, 0xA3BB, 0xA3BA, 0xA3AE,  // 。！？…；：．
};

// Marks that start nothing but a list item: ● ○ ■ □ ◆ ◇ ★ ☆ • ▪ ► ▶.
inline constexpr std::uint32_t kBullets[] = {
    0xA1F1,     0xA1F0,     0xA1F6,     0xA1F5,
    0xA1F4,     0xA1F3,     0xA1EF,     0xA1EE,      // ● ○ ■ □ ◆ ◇ ★ ☆
    0x8136A631, 0x81379B34, 0x81379C38, 0x81379C34,  // • ▪ ► ▶
};

// The short words that titles keep in lower case between their words.
inline constexpr std::string_view kTitleSmallWords[] = {
    "a",  "an", "the", "and",  "or",   "nor",  "but",  "for",  "of",  "in",  "on", "at",
    "to", "by", "as",  "with", "from", "into", "onto", "over", "per", "via", "vs",
};

// Brackets and quotes that open and close: ( ) [ ] （） “” 《》 「」 【】.
inline constexpr std::uint32_t kBracketPairs[][2] = {
    {'(', ')'},       {'[', ']'},       {0xA3A8, 0xA3A9}, {0xA1B0, 0xA1B1},
    {0xA1B6, 0xA1B7}, {0xA1B8, 0xA1B9}, {0xA1BE, 0xA1BF},  // （） “” 《》 「」 【】
};

// Chinese clause and sentence marks: ，。、；：！？
inline constexpr std::uint32_t kChineseClauseMarks[] = {
    0xA3AC, 0xA1A3, 0xA1A2, 0xA3BB, 0xA3BA, 0xA3A1, 0xA3BF,
};

// 的 了 是 在 这 我 你 他 们 着 把 被 就 都 也 还 从 到 对 给 让 为 将 可 会 地 它 其 于 即 以
// 并 则 若 但 因 该 应 均 得 过 要 能 很 已, and 這 們 從 對 給 讓 還 為 將 會 於 並 則 應 該
// 過.
inline constexpr std::uint32_t kSentenceCharacters[] = {
    0xB5C4, 0xC1CB, 0xCAC7, 0xD4DA, 0xD5E2, 0xCED2, 0xC4E3, 0xCBFB, 0xC3C7, 0xD7C5, 0xB0D1,
    0xB1BB, 0xBECD, 0xB6BC, 0xD2B2, 0xBBB9, 0xB4D3, 0xB5BD, 0xB6D4, 0xB8F8, 0xC8C3, 0xCEAA,
    0xBDAB, 0xBFC9, 0xBBE1, 0xB5D8, 0xCBFC, 0xC6E4, 0xD3DA, 0xBCB4, 0xD2D4, 0xB2A2, 0xD4F2,
    0xC8F4, 0xB5AB, 0xD2F2, 0xB8C3, 0xD3A6, 0xBEF9, 0xB5C3, 0xB9FD, 0xD2AA, 0xC4DC, 0xBADC,
    0xD2D1, 0xDF40, 0x8283, 0x8FC4, 0x8CA6, 0xBD6F, 0xD78C, 0xDF80, 0x9EE9, 0x8CA2, 0x95FE,
    0xECB6, 0x814B, 0x8474, 0x91AA, 0xD493, 0xDF5E,
};

// Marks that titles never hold.
inline constexpr std::string_view kMarksTitlesNeverHold = ",;!?$@=<>{}|\\#^*`";

// Units that make the number before them a count: 年 月 日 时 分 秒 个 次 元 号 人 种 份 条 岁 天
// 周 页 章 节.
inline constexpr std::uint32_t kChineseUnits[] = {
    0xC4EA, 0xD4C2, 0xC8D5, 0xCAB1, 0xB7D6, 0xC3EB, 0xB8F6, 0xB4CE, 0xD4AA, 0xBAC5,
    0xC8CB, 0xD6D6, 0xB7DD, 0xCCF5, 0xCBEA, 0xCCEC, 0xD6DC, 0xD2B3, 0xD5C2, 0xBDDA,
};

// Bytes, hertz, pixels, points and per cent, after a number.
inline constexpr std::string_view kLatinUnits[] = {
    "B",   "KB", "kB",  "MB",  "GB",  "TB", "KiB", "MiB", "GiB",
    "TiB", "Hz", "kHz", "MHz", "GHz", "px", "pt",  "%",
};

// The months, written out or cut short.
inline constexpr std::string_view kMonths[] = {
    "January",   "February", "March",    "April",    "May",   "June", "July", "August",
    "September", "October",  "November", "December", "Jan.",  "Feb.", "Mar.", "Apr.",
    "Jun.",      "Jul.",     "Aug.",     "Sep.",     "Sept.", "Oct.", "Nov.", "Dec.",
};

// English words that go on from the sentence before ("However", "Then"); followed by a space or a
// comma.
inline constexpr std::string_view kEnglishConnectives[] = {
    "It",        "It\xA1\xAFs", "It's",         "Its",       "That",    "That\xA1\xAFs",
    "That's",    "But",         "So",           "Also",      "Then",    "However",
    "Therefore", "Thus",        "Hence",        "Otherwise", "Instead", "Consequently",
    "Moreover",  "Furthermore", "Nevertheless", "Meanwhile",
};

// Chinese words that go on from the sentence before: 但 然而 不过 因此 所以 此外 然后...
inline constexpr std::string_view kChineseConnectives[] = {
    "\xB5\xAB",          // 但
    "\xC8\xBB\xB6\xF8",  // 然而
    "\xB2\xBB\xB9\xFD",  // 不过
    "\xB2\xBB\xDF\x5E",  // 不過
    "\xD2\xF2\xB4\xCB",  // 因此
    "\xD2\xF2\xB6\xF8",  // 因而
    "\xCB\xF9\xD2\xD4",  // 所以
    "\xB7\xF1\xD4\xF2",  // 否则
    "\xB4\xCB\xCD\xE2",  // 此外
    "\xC1\xED\xCD\xE2",  // 另外
    "\xB6\xF8\xC7\xD2",  // 而且
    "\xCD\xAC\xCA\xB1",  // 同时
    "\xD6\xAE\xBA\xF3",  // 之后
    "\xC8\xBB\xBA\xF3",  // 然后
    "\xCD\xAC\x95\x72",  // 同時
    "\xD6\xAE\xE1\xE1",  // 之後
    "\xC8\xBB\xE1\xE1",  // 然後
};

// English words that start a sentence, each followed by a space or a comma. No question words:
// titles start with them.
inline constexpr std::string_view kSentenceOpeners[] = {
    "The",       "This",         "These",   "Those",     "That",  "It",   "Its",   "There",
    "Here",      "If",           "When",    "While",     "Since", "Once", "After", "Before",
    "Although",  "Because",      "Unless",  "For",       "In",    "On",   "At",    "By",
    "From",      "With",         "Without", "To",        "As",    "See",  "Use",   "Note",
    "Please",    "Let\xA1\xAFs", "Let's",   "You",       "We",    "Our",  "Your",  "Their",
    "All",       "Each",         "Every",   "Any",       "No",    "Some", "Most",  "Many",
    "Both",      "Such",         "An",      "Then",      "So",    "But",  "Also",  "However",
    "Therefore", "Thus",         "Instead", "Otherwise",
};

// Chinese punctuation that starts inside a sentence: ，。、；：？！）」』】》”’（…
inline constexpr std::uint32_t kInsideSentenceStarts[] = {
    0xA3AC, 0xA1A3, 0xA1A2, 0xA3BB, 0xA3BA, 0xA3BF, 0xA3A1, 0xA3A9,
    0xA1B9, 0xA1BB, 0xA1BF, 0xA1B7, 0xA1B1, 0xA1AF, 0xA3A8, 0xA1AD,
};  // ，。、；：？！）」』】》”’（…

// The labels of a book's running heads for its chapters and appendices.
inline constexpr std::string_view kRunningHeadLabels[] = {"CHAPTER ", "APPENDIX "};

}  // namespace zurvane::line_shapes::lists
