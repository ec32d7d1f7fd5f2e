// The command line of the desktop tool on Linux.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zurvane {

struct ToolArguments {
    // trigger: `--trigger`, a press of the running tool's key (on a Wayland session).
    enum class Kind { start, trigger, version, help, wrong } kind = Kind::start;
    std::string error;  // for wrong: what is wrong, in one line
};

// Every argument must be a known option; the first one decides.
ToolArguments parse_tool_arguments(std::span<const std::string_view> arguments);

// The arguments of main.
ToolArguments parse_tool_arguments(int argc, const char* const* argv);

// Answers --version, --help and wrong arguments on the standard streams and gives the exit
// code; gives nothing when the tool is to start or to trigger the running one.
std::optional<int> answer_arguments(const ToolArguments& parsed);

}  // namespace zurvane
