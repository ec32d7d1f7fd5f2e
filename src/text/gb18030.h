// GB18030's four-byte sequences, which the encoding bridge makes for the characters that GBK
// lacks (emoji, Korean, the rarer Chinese characters). Texts read them as two two-byte
// characters; the smart line joiner reads each as one character and needs to know which.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zurvane::gb18030 {

// Whether the bytes at pos (a character boundary) are 81-FE, 30-39, 81-FE, 30-39. No two-byte
// GBK character has a second byte 30-39, so reading from the start finds them without doubt.
bool is_four_byte_at(std::string_view text, std::size_t pos);

// The Unicode code point of a four-byte sequence, worked out as GB18030 assigns them (in code
// point order to every character outside its two-byte part); nothing for a sequence that stands
// for no character.
std::optional<char32_t> code_point(std::string_view four_bytes);

}  // namespace zurvane::gb18030
