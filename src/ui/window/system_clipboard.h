// The desktop's clipboard, as plain text. Each call opens and closes whatever the platform needs;
// nothing is held between calls.
#pragma once

#include <optional>
#include <string_view>

#include "text/text.h"

namespace zurvane {

class SystemClipboard {
public:
    virtual ~SystemClipboard() = default;
    // True if the clipboard offers text (directly or by the platform's conversion).
    virtual bool has_text() = 0;
    // nullopt: the clipboard could not be read (held open, an owner that does not answer or
    // refuses to hand its text over). Only a delivered empty text is empty.
    virtual std::optional<Text> read_text() = 0;
    // Replaces every format with the text; the new contents are ready before the old go, so a
    // failure leaves them in place. True if the text was stored.
    virtual bool write_text(std::string_view text) = 0;
};

}  // namespace zurvane
