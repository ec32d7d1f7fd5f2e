// Whether the smart line joiner may copy a line as it is where it handles the spaces inside
// lines, and where those spaces are: sixteen bytes at a time where the processor has SSE2, a
// byte at a time elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zurvane::line_spaces {

// The line (trimmed: no space at either end) has no space in it at all (no 20, and no two A1
// side by side, which an ideographic space may be), or it is ASCII 20-7F with no two spaces
// side by side. Either way its spaces stay as they are.
bool stay_as_they_are(std::string_view line);

// The longest line that space_mask maps: one bit a byte.
constexpr std::size_t kMappedLine = 64;

// Where the spaces of a line of at most 64 bytes are, bit i for byte i: each 20, and both bytes
// of each A1 A1 that is a character. Only for a line whose characters the bytes alone tell:
// each is one byte 00-7F or two bytes 80-FF (every run of bytes 80-FF is of even length); and
// only where the line starts and ends in no space. Nothing otherwise. Reads 64 bytes at line,
// which the caller makes sure are there.
std::optional<std::uint64_t> space_mask(const char* line, std::size_t size);

}  // namespace zurvane::line_spaces
