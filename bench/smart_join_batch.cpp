// Joins many passages in one run, for scoring the line joiners on a corpus: reads UTF-8 passages
// separated by NUL bytes from standard input and writes, for each, the plain join, the smart
// join and the smart join of that result, each followed by a NUL byte. Every text goes through
// the same UTF-8 bridge as zurvane-text. Spaces inside lines are kept (remove_spaces false):
// only the line ends are judged.
//
// With --rules, a fourth text follows for each passage: the rules that decided its line ends,
// from the smart join's trace, one line each, fields separated by tabs. Lines are counted from 0
// in the text the joiner read: the passage's own lines, unless a line end cut a four-byte
// character in two (which UTF-8 input never does).
//   end LINE NEXT RULE RUNS_ON   a line end: the line, the next line written, the rule that
//                                decided, and the rule that said the paragraph runs on or "-"
//   dropped LINE RULE            a line dropped as page furniture, and the rule that dropped it
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/encoding/encoding.h"
#include "text/line_joining.h"
#include "text/smart_join/explanation.h"
#include "text/smart_join/trace.h"

namespace {

using namespace zurvane;

void put(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\0', stdout);
}

std::string rules_of(std::string_view source, const smart_join::Trace& trace) {
    const std::string_view text = trace.text_read.empty() ? source : trace.text_read;
    const std::vector<std::size_t> starts = smart_join::line_starts(text);
    const auto line = [&](std::size_t pos) {
        return std::to_string(smart_join::line_index(starts, pos));
    };
    std::string out;
    for (const smart_join::LineEnd& end : trace.line_ends) {
        const std::string_view runs_on = end.runs_on_rule == smart_join::Rule::kNone
                                             ? "-"
                                             : smart_join::info(end.runs_on_rule).name;
        out += "end\t" + line(end.line_end == 0 ? 0 : end.line_end - 1) + "\t" +
               line(end.next_begin) + "\t" + std::string(smart_join::info(end.rule).name) + "\t" +
               std::string(runs_on) + "\n";
    }
    for (const smart_join::DroppedLine& dropped : trace.dropped_lines) {
        out += "dropped\t" + line(dropped.begin) + "\t" +
               std::string(smart_join::info(dropped.rule).name) + "\n";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const bool with_rules = argc == 2 && std::string_view(argv[1]) == "--rules";
    if (argc > 1 && !with_rules) {
        std::fputs("usage: smart_join_batch [--rules] < passages\n", stderr);
        return 2;
    }
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    std::string_view rest = input;
    for (std::size_t passage_number = 0; !rest.empty(); ++passage_number) {
        const std::size_t end = rest.find('\0');
        const std::string_view passage = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        const Text text = text_from_utf8(passage);
        const Text smart = join_lines_smart(text, false);
        put(text_to_utf8(join_lines(text, false)));
        put(text_to_utf8(smart));
        put(text_to_utf8(join_lines_smart(smart, false)));
        if (!with_rules) continue;

        smart_join::Trace trace;
        if (smart_join::join_lines_smart_traced(text, false, trace) != smart) {
            std::fprintf(stderr, "smart_join_batch: the traced join of passage %zu differs\n",
                         passage_number);
            return 1;
        }
        put(rules_of(text, trace));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
