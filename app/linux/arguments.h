// The command line of the desktop tool on Linux.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zurvane {

struct ToolArguments {
    // start: no argument; trigger: `--trigger`, a press of the running tool's key.
    enum class Kind { start, trigger, wrong } kind = Kind::start;
    std::string error;  // for wrong: what is wrong, in one line
};

// Every argument must be a known option; the first one decides.
ToolArguments parse_tool_arguments(std::span<const std::string_view> arguments);

}  // namespace zurvane
