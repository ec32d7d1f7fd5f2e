// The command line of the desktop tool on Linux.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zurvane {

struct ToolArguments {
    enum class Kind { start, version, help, wrong } kind = Kind::start;
    std::string error;  // for wrong: what is wrong, in one line
};

// Every argument must be a known option; the first one decides.
ToolArguments parse_tool_arguments(std::span<const std::string_view> arguments);

// Answers --version, --help and wrong arguments on the standard streams and gives the exit
// code; gives nothing when the tool is to start.
std::optional<int> answer_arguments(int argc, const char* const* argv);

}  // namespace zurvane
