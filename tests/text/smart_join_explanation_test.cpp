// The explanation of a smart join, made from traces written by hand: what each line says, in
// which order, and that its fields can be cut by tabs whatever the text holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "random_texts.h"
#include "support/hex.h"
#include "text/gb18030_conversion.h"
#include "text/smart_join/explanation.h"
#include "text/smart_join/rules.h"

namespace zurvane::smart_join {
namespace {

using testing::hex;

// Lets cases hold characters such as the emoji or the soft hyphen by name, as GB18030 Text, the
// form the explanation reads.
Text gbk(std::string_view utf8) {
    return gb18030::from_utf8(utf8);
}

// The data lines (the header set aside), in UTF-8.
std::vector<std::string> data_lines(std::string_view source, const Trace& trace) {
    std::vector<std::string> lines;
    for (const Text& line : explanation_lines(source, trace)) {
        // Header lines start with "#". Every other line is turned back into UTF-8, so expectations
        // can be written with readable characters.
        if (!line.starts_with("#")) lines.push_back(gb18030::to_utf8(line));
    }
    return lines;
}

// Fills only the fields the explanation reads. end is the offset where the line's text stops, and
// next is where the next line starts. In "the package is\r\nbuilt", 14 and 16 straddle the CR LF.
// dropped_bytes counts bytes taken off before the end: 1 for "infor-", and 5 for a space plus a
// four-byte soft hyphen.
LineEnd line_end(std::size_t end, std::size_t next, Joint joint, Rule rule,
                 Rule runs_on = Rule::kNone, std::uint8_t dropped_bytes = 0) {
    LineEnd line_end;
    line_end.line_end = end;
    line_end.next_begin = next;
    line_end.joint = joint;
    line_end.dropped_bytes = dropped_bytes;
    line_end.rule = rule;
    line_end.runs_on_rule = runs_on;
    return line_end;
}

// The trace is written by hand, not made by the joiner, so each case pins one rule of the
// formatting on its own.
struct Case {
    const char* name;
    Text source;
    Trace trace;
    std::vector<std::string> lines;  // UTF-8, fields joined by tabs
};

// The eighth field for joint.between_words. Cases that leave it out are compared on their first
// seven fields only.
const std::string kBetweenWordsSays = "\tAnywhere else, as between two English words: one space.";

TEST(SmartJoinExplanation, OneLinePerLineEndAndDroppedLineInTextOrder) {
    const std::string chinese_25 = "一二三四五六七八九十一二三四五六七八九十一二三四五";
    // Fields in order: line of the joint, next line (or "-"), end excerpt, start excerpt, what was
    // put there, rule, runs-on rule (or "-"), says. A next line of 3 means an empty line lay
    // between. Excerpts longer than twenty characters keep their twenty nearest the joint, with
    // "…" where they are cut.
    const Case cases[] = {
        {"a space where the line was full",
         "the package is\r\nbuilt from it",
         {{line_end(14, 16, Joint::kSpace, Rule::kBetweenWords, Rule::kFullLine)}, {}, {}},
         {"1\t2\tthe package is\tbuilt from it\tspace\tjoint.between_words\truns_on.full_line" +
          kBetweenWordsSays}},
        {"a paragraph break across an empty line, to an indented line",
         "It works.\r\n\r\n  Then run it. ",
         {{line_end(9, 15, Joint::kParagraphBreak, Rule::kGapBefore)}, {}, {}},
         {"1\t3\tIt works.\tThen run it.\tparagraph break\tcharacters.gap_before\t-"
          "\tAn empty line, or an indent, before the next line: a new paragraph."}},
        {"long lines cut to twenty characters, each Chinese character one",
         gbk(chinese_25 + "\r\n" + std::string(30, 'x')),
         {{line_end(50, 52, Joint::kSpace, Rule::kWideAndLatinByHabit)}, {}, {}},
         {"1\t2\t…六七八九十一二三四五六七八九十一二三四五\t" + std::string(20, 'x') +
          "…\tspace\tjoint.wide_and_latin_by_habit\t-\tBetween a Chinese character and a Latin "
          "one: a space or nothing, as the passage writes them inside its lines."}},
        {"a hyphen dropped, shown where it stood",
         "infor-\r\nmation",
         {{line_end(6, 8, Joint::kNothing, Rule::kHyphenJoinedIsWord, Rule::kFullLine, 1)}, {}, {}},
         {"1\t2\tinfor-\tmation\thyphen dropped\tword.hyphen_joined_is_word\truns_on.full_line"
          "\tThe joined word is in the word table: the hyphen goes."}},
        {"a soft hyphen dropped, with the space before it, made visible",
         gbk("infor \u00AD\r\nmation"),
         {{line_end(10, 12, Joint::kNothing, Rule::kSoftHyphen, Rule::kNone, 5)}, {}, {}},
         {"1\t2\tinfor \\u00AD\tmation\tsoft hyphen dropped\tcharacters.soft_hyphen\t-\tA soft "
          "hyphen (U+00AD) at the line end goes, with nothing in its place."}},
        {"a page number dropped comes after the line end that goes over it",
         "the disk\r\n24\r\nimage is",
         {{line_end(8, 14, Joint::kSpace, Rule::kBetweenWords, Rule::kFullLine)},
          {{10, 12, Rule::kPageNumberAlone}},
          {}},
         {"1\t3\tthe disk\timage is\tspace\tjoint.between_words\truns_on.full_line" +
              kBetweenWordsSays,
          "2\t-\t24\t-\tline dropped\tpage.page_number_alone\t-\tA page number alone on its line, "
          "where the next line's first word would have fitted after it: dropped."}},
        {"a dropped line before the first line end, and one after the last",
         "7\r\na\r\nb\r\n8",
         {{line_end(4, 6, Joint::kSpace, Rule::kBetweenWords)},
          {{0, 1, Rule::kPageNumberAlone}, {9, 10, Rule::kPageNumberAlone}},
          {}},
         {"1\t-\t7\t-\tline dropped\tpage.page_number_alone\t-",
          "2\t3\ta\tb\tspace\tjoint.between_words\t-",
          "4\t-\t8\t-\tline dropped\tpage.page_number_alone\t-"}},
        {"control characters, a lone lead byte and bytes of no character shown as escapes",
         "a\tb\x81\r\nc\x01\x80"
         "A\rd\x7F",
         {{line_end(4, 6, Joint::kParagraphBreak, Rule::kLoneLeadByte)}, {}, {}},
         {"1\t2\ta\\tb\\x81\tc\\x01\\x80\\x41\\rd\\x7F\tparagraph break\tcharacters.lone_lead_byte"
          "\t-"}},
        {"a four-byte character is one character and never cut",
         gbk("a😀" + std::string(19, 'x') + "\r\n" + std::string(19, 'y') + "😀z"),
         {{line_end(24, 26, Joint::kSpace, Rule::kBetweenWords)}, {}, {}},
         {"1\t2\t…😀" + std::string(19, 'x') + "\t" + std::string(19, 'y') +
          "😀…\tspace\tjoint.between_words\t-"}},
        {"a line of exactly twenty characters is not cut; spaces around the excerpts go",
         "  " + std::string(20, 'a') + "\r\n" + std::string(20, 'b') + " \xA1\xA1",
         {{line_end(22, 24, Joint::kSpace, Rule::kBetweenWords)}, {}, {}},
         {"1\t2\t" + std::string(20, 'a') + "\t" + std::string(20, 'b') +
          "\tspace\tjoint.between_words\t-"}},
        {"a joint that asked no rule",
         "a\r\nb",
         {{line_end(1, 3, Joint::kNothing, Rule::kNone)}, {}, {}},
         {"1\t2\ta\tb\tnothing\tnone\t-\tNo rule was asked."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + hex(c.source));
        std::vector<std::string> lines = data_lines(c.source, c.trace);
        // One data line per line end and per dropped line. A dropped line comes after a line end
        // whose span covers it, as the page number at 10 to 12 after the end at 8.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Seven tabs means eight fields, even when a field such as says is empty.
            EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 7) << lines[i];
            // Where the case leaves the rule's words out, only the fields before them count.
            if (std::count(c.lines[i].begin(), c.lines[i].end(), '\t') == 6) {
                // rfind finds the seventh tab, so the erase leaves seven fields to match the
                // case's six tabs.
                lines[i].erase(lines[i].rfind('\t'));
            }
            EXPECT_EQ(lines[i], c.lines[i]);
        }
    }
}

TEST(SmartJoinExplanation, HeaderNamesTheFieldsAndSaysWhereLinesAreCounted) {
    const Text source = "a\r\nb\r\nc";
    Trace trace;
    trace.line_ends = {line_end(1, 3, Joint::kSpace, Rule::kBetweenWords)};
    std::vector<Text> lines = explanation_lines(source, trace);
    // Two header lines and the one data line, while text_read is empty.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("#"));
    EXPECT_EQ(lines[1], "# line\tnext\tend\tstart\tput there\trule\truns on by\tsays");

    // Read with its ligatures made ordinary, or a copier's marks made plain: the same lines.
    trace.text_read = source;
    // Setting text_read adds a third header line. Here it equals the source, so it says the
    // counting is the input's.
    lines = explanation_lines(source, trace);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[2].find("the lines are the input's"), std::string::npos) << lines[2];

    // Read with a line end that cut a four-byte character taken out: counted in the text read.
    trace.text_read = "a\r\nbc";
    // The source has two CR LF and the text read has one, so the header reports the one missing.
    lines = explanation_lines(source, trace);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[2].starts_with("# lines are counted in the text as the joiner read it"))
        << lines[2];
    EXPECT_NE(lines[2].find(" 1 of the input's line ends"), std::string::npos) << lines[2];

    // Read with a form feed inside a line made a line end: counted in the text read too.
    trace.text_read = "a\r\nb\r\nc\r\nd";
    // The text read has three CR LF against the source's two, and the one extra is put down to a
    // form feed.
    lines = explanation_lines(source, trace);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[2].find(" 1 form feeds inside lines became line ends"), std::string::npos)
        << lines[2];
}

TEST(SmartJoinExplanation, ExcerptsComeFromTheTextRead) {
    // The source has a ligature (U+FB01, four bytes) where the text read has "fi".
    const Text source = gbk("the \uFB01le\r\nis");
    Trace trace;
    trace.text_read = "the file\r\nis";
    trace.line_ends = {line_end(8, 10, Joint::kSpace, Rule::kBetweenWords)};
    // Offsets 8 and 10 index the text read. In the source the ligature takes four bytes, so offset
    // 8 would fall inside "le". The 17 bytes reach the "s" of "space".
    EXPECT_EQ(data_lines(source, trace).at(0).substr(0, 17), "1\t2\tthe file\tis\ts");
}

TEST(SmartJoinExplanation, EachLineEndsInCrLf) {
    Trace trace;
    trace.line_ends = {line_end(1, 3, Joint::kSpace, Rule::kBetweenWords)};
    const Text text = explanation("a\r\nb", trace);
    Text expected;
    // Every line, the last included, is followed by CR LF.
    for (const Text& line : explanation_lines("a\r\nb", trace)) expected += line + "\r\n";
    EXPECT_EQ(text, expected);
}

// A trace of another text, or one that is wrong, gives lines all the same, and no read past the
// text (the sanitizer build sees to that).
TEST(SmartJoinExplanation, PositionsPastTheTextAreReadAsItsEnd) {
    Trace trace;
    // Both offsets lie past the 6-byte text, and 200 dropped bytes exceed the whole line.
    trace.line_ends = {line_end(40, 50, Joint::kNothing, Rule::kHyphenCutsWord, Rule::kNone, 200)};
    // One dropped line runs past the end, and the other ends before it starts.
    trace.dropped_lines = {{30, 60, Rule::kPageNumberAlone}, {5, 2, Rule::kPageNumberAlone}};
    const std::vector<std::string> lines = data_lines("ab\r\ncd", trace);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 7) << line;
    }
    EXPECT_TRUE(lines[2].starts_with("2\t2\tcd\t\thyphen dropped")) << lines[2];
}

std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    // Splits at every tab and keeps empty fields, so a line with n tabs gives n+1 fields.
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
        fields.push_back(line.substr(from, tab - from));
    }
    fields.push_back(line.substr(from));
    return fields;
}

// With the joiner's own trace, each line end's excerpts are the lines it names: the trace's
// positions and the explanation's line numbers agree.
TEST(SmartJoinExplanation, ExcerptsOfARealJoinAreTheLinesNamed) {
    // Holds mixed Chinese and Latin, a hyphen cut, an empty line, an indented line, a numbered
    // heading and a lone page number. Each is at most twenty characters, so no excerpt is cut.
    const std::vector<std::string> lines = {"本文介绍如何用 Python",
                                            "简单的 program，它读取",
                                            "infor-",
                                            "mation from the clip",
                                            "board，然后合并各行。",
                                            "",
                                            "  第二段从这里开始，",
                                            "继续。",
                                            "3.2. mc",
                                            "mc is a file manager",
                                            "It works.",
                                            "Then run it.",
                                            "Now the disk",
                                            "24",
                                            "image is in the file"};
    std::string utf8;
    for (const std::string& line : lines) utf8 += line + "\r\n";
    const Text source = gbk(utf8);
    for (bool remove_spaces : {false, true}) {
        SCOPED_TRACE(remove_spaces ? "spaces removed" : "spaces kept");
        Trace trace;
        join_lines_smart_traced(source, remove_spaces, trace);
        const std::vector<std::string> explained = data_lines(source, trace);
        // The empty line is no line end of its own, and the page number is dropped.
        ASSERT_EQ(trace.line_ends.size(), 12u);
        ASSERT_EQ(trace.dropped_lines.size(), 1u);
        // Fifteen lines give fourteen joints. The empty line and the page number each fold two
        // into one, which leaves 12; with the one dropped line that makes 13.
        ASSERT_EQ(explained.size(), 13u);
        for (const std::string& line : explained) {
            const std::vector<std::string> fields = fields_of(line);
            ASSERT_EQ(fields.size(), 8u) << line;
            const auto trimmed = [&](const std::string& number) {
                // Line numbers start at 1. Excerpts lose leading spaces, as with the indented
                // line.
                std::string text = lines.at(std::stoul(number) - 1);
                return text.substr(text.find_first_not_of(' '));
            };
            EXPECT_EQ(fields[2], trimmed(fields[0])) << line;
            if (fields[4] == "line dropped") {
                EXPECT_EQ(line, "14\t-\t24\t-\tline dropped\tpage.page_number_alone\t-\t" +
                                    std::string(info(Rule::kPageNumberAlone).says));
            } else {
                EXPECT_EQ(fields[3], trimmed(fields[1])) << line;
                // Every joint of a real join names a rule.
                EXPECT_NE(fields[5], "none") << line;
            }
        }
    }
}

// Whatever the text holds, each line of the explanation has its eight fields, the line numbers
// are the text's, and there is one line per line end and dropped line of the trace.
TEST(SmartJoinExplanation, RandomTextsGiveLinesThatCutIntoTheirFields) {
    // Multibyte pieces, some cut short or cut by a line end, with hyphens, a page number on its
    // own line and a URL fragment.
    static const char* const kPieces[] = {
        "\x81\x30\x85\x32", "\x94\x39\xFC\x36", "\x81\x30", "\x84\x30\x8A\x31",
        "infor-",           "\r\n12\r\n",       "The ",     "-\r\n",
        "\xA9\x5C\r\n",     "http://a/"};
    testing::RandomTexts random(29, kPieces);
    std::set<std::string> names;
    // Every rule name the explanation may write, and "none" for a joint that asked no rule.
    for (const RuleInfo& rule : all_rules()) names.insert(std::string(rule.name));
    names.insert("none");
    for (int i = 0; i < 3000; ++i) {
        const Text source = random.next(60);
        Trace trace;
        // Even turns remove spaces and odd ones keep them.
        join_lines_smart_traced(source, i % 2 == 0, trace);
        const std::size_t line_count =
            line_starts(trace.text_read.empty() ? source : trace.text_read).size();
        std::size_t data = 0;
        for (const Text& line : explanation_lines(source, trace)) {
            // Every field holds what it should, or the line is shown with the text.
            bool sound = line.find_first_of("\r\n") == Text::npos;
            if (sound && !line.starts_with("#")) {
                ++data;
                const std::vector<std::string> fields = fields_of(line);
                sound = fields.size() == 8 && std::stoul(fields[0]) >= 1 &&
                        std::stoul(fields[0]) <= line_count &&
                        (fields[1] == "-" || std::stoul(fields[1]) <= line_count) &&
                        names.contains(fields[5]);
            }
            ASSERT_TRUE(sound) << hex(source) << "\n" << hex(line);
        }
        // No line end or dropped line may be merged or lost.
        ASSERT_EQ(data, trace.line_ends.size() + trace.dropped_lines.size()) << hex(source);
    }
}

TEST(SmartJoinExplanation, LineNumbersCountCrLfOnly) {
    const std::string_view text = "a\nb\rc\r\nd\x81\r\ne\r\n";
    const std::vector<std::size_t> starts = line_starts(text);
    // Only CR LF ends a line: lone LF and CR do not, and a lead byte just before CR LF does not
    // stop it counting. The start 14 is the empty line after the last CR LF.
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, 7, 11, 14}));
    EXPECT_EQ(line_index(starts, 0), 0u);
    EXPECT_EQ(line_index(starts, 6), 0u);
    EXPECT_EQ(line_index(starts, 7), 1u);
    EXPECT_EQ(line_index(starts, 14), 3u);
    // An offset past the text is read as the last line.
    EXPECT_EQ(line_index(starts, 99), 3u);
}

}  // namespace
}  // namespace zurvane::smart_join
