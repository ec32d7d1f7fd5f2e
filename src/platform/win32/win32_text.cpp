/*
 * Converts between the program's GB18030-encoded Text and the UTF-16 wide strings Windows uses.
 * Decoding passes ASCII bytes through and splits code points above U+FFFF into surrogate pairs.
 * Encoding joins surrogate pairs, replaces lone surrogates, and writes each line end as CR LF.
 */
#include "platform/win32/win32_text.h"

#include "platform/encoding/line_ends.h"
#include "text/gb18030_conversion.h"

namespace zurvane::win32 {

namespace {

static_assert(sizeof(wchar_t) == 2, "Windows' wide characters are UTF-16 code units");

bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::wstring wide_from_text(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            wide += static_cast<wchar_t>(byte);
            ++i;
            continue;
        }
        const gb18030::Decoded character = gb18030::decode_at(text, i);
        i += character.length;
        const char32_t c = character.code_point;
        if (c <= 0xFFFF) {
            wide += static_cast<wchar_t>(c);
        } else {
            // For U+1F600 the offset is 0xF600, giving 0xD800 + 0x3D = 0xD83D, then 0xDC00 + 0x200
            // = 0xDE00.
            wide += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return wide;
}

Text text_from_wide(std::wstring_view wide) {
    Text text;
    text.reserve(wide.size() + wide.size() / 2 + 16);  // Chinese takes two bytes, ASCII one
    for (std::size_t i = 0; i < wide.size();) {
        // Going through char16_t keeps the unit an unsigned 16-bit value for the surrogate range
        // checks.
        char32_t c = static_cast<char16_t>(wide[i++]);
        if (is_high_surrogate(c) && i < wide.size() && is_low_surrogate(wide[i])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(wide[i++]) - 0xDC00);
        } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
            // A surrogate without its partner has no code point of its own.
            c = gb18030::kReplacementCharacter;
        }
        if (!ends_line(c)) {
            gb18030::append_character(c, text);
            continue;
        }
        // A CR directly followed by LF is one line end, so it yields a single CR LF rather than
        // two.
        if (c == U'\r' && i < wide.size() && wide[i] == L'\n') ++i;
        text += "\r\n";
    }
    return text;
}

}  // namespace zurvane::win32
