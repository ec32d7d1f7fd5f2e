// The compositor's clipboard through wlr data control, on a Wayland connection of the tool's own:
// it reads and writes the selection while another program has the keyboard focus, which a
// Wayland client without focus may not do through the core protocol. Offered by KWin, sway and
// Hyprland; not by GNOME's Mutter.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/qt/clipboard_read_limits.h"
#include "ui/window/system_clipboard.h"

namespace zurvane {

class DataControlClipboard final : public SystemClipboard {
public:
    // The clipboard of the compositor that WAYLAND_DISPLAY names; null when there is none or it
    // offers no data control. Needs a Qt event loop to serve the text it puts on the clipboard.
    static std::unique_ptr<DataControlClipboard> connect(ClipboardReadLimits limits = {});
    ~DataControlClipboard() override;

    bool has_text() override;
    std::optional<Text> read_text() override;
    bool write_text(std::string_view text) override;

    struct State;

private:
    explicit DataControlClipboard(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace zurvane
