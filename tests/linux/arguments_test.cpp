// The command line of the desktop tool: which arguments start it, which ask for an answer and
// which are wrong.
#include "arguments.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace zurvane {
namespace {

using Kind = ToolArguments::Kind;

struct ArgumentsCase {
    std::vector<std::string_view> arguments;
    Kind kind;
};

TEST(ToolArguments, KnowsItsOptions) {
    const ArgumentsCase cases[] = {
        {{}, Kind::start},
        {{"--trigger"}, Kind::trigger},
        {{"--version"}, Kind::version},
        {{"--help"}, Kind::help},
        {{"-h"}, Kind::help},
        {{"--version", "--help"}, Kind::version},  // the first one decides
        {{"--help", "--version"}, Kind::help},
        {{"--bogus"}, Kind::wrong},
        {{"notes.txt"}, Kind::wrong},
        {{""}, Kind::wrong},
        {{"--version", "--bogus"}, Kind::wrong},  // a wrong one anywhere spoils the line
        {{"--trigger", "now"}, Kind::wrong},
        {{"--version="}, Kind::wrong},
        {{"-version"}, Kind::wrong},
    };
    for (const ArgumentsCase& c : cases) {
        const std::string shown = c.arguments.empty() ? "(none)" : std::string(c.arguments[0]);
        EXPECT_EQ(parse_tool_arguments(c.arguments).kind, c.kind) << shown;
    }
}

TEST(ToolArguments, NamesTheWrongArgumentInOneLine) {
    const std::vector<std::string_view> arguments = {"--version", "--trigger-all"};
    const ToolArguments parsed = parse_tool_arguments(arguments);
    ASSERT_EQ(parsed.kind, Kind::wrong);
    EXPECT_NE(parsed.error.find("'--trigger-all'"), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
}

}  // namespace
}  // namespace zurvane
