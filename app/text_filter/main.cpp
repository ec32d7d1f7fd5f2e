// zurvane-text: the line joiner and the punctuation conversions as a filter from standard input
// to standard output.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "platform/encoding/encoding.h"
#include "product.h"
#include "text/line_joining.h"
#include "text/punctuation.h"
#include "text/smart_join/explanation.h"
#include "text/smart_join/trace.h"
#include "whole_stream.h"

namespace zurvane {
namespace {

Text apply(const FilterCommand& command, std::string_view text) {
    switch (command.operation) {
        case Operation::join:
            if (command.smart) return join_lines_smart(text, !command.keep_spaces);
            return join_lines(text, !command.keep_spaces);
        case Operation::chinese:
            return to_chinese_punctuation(text);
        case Operation::english:
            return to_english_punctuation(text);
    }
    return Text(text);
}

struct Output {
    std::string text;
    std::string explanation;  // with --explain
};

Output join_explained(const FilterCommand& command, std::string_view text) {
    smart_join::Trace trace;
    Output output;
    output.text = smart_join::join_lines_smart_traced(text, !command.keep_spaces, trace);
    output.explanation = smart_join::explanation(text, trace);
    return output;
}

// The input is given back as soon as it has been converted, to keep the peak memory down.
Output run(const FilterCommand& command, WholeInput& input) {
    if (command.raw) {
        if (command.explain) return join_explained(command, input.bytes());
        return {apply(command, input.bytes()), {}};
    }
    Text text = text_from_utf8(input.bytes());
    input.release();
    if (command.explain) {
        Output output = join_explained(command, text);
        text = Text();
        output.text = text_to_utf8(output.text);
        output.explanation = text_to_utf8(output.explanation);
        return output;
    }
    text = apply(command, text);
    return {text_to_utf8(text), {}};
}

int fail(const std::string& what, int error) {
    std::fprintf(stderr, "zurvane-text: %s: %s\n", what.c_str(), std::strerror(error));
    return 1;
}

int run_command(const FilterCommand& command) {
    // The file for the explanation is opened first: one that cannot be written stops the run
    // before anything is read or written.
    const std::string explanation_target =
        command.explain_path.empty() ? "standard error" : "'" + command.explain_path + "'";
    std::FILE* explanation_stream = stderr;
    if (!command.explain_path.empty()) {
        explanation_stream = std::fopen(command.explain_path.c_str(), "wb");
        if (explanation_stream == nullptr) {
            return fail("cannot write the explanation to " + explanation_target, errno);
        }
    }
    WholeInput input;
    if (int error = input.load(STDIN_FILENO)) return fail("cannot read standard input", error);
    const Output output = run(command, input);
    input.release();
    if (int error = write_and_close(stdout, output.text)) {
        return fail("cannot write standard output", error);
    }
    if (command.explain) {
        // Standard error stays open for the message that a failure needs.
        const int error = explanation_stream == stderr
                              ? write_and_flush(stderr, output.explanation)
                              : write_and_close(explanation_stream, output.explanation);
        if (error != 0) {
            return fail("cannot write the explanation to " + explanation_target, error);
        }
    }
    return 0;
}

int main_with(std::span<const std::string_view> arguments) {
    const ParsedArguments parsed = parse_arguments(arguments);
    if (parsed.kind == ParsedArguments::Kind::help) {
        if (int error = write_and_close(stdout, kUsage)) {
            return fail("cannot write the help", error);
        }
        return 0;
    }
    if (parsed.kind == ParsedArguments::Kind::version) {
        const std::string line = "zurvane-text " + std::string(product::version) + "\n";
        if (int error = write_and_close(stdout, line)) {
            return fail("cannot write the version", error);
        }
        return 0;
    }
    if (parsed.kind == ParsedArguments::Kind::wrong) {
        std::fprintf(stderr, "zurvane-text: %s\nTry 'zurvane-text --help' for more information.\n",
                     parsed.error.c_str());
        return 2;
    }
    try {
        return run_command(parsed.command);
    } catch (const std::bad_alloc&) {
        std::fputs("zurvane-text: out of memory\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zurvane-text: %s\n", e.what());
    }
    return 1;
}

}  // namespace
}  // namespace zurvane

int main(int argc, char** argv) {
    // A reader that closes the pipe early (| head) is a write failure to report, not a signal
    // that ends the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return zurvane::main_with(arguments);
}
