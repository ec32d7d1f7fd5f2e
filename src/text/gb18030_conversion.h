// GB18030 and Unicode, without the system's help: what a Text's bytes stand for, and the bytes of
// a character. It gives exactly what the C library's converter (glibc's iconv, which the Linux
// program converts with) gives, so a text has the same bytes on every platform; the encoding
// tests check that for every sequence and every Unicode scalar value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zurvane::gb18030 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Decoded {
    char32_t code_point;
    std::size_t length;  // bytes read, 1 to 4
};

// The character at pos (a character boundary before the end). Bytes that stand for no character
// give U+FFFD: a complete two- or four-byte sequence without a character is one; a byte 0x80 or
// 0xFF, or a lead byte that starts no complete sequence, is one on its own, and the bytes after
// it are read again (so that no CR, LF or digit is swallowed).
Decoded decode_at(std::string_view text, std::size_t pos);

// Appends the bytes of code_point to text. A surrogate, a value above U+10FFFF, and the 24
// private-use code points that the converter has no bytes for (their two-byte sequences went to
// standard characters in later editions of GB18030) get the bytes of U+FFFD.
void append_character(char32_t code_point, std::string& text);

// Text to UTF-8 and well-formed UTF-8 to Text, character by character as above. Nothing else
// changes: no line end is mapped.
std::string to_utf8(std::string_view text);
std::string from_utf8(std::string_view well_formed_utf8);

}  // namespace zurvane::gb18030
