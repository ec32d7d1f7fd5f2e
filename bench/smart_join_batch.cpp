// Joins many passages in one run, for scoring the line joiners on a corpus: reads UTF-8 passages
// separated by NUL bytes from standard input and writes, for each, the plain join, the smart
// join and the smart join of that result, each followed by a NUL byte. Every text goes through
// the same UTF-8 bridge as zurvane-text. Spaces inside lines are kept (remove_spaces false):
// only the line ends are judged.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/encoding/encoding.h"
#include "text/line_joining.h"

namespace {

void put(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\0', stdout);
}

}  // namespace

int main() {
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    std::string_view rest = input;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        const std::string_view passage = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        const zurvane::Text text = zurvane::text_from_utf8(passage);
        const zurvane::Text smart = zurvane::join_lines_smart(text, false);
        put(zurvane::text_to_utf8(zurvane::join_lines(text, false)));
        put(zurvane::text_to_utf8(smart));
        put(zurvane::text_to_utf8(zurvane::join_lines_smart(smart, false)));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
