#include "arguments.h"

namespace zurvane {

ToolArguments parse_tool_arguments(std::span<const std::string_view> arguments) {
    ToolArguments parsed;
    for (std::string_view argument : arguments) {
        if (argument != "--trigger") {
            return {ToolArguments::Kind::wrong, "unknown argument '" + std::string(argument) + "'"};
        }
        if (parsed.kind == ToolArguments::Kind::start) parsed.kind = ToolArguments::Kind::trigger;
    }
    return parsed;
}

}  // namespace zurvane
