// Writes join_lines_smart's output, spaces removed and kept, for a fixed list of inputs, so that
// bench/same_output.sh can compare two builds of the joiner byte for byte. It uses only
// join_lines_smart and Text, which every version of the text core has, and is compiled by that
// script against each build.
//
//   smart_join_outputs INPUTS RANDOM_COUNT
//       For each input: "<label>\n", then "<length>\n<bytes>" for the input, for the output
//       with spaces removed and for the output with spaces kept.
//   smart_join_outputs INPUTS RANDOM_COUNT --save DIR SUFFIX LABEL...
//       For each input named: DIR/<name>.source.txt (the input) and
//       DIR/<name>.removing-spaces.SUFFIX.txt and DIR/<name>.keeping-spaces.SUFFIX.txt (its
//       outputs), <name> being the label with "/" made "_". All of them GB18030 bytes.
//
// INPUTS holds the named inputs (corpus passages, real passages) as "<label>\n<length>\n<bytes>"
// records; after them come RANDOM_COUNT texts of the tests' random text maker, in four kinds of
// equal share, labelled "random-<kind>/<number>".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "random_texts.h"
#include "text/line_joining.h"
#include "text/text.h"

namespace {

// Words and line shapes of copied documents, so that the passage-wide rules (line widths,
// sentence ends, items, headings, page furniture, the passage's own words, URLs) have
// something to decide.
constexpr const char* kProsePieces[] = {
    "the ",
    "package ",
    "maintainer ",
    "Debian ",
    "build",
    "infor-\r\nmation ",
    "non-\r\nlinear ",
    "pack-",
    "age",
    "don't ",
    "e.g. ",
    "end of a sentence. ",
    "a line that runs on for a while, ",
    "\r\n",
    "\r\n",
    "\r\n",
    ".\r\n",
    ":\r\n",
    "\r\n\r\n",
    "\r\n  ",
    "\r\n1. ",
    "\r\n2.3. ",
    "\r\n(a) ",
    "\r\n\x81\x36\xA6\x31 ",       // • (U+2022)
    "\r\n\xA1\xA4 ",               // ·
    "\r\n\xA2\xD9",                // ①
    "\r\n12\r\n",                  // a page number
    "\r\nCHAPTER 7. TIPS 85\r\n",  // a running head with its page number
    "\r\nDebian Reference 184 / 233\r\n",
    "\r\n\xB5\xDA\xD2\xBB\xD5\xC2 ",  // 第一章
    "http://www.debian.org/doc/",
    "/usr/share/doc/",
    "\xD6\xD0\xCE\xC4",                  // 中文
    "\xB5\xC4",                          // 的
    "\xCA\xC7",                          // 是
    "\xA3\xAC",                          // ，
    "\xA1\xA3",                          // 。
    "\xA1\xA2",                          // 、
    "\xA3\xBA",                          // ：
    "\xA3\xA8",                          // （
    "\xA3\xA9",                          // ）
    "\xA1\xB0",                          // “
    "\xA1\xB1",                          // ”
    "\xA1\xAF",                          // ’
    "\xA8\x43",                          // –
    "\xA9\x5C",                          // U+2010, a hyphen
    "\x81\x30\x85\x32",                  // U+00AD, a soft hyphen
    "\x84\x30\xB2\x33",                  // ﬁ
    "\x81\x39\x8B\x32",                  // ⼀, a Kangxi radical
    "\xD6\xD0\xCE\xC4 Debian \xB5\xC4",  // 中文 Debian 的
};

struct RandomKind {
    const char* name;
    std::uint32_t seed;
    std::span<const char* const> extra_pieces;
    int max_pieces;
};

// The first two as the tests make them (the line joiner's check and the smart joiner's), then
// short texts where the edges of a passage matter, and longer ones of document pieces.
const RandomKind kRandomKinds[] = {
    {"plain-120", 20240601, {}, 120},
    {"joint-120", 20250301, zurvane::testing::kJointPieces, 120},
    {"joint-12", 29, zurvane::testing::kJointPieces, 12},
    {"prose-200", 2029, kProsePieces, 200},
};

std::optional<std::string> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

// Calls each(label, text) for every input in order: the records of inputs, then the random texts.
bool for_each_input(std::string_view inputs, long random_count,
                    const std::function<void(const std::string&, std::string_view)>& each) {
    while (!inputs.empty()) {
        const std::size_t label_end = inputs.find('\n');
        const std::size_t length_end =
            label_end == std::string_view::npos ? label_end : inputs.find('\n', label_end + 1);
        if (length_end == std::string_view::npos) return false;
        const std::string label{inputs.substr(0, label_end)};
        const std::string length_text{inputs.substr(label_end + 1, length_end - label_end - 1)};
        char* parsed_end = nullptr;
        const unsigned long long length = std::strtoull(length_text.c_str(), &parsed_end, 10);
        if (length_text.empty() || *parsed_end != '\0' || length > inputs.size() - length_end - 1)
            return false;
        each(label, inputs.substr(length_end + 1, length));
        inputs.remove_prefix(length_end + 1 + length);
    }
    const long kinds = std::size(kRandomKinds);
    for (long k = 0; k < kinds; ++k) {
        const RandomKind& kind = kRandomKinds[k];
        zurvane::testing::RandomTexts texts(kind.seed, kind.extra_pieces);
        const long count = random_count / kinds + (k < random_count % kinds ? 1 : 0);
        for (long i = 0; i < count; ++i) {
            each("random-" + std::string(kind.name) + "/" + std::to_string(i),
                 texts.next(kind.max_pieces));
        }
    }
    return true;
}

void put_record(std::string_view bytes) {
    std::printf("%zu\n", bytes.size());
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

bool write_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string file_name(std::string label) {
    for (char& c : label) {
        if (c == '/') c = '_';
    }
    return label;
}

int usage() {
    std::cerr << "usage: smart_join_outputs INPUTS RANDOM_COUNT [--save DIR SUFFIX LABEL...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::optional<std::string> inputs = read_file(argv[1]);
    if (!inputs) {
        std::cerr << "smart_join_outputs: cannot read " << argv[1] << "\n";
        return 2;
    }
    char* count_end = nullptr;
    const long random_count = std::strtol(argv[2], &count_end, 10);
    if (*count_end != '\0' || random_count < 0) return usage();

    bool read_whole = true;
    if (argc == 3) {
        read_whole = for_each_input(*inputs, random_count,
                                    [](const std::string& label, std::string_view text) {
                                        std::printf("%s\n", label.c_str());
                                        put_record(text);
                                        put_record(zurvane::join_lines_smart(text, true));
                                        put_record(zurvane::join_lines_smart(text, false));
                                    });
    } else {
        if (argc < 6 || std::string_view(argv[3]) != "--save") return usage();
        const std::string dir = argv[4];
        const std::string suffix = argv[5];
        const std::set<std::string> wanted(argv + 6, argv + argc);
        bool written = true;
        read_whole = for_each_input(
            *inputs, random_count, [&](const std::string& label, std::string_view text) {
                if (!wanted.contains(label)) return;
                const std::string stem = dir + "/" + file_name(label);
                written = write_file(stem + ".source.txt", text) && written;
                written = write_file(stem + ".removing-spaces." + suffix + ".txt",
                                     zurvane::join_lines_smart(text, true)) &&
                          written;
                written = write_file(stem + ".keeping-spaces." + suffix + ".txt",
                                     zurvane::join_lines_smart(text, false)) &&
                          written;
            });
        if (!written) {
            std::cerr << "smart_join_outputs: cannot write into " << dir << "\n";
            return 1;
        }
    }
    if (!read_whole) {
        std::cerr << "smart_join_outputs: " << argv[1] << " is cut short or malformed\n";
        return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
