// Line-end mapping between the platform's text (lines end in LF) and Text (lines end in CR LF).
//
// The mappings work on UTF-8, where a byte 0x0D or 0x0A is always the character CR or LF, so no
// character boundary has to be worked out. The desktop tool and zurvane-text both come through
// here, so a text gives the same lines in both: whatever ends a line in the platform's text (LF,
// CR LF, a lone CR as old Mac programs write, U+2028 LINE SEPARATOR and U+2029 PARAGRAPH
// SEPARATOR as word processors put them on the clipboard) ends a line in Text, as the edit boxes
// show it.
#pragma once

#include <string>
#include <string_view>

namespace zurvane {

// The characters that end a line (a CR and the LF after it end it together), for text that is
// read a character at a time (Windows' UTF-16).
constexpr bool ends_line(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

// Every line end becomes CR LF: LF, CR LF, a lone CR, U+2028 and U+2029.
std::string crlf_from_line_ends(std::string_view utf8);
// Every CR LF becomes LF; a lone CR and a lone LF stay as they are.
std::string lf_from_crlf(std::string_view utf8);
// The same, in utf8 itself.
void lf_from_crlf_in_place(std::string& utf8);

}  // namespace zurvane
