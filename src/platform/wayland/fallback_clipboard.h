// The compositor's clipboard through data control while its connection is up, and another
// clipboard (the one XWayland bridges, or Qt's) while it is down, so that the tool keeps a
// clipboard when the compositor drops the connection.
#pragma once

#include <memory>
#include <utility>

#include "platform/wayland/data_control_clipboard.h"

namespace zurvane {

class FallbackClipboard final : public SystemClipboard {
public:
    FallbackClipboard(std::unique_ptr<DataControlClipboard> preferred,
                      std::unique_ptr<SystemClipboard> fallback)
        : preferred_(std::move(preferred)), fallback_(std::move(fallback)) {}

    bool has_text() override {
        return serve([](SystemClipboard& c) { return c.has_text(); });
    }
    std::optional<Text> read_text() override {
        return serve([](SystemClipboard& c) { return c.read_text(); });
    }
    bool write_text(std::string_view text) override {
        return serve([text](SystemClipboard& c) { return c.write_text(text); });
    }

private:
    // The call on the preferred clipboard; on the fallback if the connection is down, or drops
    // during the call (its answer then says nothing about the clipboard).
    template <typename Call>
    auto serve(Call call) -> decltype(call(std::declval<SystemClipboard&>())) {
        if (preferred_->available()) {
            auto answer = call(*preferred_);
            if (preferred_->connected()) return answer;
        }
        return call(*fallback_);
    }

    std::unique_ptr<DataControlClipboard> preferred_;
    std::unique_ptr<SystemClipboard> fallback_;
};

}  // namespace zurvane
