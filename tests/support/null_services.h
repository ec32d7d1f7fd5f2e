// A clipboard that offers nothing: with NoGlobalKeys, the parts of a platform that tests of
// windows alone do not use.
#pragma once

#include "ui/window/system_clipboard.h"

namespace zurvane::testing {

class NullClipboard final : public SystemClipboard {
public:
    bool has_text() override { return false; }
    std::optional<Text> read_text() override { return std::nullopt; }
    bool write_text(std::string_view) override { return false; }
};

}  // namespace zurvane::testing
