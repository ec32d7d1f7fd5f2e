// A clipboard that offers nothing and global keys that refuse every key: the parts of a platform
// that tests of windows alone do not use.
#pragma once

#include "ui/window/global_keys.h"
#include "ui/window/system_clipboard.h"

namespace zurvane::testing {

class NullClipboard final : public SystemClipboard {
public:
    bool has_text() override { return false; }
    std::optional<Text> read_text() override { return std::nullopt; }
    bool write_text(std::string_view) override { return false; }
};

class NullGlobalKeys final : public GlobalKeys {
public:
    bool grab(WindowId, int, int, Modifiers) override { return false; }
    bool release(WindowId, int) override { return false; }
    void set_press_handler(GlobalKeyPress) override {}
};

}  // namespace zurvane::testing
