// The compositor's clipboard through wlr data control, on a Wayland connection of the tool's own:
// it reads and writes the selection while another program has the keyboard focus, which a
// Wayland client without focus may not do through the core protocol. Offered by KWin, sway and
// Hyprland; not by GNOME's Mutter.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/window/system_clipboard.h"

namespace zurvane {

struct DataControlLimits {
    // How long the compositor may take to answer, and another program to send (or take) the next
    // piece of clipboard data.
    std::chrono::milliseconds patience{1500};
    // How long one read may take in all, whatever the other program does (it may trickle its data
    // without end): long enough for the largest text sent at the pace of a pipe, short enough for
    // a person waiting for the box.
    std::chrono::milliseconds whole_read{5000};
    // Clipboard data beyond this size reads as unreadable rather than filling the memory.
    std::size_t largest_text = std::size_t{256} << 20;
};

class DataControlClipboard final : public SystemClipboard {
public:
    // The clipboard of the compositor that WAYLAND_DISPLAY names; null when there is none or it
    // offers no data control. Needs a Qt event loop to serve the text it puts on the clipboard.
    static std::unique_ptr<DataControlClipboard> connect(DataControlLimits limits = {});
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
