// zurvane-text as a real process: its commands, its two stream modes and its exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "filter_process.h"
#include "product.h"
#include "support/hex.h"

namespace zurvane {
namespace {

using testing::hex;
using testing::run_filter;

// One run of the zurvane-text binary: its command line, the bytes fed to standard input and the
// exact bytes expected on standard output. The name only labels a failure through SCOPED_TRACE.
struct FilterCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
};

// A case passes only with exit code 0, standard output equal byte for byte and nothing at all on
// standard error. The outputs are compared as hex so that a mismatch shows the differing byte
// values rather than unprintable text.
void expect_output(const FilterCase& c) {
    SCOPED_TRACE(c.name);
    const testing::ProcessResult result = run_filter(c.arguments, c.input);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(hex(result.out), hex(c.output));
    EXPECT_EQ(result.err, "");
}

// UTF-8 with LF line ends in and out.
TEST(TextFilter, ConvertsUtf8) {
    // Plain join trims each line's ends, drops empty lines and also removes spaces between English
    // words ("third line" becomes "thirdline"). With --keep-spaces, only the spaces at a line's
    // ends go, so "Hello world " and " again" give "Hello worldagain". Options may come before the
    // command, as "--keep-spaces join --smart" shows. The english command keeps its line ends,
    // while join leaves no trailing line end.
    const FilterCase cases[] = {
        {"join", {"join"}, "第一行 \n  第二行\n\nthird line\r\n", "第一行第二行thirdline"},
        {"join --keep-spaces",
         {"join", "--keep-spaces"},
         "  Hello world \n again\n　这是一段　文字\n",
         "Hello worldagain这是一段　文字"},
        {"join keeps characters that GBK lacks", {"join"}, "😀 한\n€ b\n", "😀한€b"},
        {"join --smart",
         {"join", "--smart"},
         "第一段 中文\nmixed with English: infor-\nmation\n\n  第二段“引号”\n使用\nPython\n",
         "第一段中文 mixed with English: information\n\n第二段“引号”使用 Python"},
        {"join --smart --keep-spaces",
         {"--keep-spaces", "join", "--smart"},
         "中 文\nab  c\n　第二段\n好\n😀\nok",
         "中 文 ab  c\n\n第二段好😀 ok"},
        {"chinese",
         {"chinese"},
         "Hello, world! 3.14 ~$5\nit's\n",
         "Hello，　world！　3。14　～￥5\nit＇s\n"},
        {"english",
         {"english"},
         "你好，世界！\n“引号”★☆　３。１４\n",
         "你好,世界!\n“引号”** 3.14\n"},
        {"invalid UTF-8 becomes U+FFFD", {"english"}, "a\xFF b\n", "a\xEF\xBF\xBD b\n"},
        {"empty input", {"join"}, "", ""},
    };
    // Each case runs its own process, so one failing case does not stop the others.
    for (const FilterCase& c : cases) expect_output(c);
}

// GBK bytes in and out as they are, lines ending in CR LF.
TEST(TextFilter, RawPassesBytes) {
    // In --raw mode only CR LF ends a line: the lone LF in "a \nb\r\n c" survives as "a\nbc",
    // whereas in the UTF-8 cases above a bare LF ends a line. Bytes that the converters do not
    // map, such as the 81 2E pair or a lone 80 before 41, are copied through unchanged.
    const FilterCase cases[] = {
        {"no space inside B0 A1 A1 B0; the 20 of 81 20 is a second byte",
         {"join", "--raw"},
         "\xB0\xA1\xA1\xB0\r\n \x81\x20\r\n",
         "\xB0\xA1\xA1\xB0\x81\x20"},
        {"only CR LF ends a line", {"--raw", "join"}, "a \nb\r\n c", "a\nbc"},
        {"a lead byte before CR LF stays, and the CR LF ends its line",
         {"join", "--raw"},
         "ab\x81\r\ncd",
         "ab\x81"
         "cd"},
        {"a four-byte GB18030 character split at a line end is whole again",
         {"join", "--raw", "--keep-spaces"},
         "\x81\r\n\x30\x81\x30\r\n\x94\x39\xFC\r\n\x36",
         "\x81\x30\x81\x30\x94\x39\xFC\x36"},
        {"join --smart: paragraphs are an empty line; a lone lead byte at the end goes",
         {"join", "--raw", "--smart"},
         "a\r\n\r\n b-\r\n2 \x81",
         "a\r\n\r\nb-2"},
        {"join --smart: a lone lead byte keeps its line end; a cut four-byte character is whole",
         {"join", "--raw", "--smart"},
         "ab\x81\r\ncd\r\n\x95\x32\r\n\x82\x36x",
         // The passage writes the ideograph against "x", so "cd" gets no space before it either.
         "ab\x81\r\n\r\ncd\x95\x32\x82\x36x"},
        {"join --keep-spaces",
         {"join", "--raw", "--keep-spaces"},
         "\xA1\xA1"
         "a b \r\nc",
         "a bc"},
        {"chinese",
         {"chinese", "--raw"},
         "a.b \x81\x2E\r\n",
         "a\xA1\xA3"
         "b\xA1\xA1\x81\x2E\r\n"},
        {"english, with a byte 80 that GB18030 lacks",
         {"english", "--raw"},
         "\xA3\xAC\xA1\xA1\x80\x41",
         ", \x80\x41"},
    };
    for (const FilterCase& c : cases) expect_output(c);
}

// The input grows until it reaches at least 5 << 20 bytes (5,242,880), so that it is far larger
// than any single read. Every line is a space, the same four bytes, a space, a counter and CR LF,
// and the expected output keeps only the four bytes and the counter of each line.
TEST(TextFilter, ReadsLargeInputFromFilesAndPipes) {
    std::string input;
    std::string joined;
    for (int i = 0; input.size() < (std::size_t{5} << 20); ++i) {
        input += " \xD6\xD0\xCE\xC4 " + std::to_string(i) + "\r\n";
        joined += "\xD6\xD0\xCE\xC4" + std::to_string(i);
    }
    // The same input is given once as a file and once through a pipe, the fourth Streams field
    // choosing which, because the two are read differently.
    for (bool through_pipe : {false, true}) {
        SCOPED_TRACE(through_pipe ? "pipe" : "file");
        const testing::ProcessResult result =
            run_filter({"join", "--raw"}, testing::Streams{input, "", "", through_pipe});
        EXPECT_EQ(result.exit_code, 0) << result.err;
        // EXPECT_TRUE is used instead of EXPECT_EQ so that a failure prints only the two sizes,
        // not megabytes of text.
        EXPECT_TRUE(result.out == joined)
            << "output of " << result.out.size() << " bytes, " << joined.size() << " expected";
    }
}

// Standard input shared with other commands: the filter takes the file from where the one
// before it stopped, and leaves the position at the end as reading would.
TEST(TextFilter, StartsAtTheStreamPositionAndLeavesItAtTheEnd) {
    // "$0" is the binary, passed as the argument after the script. dd consumes the first 5000
    // bytes of the shared standard input. The filter must then start at byte 5000 and read to the
    // end, and cat prints whatever is left after the '|'.
    const std::string script =
        "dd bs=5000 count=1 of=/dev/null 2>/dev/null; \"$0\" join --raw; printf '|'; cat";
    const std::string input = std::string(5000, 'x') + " a \r\n b\r\nc";
    const testing::ProcessResult result = testing::run_process(
        "/bin/sh", {"-c", script, ZURVANE_TEXT_BINARY}, testing::Streams{input, "", "", false});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // "abc" shows that the filter saw none of the x's and joined " a \r\n b\r\nc". Nothing after
    // '|' shows that cat found the position already at the end of the input. Standard input is a
    // file here (the fourth field is false), so dd's single 5000-byte read takes exactly the x's.
    EXPECT_EQ(result.out, "abc|");
}

// Both spellings must exit 0, print the usage to standard output and write nothing to standard
// error.
TEST(TextFilter, HelpGoesToStandardOutput) {
    for (const char* option : {"--help", "-h"}) {
        const testing::ProcessResult result = run_filter({option}, "");
        EXPECT_EQ(result.exit_code, 0) << option;
        EXPECT_NE(result.out.find("Usage: zurvane-text join"), std::string::npos) << option;
        EXPECT_EQ(result.err, "") << option;
    }
}

// --version is accepted alone or after join. The input "a\n" is never joined: the output is only
// the version line.
TEST(TextFilter, VersionGoesToStandardOutput) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, {"join", "--version"}}) {
        const testing::ProcessResult result = run_filter(arguments, "a\n");
        EXPECT_EQ(result.exit_code, 0) << arguments.size();
        EXPECT_EQ(result.out, "zurvane-text " + std::string(product::version) + "\n");
        EXPECT_EQ(result.err, "");
    }
}

TEST(TextFilter, WrongArgumentsExitWithCode2) {
    // Cases: no arguments, an unknown command, an unknown option, an option that its command does
    // not take, two commands, an option without a command, --explain without --smart, and
    // --explain= with an empty path. By contrast, join --smart --explain is accepted in the tests
    // further down.
    const std::vector<std::string> wrong[] = {
        {},
        {"split"},
        {"join", "--bogus"},
        {"chinese", "--keep-spaces"},
        {"english", "--smart"},
        {"join", "english"},
        {"--raw"},
        {"join", "--explain"},
        {"chinese", "--explain"},
        {"english", "--smart", "--explain"},
        {"join", "--smart", "--explain="},
    };
    for (const std::vector<std::string>& arguments : wrong) {
        const testing::ProcessResult result = run_filter(arguments, "a\n");
        // The first argument labels the failure; an empty argument list is labelled "(none)".
        const std::string shown = arguments.empty() ? "(none)" : arguments[0];
        EXPECT_EQ(result.exit_code, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        // A usage error must write nothing to standard output and must point to --help on standard
        // error.
        EXPECT_NE(result.err.find("--help"), std::string::npos) << shown << ": " << result.err;
    }
}

TEST(TextFilter, ReadAndWriteFailuresExitWithCode1) {
    // Standard input is taken from "/", a directory, so reading it fails and the filter must exit
    // 1 with "cannot read".
    const testing::ProcessResult unreadable =
        run_filter({"join"}, testing::Streams{"", "/", "", false});
    EXPECT_EQ(unreadable.exit_code, 1);
    EXPECT_NE(unreadable.err.find("cannot read"), std::string::npos) << unreadable.err;

    // Output to /dev/full fails on write. Even --help, which reads no input, must report "cannot
    // write" and exit 1 rather than 0.
    for (const char* mode : {"--raw", "--help"}) {
        const testing::ProcessResult unwritable =
            run_filter({"join", mode}, testing::Streams{"a\r\nb", "", "/dev/full", false});
        EXPECT_EQ(unwritable.exit_code, 1) << mode;
        EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
    }
}

// --explain: the joined text as without it, and the explanation on standard error or in a file,
// in the streams' encoding.
TEST(TextFilter, ExplainKeepsTheOutputAndWritesTheExplanationApart) {
    // header_start is the explanation's first bytes in the stream's encoding. line_end is how the
    // explanation must end: LF for UTF-8 and CR LF for --raw.
    struct ExplainCase {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        std::string header_start;  // the explanation's first bytes
        const char* line_end;
    };
    const ExplainCase cases[] = {
        {"UTF-8",
         {"join", "--smart", "--explain"},
         "infor-\nmation\n\n第二段\n",
         "# 智能合并",
         "\n"},
        {"GBK",
         {"--raw", "--explain", "join", "--smart"},
         "infor-\r\nmation\r\n\r\n\xB5\xDA",
         "# \xD6\xC7\xC4\xDC\xBA\xCF\xB2\xA2",
         "\r\n"},
    };
    for (const ExplainCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> without = c.arguments;
        // The same command without --explain gives the reference output, since asking for an
        // explanation must not change the joined text.
        std::erase(without, "--explain");
        const testing::ProcessResult joined = run_filter(without, c.input);
        const testing::ProcessResult explained = run_filter(c.arguments, c.input);
        EXPECT_EQ(explained.exit_code, 0) << explained.err;
        EXPECT_EQ(hex(explained.out), hex(joined.out));
        EXPECT_EQ(hex(explained.err.substr(0, c.header_start.size())), hex(c.header_start));
        EXPECT_TRUE(explained.err.ends_with(c.line_end)) << hex(explained.err);
        if (std::string_view(c.line_end) == "\n") {
            // In UTF-8 mode the explanation must contain no CR anywhere, not only at its end.
            EXPECT_EQ(explained.err.find('\r'), std::string::npos) << explained.err;
        }

        // Into a file instead, with nothing on standard error.
        const std::string path =
            ::testing::TempDir() + "zurvane-text-explanation-" + std::to_string(getpid());
        std::vector<std::string> to_file = without;
        to_file.push_back("--explain=" + path);
        const testing::ProcessResult into_file = run_filter(to_file, c.input);
        EXPECT_EQ(into_file.exit_code, 0) << into_file.err;
        EXPECT_EQ(hex(into_file.out), hex(joined.out));
        EXPECT_EQ(into_file.err, "");
        std::ifstream file(path, std::ios::binary);
        // The file must hold exactly what standard error held in the run above, so the two
        // destinations differ only in where the text goes.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), explained.err);
        std::remove(path.c_str());
    }
}

// The explanation's lines name the rule that decided each line end, or dropped a line.
TEST(TextFilter, ExplanationNamesTheRuleOfEachLineEnd) {
    struct RuleCase {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        // The expected texts are prefixes, compared against each line with its LF put back, so a
        // prefix may stop before the free-text reason.
        std::vector<std::string> starts;  // the explanation's lines after the header, in order
    };
    const RuleCase cases[] = {
        {"an empty line",
         {"join", "--smart", "--explain"},
         "It works.\n\nThen run it.\n",
         {"1\t3\tIt works.\tThen run it.\tparagraph break\tcharacters.gap_before\t-\tAn empty "
          "line, or an indent, before the next line: a new paragraph.\n"}},
        {"a soft hyphen, and a page number dropped",
         {"join", "--smart", "--explain"},
         "the disk\n24\nimage is in the\ninfor\u00AD\nmation.",
         {"1\t3\tthe disk\timage is in the\tspace\t",
          "2\t-\t24\t-\tline dropped\tpage.page_number_alone\t-\t",
          "3\t4\timage is in the\tinfor\\u00AD\t",
          "4\t5\tinfor\\u00AD\tmation.\tsoft hyphen dropped\tcharacters.soft_hyphen\t-\t"}},
        {"GBK, lines ending in CR LF",
         {"join", "--smart", "--raw", "--explain"},
         "a\x81\r\n\r\n b",
         {"1\t3\ta\\x81\tb\tparagraph break\tcharacters.gap_before\t-\t"}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::ProcessResult result = run_filter(c.arguments, c.input);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        std::vector<std::string> lines;
        std::istringstream explanation(result.err);
        for (std::string line; std::getline(explanation, line);) {
            // Lines that start with '#' belong to the header and are skipped. std::getline strips
            // the LF, so it is added back for the prefix comparison.
            if (!line.starts_with("#")) lines.push_back(line + "\n");
        }
        // The count is checked first, so a missing or extra explanation line fails here before any
        // prefix is compared.
        ASSERT_EQ(lines.size(), c.starts.size()) << result.err;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].substr(0, c.starts[i].size()), c.starts[i]) << result.err;
        }
    }
}

// A file the explanation cannot go to: named in the message, exit code 1, and where it cannot
// even be opened, no output at all.
TEST(TextFilter, AnExplanationThatCannotBeWrittenIsAFailure) {
    // A directory that does not exist means the explanation file cannot be opened. The run must
    // then fail before writing any joined output, with exit code 1 and the path named in the
    // message.
    const testing::ProcessResult unopened =
        run_filter({"join", "--smart", "--explain=/nonexistent/explanation"}, "a\nb\n");
    EXPECT_EQ(unopened.exit_code, 1);
    EXPECT_EQ(unopened.out, "");
    EXPECT_NE(unopened.err.find("cannot write the explanation to '/nonexistent/explanation'"),
              std::string::npos)
        << unopened.err;

    // /dev/full opens but refuses writes. The failure is still exit code 1 and names the path.
    // Standard output is not checked in this run.
    const testing::ProcessResult full =
        run_filter({"join", "--smart", "--explain=/dev/full"}, "a\nb\n");
    EXPECT_EQ(full.exit_code, 1);
    EXPECT_NE(full.err.find("cannot write the explanation to '/dev/full'"), std::string::npos)
        << full.err;
}

// A reader that closes the pipe early (| head -c1): a write failure with a message, not a
// silent death by SIGPIPE.
TEST(TextFilter, AReaderThatClosesThePipeEarlyIsAWriteFailure) {
    // About 4,000,000 'a' bytes go through tr into the filter, and head -c1 closes the pipe after
    // one byte. PIPESTATUS[2] is the filter's status (index 0 is head, 1 is tr), so the exit
    // status of bash is the filter's own.
    const std::string script =
        "head -c 4000000 /dev/zero | tr '\\0' a | \"$0\" join | head -c1 >/dev/null; "
        "exit ${PIPESTATUS[2]}";
    const testing::ProcessResult result =
        testing::run_process("/bin/bash", {"-c", script, ZURVANE_TEXT_BINARY}, testing::Streams{});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("cannot write standard output"), std::string::npos) << result.err;
}

// The filter and the desktop tool read line ends alike.
TEST(TextFilter, EveryKindOfLineEndEndsALine) {
    // In UTF-8 mode, CR, U+2028, U+2029, CR LF and LF each end a line. The trailing space of "a "
    // is trimmed as at any line end, which gives "abcde".
    EXPECT_EQ(run_filter({"join"}, "a \rb\u2028c\u2029d\r\ne\n").out, "abcde");
}

}  // namespace
}  // namespace zurvane
