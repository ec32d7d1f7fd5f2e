/*
 * Turns the tool's command line into one ToolArguments and answers the options that end the run.
 * Each argument is looked up in a fixed table of spellings, and any unlisted argument makes the
 * whole result wrong, carrying its text in the error. The first known option sets the kind, and
 * later ones are only checked, so `--help --version` prints the help. answer_arguments then prints
 * the version or usage on standard output, or the error on standard error, and gives the exit
 * code, leaving start and trigger to the caller.
 */
#include "arguments.h"

#include <cstdio>
#include <vector>

#include "product.h"

namespace zurvane {
namespace {

using Kind = ToolArguments::Kind;

// One exact spelling and its kind: the match is byte for byte, so "--Help" or "--help=1" is
// unknown.
struct Option {
    std::string_view name;
    Kind kind;
};

constexpr Option kOptions[] = {
    {"--trigger", Kind::trigger},
    {"--version", Kind::version},
    {"--help", Kind::help},
    {"-h", Kind::help},
};

constexpr std::string_view kUsage =
    "Usage: zurvane [--trigger | --version | --help]\n"
    "\n"
    "Starts the desktop tool: the global key (F1 unless changed) or the button 一键操作 joins\n"
    "the hard-wrapped lines on the clipboard into one run of text. Its windows need X11 (on a\n"
    "Wayland desktop, XWayland).\n"
    "\n"
    "Options:\n"
    "  --trigger   act as a press of the global key in the running tool, on a Wayland desktop\n"
    "              without global shortcuts for programs: bind it to a key in the desktop's\n"
    "              settings (sway: bindsym F1 exec zurvane --trigger)\n"
    "  --version   print the version and exit\n"
    "  -h, --help  show this help and exit\n"
    "\n"
    "Environment:\n"
    "  ZURVANE_CLIPBOARD=x11|wayland|qt\n"
    "              the clipboard to use instead of the one picked for the session\n"
    "  ZURVANE_GLOBAL_KEYS=x11|portal|trigger|none\n"
    "              the source of the global key to use instead of the one picked; none\n"
    "              turns the global key off (the button 一键操作 still joins)\n"
    "  Case and surrounding spaces do not count. A value not listed, or a source that cannot\n"
    "  serve the session, is said on standard error and the tool picks as without it.\n";

// Writes all of the text; false when standard output fails (a full disk, a closed pipe).
bool print(std::string_view text) {
    // Both the count and the flush are checked, because a write that only fills stdio's buffer
    // reports success and its failure shows at the flush.
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

// Exit code 0 when the whole text went out, 1 otherwise.
int answer_on_stdout(std::string_view text) {
    if (print(text)) return 0;
    std::fputs("zurvane: cannot write standard output\n", stderr);
    return 1;
}

}  // namespace

ToolArguments parse_tool_arguments(std::span<const std::string_view> arguments) {
    ToolArguments parsed;
    for (std::string_view argument : arguments) {
        const Option* known = nullptr;
        for (const Option& option : kOptions) {
            // The spellings differ, so at most one option matches and the loop needs no break.
            if (option.name == argument) known = &option;
        }
        if (!known) {
            ToolArguments wrong;
            wrong.kind = Kind::wrong;
            wrong.error = "unknown argument '" + std::string(argument) + "'";
            return wrong;
        }
        // Only the first option moves the kind off start: `--trigger --help` stays trigger.
        if (parsed.kind == Kind::start) parsed.kind = known->kind;
    }
    return parsed;
}

ToolArguments parse_tool_arguments(int argc, const char* const* argv) {
    // argv[0], the program's name, is skipped; with argc 0 the range is empty and the kind stays
    // start.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return parse_tool_arguments(arguments);
}

std::optional<int> answer_arguments(const ToolArguments& parsed) {
    switch (parsed.kind) {
        case Kind::start:
        case Kind::trigger:
            return std::nullopt;
        case Kind::version:
            return answer_on_stdout("zurvane " + std::string(product::version) + "\n");
        case Kind::help:
            return answer_on_stdout(kUsage);
        case Kind::wrong:
            break;
    }
    // Only wrong reaches here, and it ends with exit code 2.
    std::fprintf(stderr, "zurvane: %s; 'zurvane --help' lists the options\n", parsed.error.c_str());
    return 2;
}

}  // namespace zurvane
