// Characters that the smart line joiner makes whole before it reads a passage's lines:
// ligatures and Kangxi radicals that PDFs put for ordinary characters, and four-byte characters
// cut in two by a line end.
#pragma once

#include <string>
#include <string_view>

namespace zurvane::smart_join {

// The source with ligatures (U+FB00-FB06) and Kangxi radicals (U+2F00-2FD5) made ordinary, or
// empty where it has none. Both are four-byte sequences that start 84 30 or 81 39: text
// without those byte pairs (nearly all text: no GBK character has a second byte 30 or 39,
// see holds_mangled_pairs) need not be walked at all.
std::string ordinary_characters(std::string_view s);

// The source without the line ends (and the spaces around them) that cut four-byte sequences.
std::string stitched_sequences(std::string_view s);

}  // namespace zurvane::smart_join
