// COMPOUND_TEXT, the X text encoding of older programs (ISO 2022 with the X charsets), converted
// by Xlib on Qt's display.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zurvane {

// The text as UTF-8 (its parts, should it hold several, joined by 0x00); nullopt when Qt has no
// Xlib display or Xlib cannot convert it. Characters Xlib cannot map are replaced.
std::optional<std::string> compound_text_to_utf8(std::string_view compound_text);

}  // namespace zurvane
