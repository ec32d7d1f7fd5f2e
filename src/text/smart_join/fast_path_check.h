// A check for the tests: the smart line joiner's fast path for plain lines of prose must put
// exactly what the full decision puts there. The joiner can count, for each plain joint it
// writes, whether the full decision would have put the same.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/smart_join/rules.h"

namespace zurvane::smart_join {

struct FastPathCheck {
    std::size_t plain_joints = 0;   // joints the fast path wrote
    std::size_t disagreements = 0;  // of them, where the full decision puts something else
    // The rule the full decision named at each of those, in the order of the text: which rule
    // the fast path failed to leave to it.
    std::vector<Rule> full_rules;
};

// Joins source as join_lines_smart does and checks every plain joint on the way.
FastPathCheck check_fast_path(std::string_view source, bool remove_spaces);

}  // namespace zurvane::smart_join
