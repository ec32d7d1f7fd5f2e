/*
 * Turns the tool's argument list into one of four answers: run a command, show the help, show the
 * version, or reject with a one-line error. A first pass looks only for help and version, so they
 * win over any mistake elsewhere on the line. A second pass collects the options and the single
 * command word, then checks that the options fit the command. Because those checks come after the
 * loop, the order of options and command does not matter.
 */
#include "command_line.h"

#include <optional>

namespace zurvane {

// Printed unchanged for -h and --help. It names the same commands and options that parse_arguments
// accepts.
const std::string_view kUsage =
    "Usage: zurvane-text join [--smart [--explain[=FILE]]] [--keep-spaces] [--raw]\n"
    "       zurvane-text chinese [--raw]\n"
    "       zurvane-text english [--raw]\n"
    "\n"
    "Reads standard input to its end, converts it and writes the result to standard output.\n"
    "\n"
    "Commands:\n"
    "  join      join hard-wrapped lines into one run of text: each line is trimmed at both\n"
    "            ends, empty lines are dropped and nothing is put between the lines; every\n"
    "            space (U+0020 and the ideographic space U+3000) is removed as well\n"
    "  chinese   ASCII punctuation and spaces to full-width Chinese forms (\".\" to \"。\");\n"
    "            digits and Latin letters stay half-width\n"
    "  english   full-width forms, \"。\", U+3000, ～, ☆ and ★ back to ASCII\n"
    "\n"
    "Options:\n"
    "  --smart        join only: join text copied out of PDFs the way its author wrote it.\n"
    "                 Paragraphs come out with an empty line between them (empty and indented\n"
    "                 lines start one, and so does a short line that ends a sentence); list\n"
    "                 items and numbered headings get lines of their own; \"infor-\" and\n"
    "                 \"mation\" give \"information\" while \"non-linear\" keeps its hyphen; page\n"
    "                 numbers and running heads between the lines go; cut URLs are joined;\n"
    "                 nothing goes between Chinese characters, one space between English\n"
    "                 words. Without --keep-spaces, a run of spaces inside a line goes, or\n"
    "                 becomes one space, by the same rules\n"
    "  --explain[=FILE]\n"
    "                 join --smart only: write the joined text as usual, and say on standard\n"
    "                 error (or in FILE) what was decided at each line end and why: one line\n"
    "                 per line end and per dropped line, with the line numbers, the end of the\n"
    "                 line and the start of the next, what was put there (paragraph break,\n"
    "                 space, nothing, hyphen dropped, line dropped...), the name of the rule\n"
    "                 that decided and what it says. Fields are separated by tabs; the lines\n"
    "                 that start with # name them. Send it with a report of a wrong join\n"
    "  --keep-spaces  join only: keep the spaces inside the lines as they are\n"
    "  --raw          the streams are GBK (code page 936) bytes, lines ending in CR LF, passed\n"
    "                 to the conversion as they are; without it they are UTF-8, lines ending in\n"
    "                 LF (CR LF is read too); characters that GBK lacks, such as emoji, pass\n"
    "                 through as four-byte GB18030 sequences. The explanation is GBK too\n"
    "  --version      print the version and exit\n"
    "  -h, --help     show this help and exit\n"
    "\n"
    "The output is exactly the converted text: join adds no final line end.\n"
    "Exit status: 0 on success, 1 when reading, converting or writing fails, 2 for a wrong\n"
    "argument.\n";

namespace {

// The match is exact and case-sensitive: "Join" or "join " gives nullopt, which the caller reports
// as an unknown command.
std::optional<Operation> operation_named(std::string_view name) {
    if (name == "join") return Operation::join;
    if (name == "chinese") return Operation::chinese;
    if (name == "english") return Operation::english;
    return std::nullopt;
}

// Only kind is set; command and error keep their defaults, since help and version need neither.
ParsedArguments answer(ParsedArguments::Kind kind) {
    ParsedArguments parsed;
    parsed.kind = kind;
    return parsed;
}

// Leaves kind at its default, wrong, so setting the message is enough to make a rejection.
ParsedArguments wrong(std::string error) {
    ParsedArguments parsed;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

ParsedArguments parse_arguments(std::span<const std::string_view> arguments) {
    for (std::string_view argument : arguments) {
        // Checked before any other argument, so that "zurvane-text --bogus --help" still shows the
        // help rather than an error.
        if (argument == "-h" || argument == "--help") return answer(ParsedArguments::Kind::help);
        if (argument == "--version") return answer(ParsedArguments::Kind::version);
    }
    std::optional<Operation> operation;
    FilterCommand command;
    for (std::string_view argument : arguments) {
        if (argument == "--raw") {
            command.raw = true;
        } else if (argument == "--keep-spaces") {
            command.keep_spaces = true;
        } else if (argument == "--smart") {
            command.smart = true;
        } else if (argument == "--explain") {
            command.explain = true;
        } else if (argument.starts_with("--explain=")) {
            command.explain = true;
            // Takes everything after the equals sign: "--explain=out.txt" gives explain_path
            // "out.txt".
            command.explain_path = argument.substr(std::string_view("--explain=").size());
            // An empty path would mean standard error, so a bare "--explain=" is rejected rather
            // than quietly taken that way.
            if (command.explain_path.empty()) return wrong("--explain= needs a file name");
        } else if (argument.starts_with("-")) {
            return wrong("unknown option '" + std::string(argument) + "'");
        } else if (operation) {
            return wrong("unexpected argument '" + std::string(argument) + "'");
        } else if (!(operation = operation_named(argument))) {
            return wrong("unknown command '" + std::string(argument) + "'");
        }
    }
    if (!operation) return wrong("missing command: join, chinese or english");
    // "--keep-spaces chinese" fails here, after the whole line has been read, whatever the order
    // of the words.
    if (command.keep_spaces && *operation != Operation::join) {
        return wrong("--keep-spaces goes with join only");
    }
    if (command.smart && *operation != Operation::join) {
        return wrong("--smart goes with join only");
    }
    // --explain needs --smart, and --smart already needs join, so --explain ends up allowed with
    // join only.
    if (command.explain && !command.smart) return wrong("--explain goes with join --smart only");
    command.operation = *operation;
    ParsedArguments parsed;
    parsed.kind = ParsedArguments::Kind::run;
    parsed.command = command;
    return parsed;
}

}  // namespace zurvane
