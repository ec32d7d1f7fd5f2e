// Checks the smart line joiner's fast path for plain lines of prose against its full decision
// on many passages: joins each with spaces kept and removed, and prints how many joints the
// fast path wrote and at how many of them the full decision puts something else, with the rules
// it names there; a line for each group of passages, then one for all. Standard input holds the
// passages, each a group's name, a tab, the passage in UTF-8 and a NUL byte.
// bench/smart_join_fast_path.sh runs it on the corpus, a group for each set and copier.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "platform/encoding/encoding.h"
#include "text/smart_join/fast_path_check.h"
#include "text/smart_join/rules.h"

namespace {

using namespace zurvane;

struct Tally {
    std::size_t plain_joints = 0;
    std::size_t disagreements = 0;
    std::map<std::string_view, std::size_t> by_rule;  // the full decision's rule
};

struct Group {
    std::size_t passages = 0;
    Tally tallies[2];  // spaces kept, spaces removed
};

void add(Group& group, const smart_join::FastPathCheck& check, bool remove_spaces) {
    Tally& tally = group.tallies[remove_spaces];
    tally.plain_joints += check.plain_joints;
    tally.disagreements += check.disagreements;
    for (const smart_join::Rule rule : check.full_rules) {
        ++tally.by_rule[smart_join::info(rule).name];
    }
}

void print(std::string_view name, const Group& group) {
    std::printf("%-40.*s %5zu passages", static_cast<int>(name.size()), name.data(),
                group.passages);
    for (bool remove_spaces : {false, true}) {
        const Tally& tally = group.tallies[remove_spaces];
        std::printf("  spaces %s: %6zu plain joints, %zu disagreements",
                    remove_spaces ? "removed" : "kept", tally.plain_joints, tally.disagreements);
        const char* separator = " (";
        for (const auto& [rule, count] : tally.by_rule) {
            std::printf("%s%zu %.*s", separator, count, static_cast<int>(rule.size()), rule.data());
            separator = ", ";
        }
        if (!tally.by_rule.empty()) std::printf(")");
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char**) {
    if (argc > 1) {
        std::fputs("usage: smart_join_fast_path < passages (each GROUP, a tab, UTF-8 text, NUL)\n",
                   stderr);
        return 2;
    }
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    std::map<std::string_view, Group> groups;
    Group all;
    std::string_view rest = input;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        std::string_view record = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const std::size_t tab = record.find('\t');
        if (tab == std::string_view::npos) {
            std::fputs("smart_join_fast_path: a passage without its group's name\n", stderr);
            return 2;
        }
        Group& group = groups[record.substr(0, tab)];
        const Text text = text_from_utf8(record.substr(tab + 1));
        ++group.passages;
        ++all.passages;
        for (bool remove_spaces : {false, true}) {
            const smart_join::FastPathCheck check =
                smart_join::check_fast_path(text, remove_spaces);
            add(group, check, remove_spaces);
            add(all, check, remove_spaces);
        }
    }
    for (const auto& [name, group] : groups) print(name, group);
    print("all", all);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
