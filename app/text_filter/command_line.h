// The arguments of zurvane-text.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zurvane {

enum class Operation { join, chinese, english };

struct FilterCommand {
    Operation operation = Operation::join;
    bool raw = false;          // bytes in and out as Text, no UTF-8 bridge
    bool keep_spaces = false;  // join only
    bool smart = false;        // join only: join_lines_smart instead of join_lines
    bool explain = false;      // join --smart only: say what was decided at each line end
    std::string explain_path;  // where to say it; empty for standard error
};

struct ParsedArguments {
    enum class Kind { run, help, version, wrong } kind = Kind::wrong;
    FilterCommand command;  // for run
    std::string error;      // for wrong: what is wrong, in one line
};

// Options may stand before or after the command; -h or --help anywhere asks for the help,
// --version for the version.
ParsedArguments parse_arguments(std::span<const std::string_view> arguments);

// The help text, in UTF-8.
extern const std::string_view kUsage;

}  // namespace zurvane
