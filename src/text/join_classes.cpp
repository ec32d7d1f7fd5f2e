#include "text/join_classes.h"

#include <array>
#include <cstdint>
#include <optional>

#include "text/gb18030.h"

namespace zurvane {
namespace {

using enum JoinClass;

// A block of two-byte GBK characters: lead bytes first_lead-last_lead, each with second bytes
// first_second-last_second.
struct TwoByteRows {
    unsigned char first_lead, last_lead, first_second, last_second;
    JoinClass join_class;
};

// The two-byte characters, by GBK's rows. The first block that holds a character decides, so
// the exceptions stand before the blocks around them. What no block holds is kOther: the Greek
// (A6 A1-D8) and Cyrillic (A7) letters, the pinyin letters (A8 A1-C0), unassigned codes and
// the lead bytes 80 and FF.
constexpr TwoByteRows kTwoByteRows[] = {
    // Row A1, symbols. A1 A1 is the ideographic space, which the joiner never classes.
    {0xA1, 0xA1, 0xA4, 0xA7, kAmbiguous},  // · ˉ ˇ ¨ (U+00B7, U+02C9, U+02C7, U+00A8)
    {0xA1, 0xA1, 0xA9, 0xA9, kWide},       // 々 ideographic iteration mark
    {0xA1, 0xA1, 0xAA, 0xAA, kAmbiguous},  // — (U+2014)
    {0xA1, 0xA1, 0xAC, 0xB1, kAmbiguous},  // ‖ … ‘ ’ “ ”
    {0xA1, 0xA1, 0xA2, 0xBF,
     kPunctuation},  // 、 。 〃 ～ 〔 〕 〈 〉 《 》 「 」 『 』 〖 〗 【 】
    {0xA1, 0xA1, 0xE7, 0xE7, kPunctuation},  // ＄ full-width dollar sign
    {0xA1, 0xA1, 0xE9, 0xEA, kPunctuation},  // ￠ ￡ full-width cent and pound signs
    {0xA1, 0xA1, 0xFE, 0xFE, kPunctuation},  // 〓 geta mark
    {0xA1, 0xA1, 0xC0, 0xFE, kAmbiguous},  // ± × ÷ ≤ ∞ ° ′ ″ ℃ ‰ § № ☆ ★ ○ ■ ※ → ...
    // Row A2, numbering.
    {0xA2, 0xA2, 0xE5, 0xEE, kWide},       // ㈠ to ㈩ parenthesised ideographs
    {0xA2, 0xA2, 0xA1, 0xFE, kAmbiguous},  // ⅰ ⒈ ⑴ ① Ⅰ and €
    // Row A3: the full-width forms of ASCII, digits and letters included.
    {0xA3, 0xA3, 0xA1, 0xFE, kPunctuation},
    // Rows A4 and A5: hiragana and katakana.
    {0xA4, 0xA5, 0xA1, 0xFE, kWide},
    // Row A6 after the Greek letters: vertical and CJK compatibility forms ︵ ︶ ︹ ︺ ...
    {0xA6, 0xA6, 0xD9, 0xFE, kPunctuation},
    // Row A8: GBK's additional symbols, then pinyin letters and bopomofo.
    {0xA8, 0xA8, 0x93, 0x95, kPunctuation},  // 〒 〝 〞
    {0xA8, 0xA8, 0x40, 0x92, kAmbiguous},  // ˊ ˋ ˙ – ― ‥ ‵ ℅ ℉ ↖ ═ ▁ ◢ ☉ ⊕ ...
    {0xA8, 0xA8, 0xC5, 0xE9, kWide},  // ㄅ to ㄩ bopomofo
    // Row A9: GBK's additional symbols, then box drawing.
    {0xA9, 0xA9, 0x55, 0x57, kPunctuation},  // ︰ ￢ ￤
    {0xA9, 0xA9, 0x59, 0x59, kAmbiguous},    // ℡
    {0xA9, 0xA9, 0x5C, 0x5C, kAmbiguous},    // ‐ hyphen (U+2010)
    {0xA9, 0xA9, 0x68, 0x89, kPunctuation},  // ﹉ to ﹫ small and compatibility forms, 〾
    {0xA9, 0xA9, 0x40, 0x96,
     kWide},  // 〡 to 〩 Hangzhou numerals, ㊣ ㎎ ㏄ ㈱, ー ゛ ゝ 〆, ⿰, 〇
    {0xA9, 0xA9, 0xA4, 0xEF, kAmbiguous},  // ─ ━ │ ┌ ... box drawing
    // The Chinese characters.
    {0xB0, 0xF7, 0xA1, 0xFE, kWide},  // GB 2312, levels 1 and 2
    {0x81, 0xA0, 0x40, 0xFE, kWide},  // GBK/3
    {0xAA, 0xFE, 0x40, 0xA0, kWide},  // GBK/4, with a few radicals and components in FE
    // The user-defined areas (the Private Use Area), which hold made-up Chinese characters.
    {0xAA, 0xAF, 0xA1, 0xFE, kWide},
    {0xF8, 0xFE, 0xA1, 0xFE, kWide},
    {0xA1, 0xA7, 0x40, 0xA0, kWide},
};

struct CodePointRange {
    char32_t first, last;
    JoinClass join_class;
};

// The characters of the four-byte sequences, by Unicode's blocks; the first range that holds a
// code point decides. These are the characters that GBK lacks, so the ranges name what each
// block adds. What no range holds is kOther: Latin, Greek, Cyrillic and other alphabetic
// scripts, and Hangul (U+1100-11FF, U+3130-318F, U+A960-A97F, U+AC00-D7FF, U+FFA0-FFDC),
// whose words are separated by spaces.
constexpr CodePointRange kCodePointRanges[] = {
    {0x2010, 0x2027, kAmbiguous},  // dashes, quotes, bullets, leaders: ‒ ‚ „ † ‡ • ‧
    {0x2030, 0x205E, kAmbiguous},  // per mille, primes, ‹ › ‼ ⁂ ...
    {0x2100, 0x2BFF, kAmbiguous},  // letterlike symbols to miscellaneous symbols and arrows
    {0x2E80, 0x2FFF, kWide},       // CJK and Kangxi radicals, ideographic description
    {0x3005, 0x3007, kWide},       // 々 〆 〇
    {0x3021, 0x3029, kWide},       // Hangzhou numerals
    {0x3038, 0x303B, kWide},       // Hangzhou numerals ten to thirty, 〻
    {0x3000, 0x303F, kPunctuation},  // CJK symbols and punctuation: 〘 〙 〜 〟 ...
    {0x3040, 0x30FF, kWide},         // hiragana and katakana
    {0x3100, 0x312F, kWide},         // bopomofo
    {0x3190, 0x33FF, kWide},         // kanbun, bopomofo extended, strokes, enclosed and squared CJK
    {0x3400, 0x4DBF, kWide},         // CJK extension A
    {0x4E00, 0x9FFF, kWide},         // CJK unified ideographs after U+9FA5
    {0xA000, 0xA4CF, kWide},         // Yi
    {0xE000, 0xF8FF, kWide},         // Private Use Area, as GBK's user-defined areas
    {0xF900, 0xFAFF, kWide},         // CJK compatibility ideographs
    {0xFE10, 0xFE1F, kPunctuation},  // vertical forms
    {0xFE30, 0xFE6F, kPunctuation},  // CJK compatibility forms, small form variants
    {0xFF01, 0xFF65, kPunctuation},  // full-width forms ｟ ｠, half-width CJK punctuation
    {0xFF66, 0xFF9F, kWide},         // half-width katakana
    {0xFFE0, 0xFFE6, kPunctuation},  // full-width signs ￦
    {0x1B000, 0x1B16F, kWide},       // kana supplement and extended-A
    {0x1F000, 0x1FAFF, kAmbiguous},  // emoji and pictographs: not wide
    {0x20000, 0x3FFFF, kWide},       // CJK extensions B and after, compatibility supplement
};

JoinClass code_point_class(char32_t code_point) {
    for (const CodePointRange& range : kCodePointRanges) {
        if (code_point >= range.first && code_point <= range.last) return range.join_class;
    }
    return kOther;
}

}  // namespace

namespace detail {

// kTwoByteRows worked out for every lead byte and second byte.
const std::array<JoinClass, 128 * 256> kTwoByteJoinClasses = [] {
    std::array<JoinClass, 128 * 256> classes{};  // all kOther
    // Painted from the last block to the first, so that the first block holding a code wins.
    for (auto row = std::rbegin(kTwoByteRows); row != std::rend(kTwoByteRows); ++row) {
        for (int lead = row->first_lead; lead <= row->last_lead; ++lead) {
            for (int second = row->first_second; second <= row->last_second; ++second) {
                classes[(lead - 0x80) * 256 + second] = row->join_class;
            }
        }
    }
    return classes;
}();

JoinClass four_byte_join_class(std::string_view four_bytes) {
    const std::optional<char32_t> code_point = gb18030::code_point(four_bytes);
    return code_point ? code_point_class(*code_point) : kOther;
}

}  // namespace detail
}  // namespace zurvane
