// The shape of texts in the large-text view: which texts are too big for the EDIT control, the
// blocks that cover every line, and where a block's screen lines wrap.
#include "platform/win32/large_text_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zurvane::win32::testing {
namespace {

TEST(LargeTextShape, BigMeansLongOrWithALongLine) {
    struct Case {
        const char* name;
        std::wstring text;
        bool large;
    };
    const std::wstring short_lines = [] {
        std::wstring text;
        while (text.size() + 12 <= kLargeTextLength) text += L"一行文字 line\r\n";
        return text;
    }();
    const Case cases[] = {
        {"empty", L"", false},
        {"short lines up to the length", short_lines, false},
        {"one more character",
         short_lines + std::wstring(kLargeTextLength + 1 - short_lines.size(), L'x'), true},
        {"a line of the longest length", std::wstring(kLongLineLength, L'字'), false},
        {"a line one longer", std::wstring(kLongLineLength + 1, L'字'), true},
        {"long, with LF alone", L"a\n" + std::wstring(kLongLineLength + 1, L'a'), true},
        {"two lines split by a lone CR",
         std::wstring(kLongLineLength, L'a') + L"\r" + std::wstring(kLongLineLength, L'a'), false},
        {"two lines split by U+2029",
         std::wstring(kLongLineLength, L'a') + L"\u2029" + std::wstring(kLongLineLength, L'a'),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_large_text(c.text), c.large);
    }
}

// Every text's blocks, walked from the first to the last, hold each character outside the line
// ends once and in order, and no line end; every position finds its block, and walking back
// meets the same blocks.
TEST(LargeTextShape, BlocksCoverEveryLineAndAreFoundFromAnyPosition) {
    const std::size_t k = kBlockLength;
    const std::wstring pair = L"\U0001F600";  // a surrogate pair
    std::wstring pairs_on_boundaries(3 * k, L'a');
    for (std::size_t m = k - 1; m < pairs_on_boundaries.size(); m += k)
        pairs_on_boundaries.replace(m, 2, pair);
    struct Case {
        const char* name;
        std::wstring text;
    };
    const Case cases[] = {
        {"empty", L""},
        {"every line end", L"a\r\nb\nc\rd\u2028e\u2029f\r\n"},
        {"empty lines", L"\r\n\r\n\n\r\r\n"},
        {"a line of a block's length", std::wstring(k, L'x') + L"\r\n" + std::wstring(k, L'y')},
        {"a line a little longer", std::wstring(k + 1, L'x') + L"\n"},
        {"a long line starting just before a multiple",
         std::wstring(k - 3, L'x') + L"\n" + std::wstring(5 * k + 7, L'y')},
        {"a long line starting just after a multiple",
         std::wstring(k + 2, L'x') + L"\r\n" + std::wstring(3 * k, L'y') + L"\r\n"},
        {"CR LF across a multiple", std::wstring(k - 1, L'x') + L"\r\n" + std::wstring(k, L'y')},
        {"surrogate pairs on the multiples", pairs_on_boundaries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring& text = c.text;
        std::vector<TextBlock> blocks{block_at(text, 0)};
        while (!is_last_block(text, blocks.back())) {
            const TextBlock next = next_block(text, blocks.back());
            ASSERT_GE(next.start, blocks.back().end);
            blocks.push_back(next);
        }
        std::wstring covered, expected;
        for (const TextBlock& block : blocks) {
            ASSERT_LE(block.end - block.start, 2 * k);
            covered += text.substr(block.start, block.end - block.start);
            // What lies between two blocks is one line end or nothing.
            const TextBlock next = next_block(text, block);
            if (next.start != block.start) {
                const std::wstring between = text.substr(block.end, next.start - block.end);
                EXPECT_TRUE(between.empty() || between == L"\r\n" ||
                            (between.size() == 1 && is_line_end(between[0])))
                    << "at " << block.end;
            }
        }
        for (wchar_t ch : text)
            if (!is_line_end(ch)) expected += ch;
        EXPECT_TRUE(covered == expected) << "the blocks do not hold the text's characters";

        // A position belongs to the last block starting at or before it: one in a line end to
        // the block that ends there.
        for (std::size_t i = 0, at = 0; at <= text.size(); ++at) {
            while (i + 1 < blocks.size() && blocks[i + 1].start <= at) ++i;
            ASSERT_EQ(block_at(text, at), blocks[i]) << "position " << at;
        }
        for (std::size_t i = blocks.size() - 1; i > 0; --i)
            ASSERT_EQ(previous_block(text, blocks[i]), blocks[i - 1]) << "block " << i;
        EXPECT_EQ(previous_block(text, blocks[0]), blocks[0]);
    }
}

// Every character 10 pixels wide.
std::vector<int> tens(std::size_t count) {
    std::vector<int> ends(count);
    for (std::size_t i = 0; i < count; ++i) ends[i] = static_cast<int>(10 * (i + 1));
    return ends;
}

TEST(LargeTextShape, BlocksWrapAfterSpacesAroundWideCharactersElseWhereTheyMust) {
    struct Case {
        const char* name;
        std::wstring chars;
        int width;
        std::vector<std::size_t> starts;
    };
    const Case cases[] = {
        {"nothing", L"", 50, {0}},
        {"all fits", L"abc def", 70, {0}},
        {"after the last space that fits", L"abc def ghi", 55, {0, 4, 8}},
        {"spaces hang past the edge", L"abc   def", 35, {0, 6}},
        {"between wide characters", L"中文中文中文", 35, {0, 3}},
        {"before a wide character", L"abcd中文", 45, {0, 4}},
        {"a word wider than the line is cut", L"abcdefgh", 35, {0, 3, 6}},
        {"at least one character a line", L"abc", 5, {0, 1, 2}},
        {"no pair is cut", L"ab\U0001F600cd", 35, {0, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrap_block(c.chars, tens(c.chars.size()), c.width), c.starts);
    }
}

}  // namespace
}  // namespace zurvane::win32::testing
