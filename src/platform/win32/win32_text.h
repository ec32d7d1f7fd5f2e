// Text and the UTF-16 that every wide Win32 call takes, converted by the text core's own GB18030
// conversion (no code page of the system's): every character keeps its Unicode value, with the
// bytes the Linux program's iconv gives it.
#pragma once

#include <string>
#include <string_view>

#include "text/text.h"

namespace zurvane::win32 {

// Bytes of text that stand for no character become U+FFFD, as text_to_utf8 says. Line ends stay
// as they are: Windows text ends its lines in CR LF, as Text does.
std::wstring wide_from_text(std::string_view text);
// Every line end (CR LF, LF, a lone CR, U+2028, U+2029) becomes CR LF, as on Linux; an unpaired
// surrogate becomes U+FFFD.
Text text_from_wide(std::wstring_view wide);

}  // namespace zurvane::win32
