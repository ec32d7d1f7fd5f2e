// Whether the smart line joiner may copy a line as it is where it handles the spaces inside
// lines: sixteen bytes at a time where the processor has SSE2, a byte at a time elsewhere.
#pragma once

#include <string_view>

namespace zurvane::line_spaces {

// The line (trimmed: no space at either end) has no space in it at all (no 20, and no two A1
// side by side, which an ideographic space may be), or it is ASCII 20-7F with no two spaces
// side by side. Either way its spaces stay as they are.
bool stay_as_they_are(std::string_view line);

}  // namespace zurvane::line_spaces
