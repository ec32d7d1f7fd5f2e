// The compositor's clipboard through data control while its connection is up, and another
// clipboard (the one XWayland bridges, or Qt's) while it is down, so that the tool keeps a
// clipboard when the compositor drops the connection.
#pragma once

#include <memory>

#include "platform/wayland/data_control_clipboard.h"

namespace zurvane {

class FallbackClipboard final : public SystemClipboard {
public:
    FallbackClipboard(std::unique_ptr<DataControlClipboard> preferred,
                      std::unique_ptr<SystemClipboard> fallback)
        : preferred_(std::move(preferred)), fallback_(std::move(fallback)) {}

    bool has_text() override { return serving().has_text(); }
    std::optional<Text> read_text() override { return serving().read_text(); }
    bool write_text(std::string_view text) override { return serving().write_text(text); }

private:
    SystemClipboard& serving() {
        if (preferred_->available()) return *preferred_;
        return *fallback_;
    }

    std::unique_ptr<DataControlClipboard> preferred_;
    std::unique_ptr<SystemClipboard> fallback_;
};

}  // namespace zurvane
