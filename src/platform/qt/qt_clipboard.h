// The desktop's clipboard through Qt's QClipboard alone, for desktops without a better source.
// Qt cannot tell an owner that does not answer from an empty clipboard: a read gives the empty
// text then.
#pragma once

#include "ui/window/system_clipboard.h"

namespace zurvane {

class QtClipboard final : public SystemClipboard {
public:
    bool has_text() override;
    std::optional<Text> read_text() override;
    bool write_text(std::string_view text) override;
};

}  // namespace zurvane
