// The smart line joiner drops a line only where it surely is page furniture. Here the lines are
// real sentences (those of the passages in real_passages/, as their authors wrote them) wrapped
// as a page wraps them, with years, counts, dates and times put in at line starts and ends,
// where a page number or a running head would stand: every character of them must come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/hex.h"
#include "support/kept_characters.h"
#include "text/gb18030.h"
#include "text/line_joining.h"

namespace zurvane {
namespace {

namespace fs = std::filesystem;
using testing::hex;
using testing::kept_characters;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The paragraphs of the authors' text that are running text: sentences, not headings.
std::vector<std::string> sentences() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(ZURVANE_REAL_PASSAGES)) {
        if (!entry.path().filename().string().ends_with(".expected.txt")) continue;
        const std::string text = read_file(entry.path());
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t end = text.find("\r\n\r\n", from);
            if (end == std::string::npos) end = text.size();
            const std::string paragraph = text.substr(from, end - from);
            from = end + 4;
            const bool ends_sentence = paragraph.ends_with(".") || paragraph.ends_with("\xA1\xA3");
            if (ends_sentence && paragraph.size() >= 80) found.push_back(paragraph);
        }
    }
    std::sort(found.begin(), found.end());  // the directory's order is the file system's
    return found;
}

// A Chinese character or mark, or kana, where a line may break on either side; a letter of
// another alphabet (Cyrillic, Greek, pinyin, the accented Latin ones) belongs to its word.
bool breaks_anywhere(std::string_view c) {
    const auto lead = static_cast<unsigned char>(c[0]);
    if (c.size() == 4) {
        const std::optional<char32_t> code = gb18030::code_point(c);
        return code && *code >= 0x2E80;
    }
    return c.size() == 2 && (lead < 0xA6 || lead > 0xA8);
}

// A paragraph's pieces that a line may end after: words with the spaces before them, and
// Chinese characters one by one; with the columns they take on a page.
struct Piece {
    std::string text;
    std::size_t columns = 0;
};

std::vector<Piece> pieces_of(std::string_view paragraph) {
    std::vector<Piece> pieces;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        const std::size_t first = testing::character_bytes(paragraph, i);
        if (breaks_anywhere(paragraph.substr(i, first))) {
            pieces.push_back({std::string(paragraph.substr(i, first)), 2});
            i += first;
            continue;
        }
        Piece piece;
        bool letters = false;
        while (i < paragraph.size()) {
            const std::size_t n = testing::character_bytes(paragraph, i);
            const std::string_view c = paragraph.substr(i, n);
            if (breaks_anywhere(c) || (c == " " && letters)) break;
            letters = letters || c != " ";
            piece.text += c;
            ++piece.columns;
            i += n;
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Lines of the paragraphs wrapped at a width, each as full as the words allow; a line's spaces at
// its ends go, as a copy trims them.
std::vector<std::string> wrap(const std::vector<Piece>& pieces, std::size_t width) {
    std::vector<std::string> lines(1);
    std::size_t columns = 0;
    for (const Piece& piece : pieces) {
        if (columns > 0 && columns + piece.columns > width) {
            lines.emplace_back();
            columns = 0;
        }
        std::string text = piece.text;
        std::size_t piece_columns = piece.columns;
        if (columns == 0) {
            const std::size_t spaces = std::min(text.find_first_not_of(' '), text.size());
            text.erase(0, spaces);
            piece_columns -= spaces;
        }
        lines.back() += text;
        columns += piece_columns;
    }
    return lines;
}

class PassageMaker {
public:
    explicit PassageMaker(std::uint32_t seed) : random_(seed) {}

    // One to three paragraphs wrapped at one width, as a page sets them. Numbers go into the
    // sentences where their lines end, and the paragraph is wrapped again with them: each then
    // ends a line or starts the next, and every line is still as full as its words allow.
    std::vector<std::string> lines(const std::vector<std::string>& paragraphs) {
        std::vector<std::string> lines;
        const std::size_t width = 30 + below(70);
        const int count = 1 + below(3);
        for (int p = 0; p < count; ++p) {
            const std::string& paragraph = paragraphs[below(static_cast<int>(paragraphs.size()))];
            const std::vector<Piece> pieces = pieces_of(paragraph);
            std::vector<Piece> with_numbers;
            std::size_t columns = 0;
            for (const Piece& piece : pieces) {
                if (columns > 0 && columns + piece.columns > width) {
                    if (below(4) != 0) {
                        const std::vector<Piece> number = pieces_of(" " + next_number());
                        with_numbers.insert(with_numbers.end(), number.begin(), number.end());
                    }
                    columns = 0;
                }
                with_numbers.push_back(piece);
                columns += piece.columns;
            }
            for (std::string& line : wrap(with_numbers, width)) lines.push_back(std::move(line));
            if (below(3) == 0) lines.emplace_back();  // now and then an empty line between
        }
        return lines;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string next_number() {
        static const char* const kNumbers[] = {
            "2023",
            "1998",
            "12",
            "7",
            "2500",
            "10:30",
            "3.5",
            "24",
            "March 12",
            "December 24 to January 2",
            "Monday, March 12",
            "about 2500",
            "2023 \xC4\xEA",           // 2023 年
            "12 \xD4\xC2 3 \xC8\xD5",  // 12 月 3 日
            "\xB2\xBB\xB5\xBD 12",     // 不到 12
            "\xB5\xDA 3 \xD5\xC2",     // 第 3 章
            "\xB9\xB2 120 \xB8\xF6",   // 共 120 个
        };
        return kNumbers[below(static_cast<int>(std::size(kNumbers)))];
    }

    std::mt19937 random_;
};

TEST(SmartJoinKeepsLines, EveryLineOfSentencesWithNumbersAtLineStartsAndEnds) {
    const std::vector<std::string> paragraphs = sentences();
    ASSERT_GE(paragraphs.size(), 30u);
    for (std::uint32_t seed = 1; seed <= 10000; ++seed) {
        PassageMaker maker(seed);
        const std::vector<std::string> lines = maker.lines(paragraphs);
        std::string passage;
        for (const std::string& line : lines) passage += line + "\r\n";
        for (bool remove_spaces : {true, false}) {
            const std::string joined = kept_characters(join_lines_smart(passage, remove_spaces));
            // The first line that does not come out, to show.
            std::size_t at = 0;
            for (const std::string& line : lines) {
                const std::string key = kept_characters(line);
                const std::size_t found = joined.find(key, at);
                ASSERT_NE(found, std::string::npos)
                    << "seed " << seed << ", remove_spaces " << remove_spaces << ": the line "
                    << hex(line) << " is lost from\n"
                    << hex(passage);
                at = found + key.size();
            }
            ASSERT_EQ(hex(joined), hex(kept_characters(passage))) << "seed " << seed;
        }
    }
}

}  // namespace
}  // namespace zurvane
