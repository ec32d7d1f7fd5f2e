// The compositor's clipboard through wlr data control, on a Wayland connection of the tool's own:
// it reads and writes the selection while another program has the keyboard focus, which a
// Wayland client without focus may not do through the core protocol. Offered by KWin, sway and
// Hyprland; not by GNOME's Mutter.
#pragma once

#include <QObject>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/qt/clipboard_read_limits.h"
#include "ui/window/system_clipboard.h"

namespace zurvane {

// When a connection the compositor dropped is made again. A compositor drops a client that cannot
// take its events as fast as it sends them (sway does, for an owner whose list of MIME types runs
// to hundreds of kilobytes), and does it again at once while that owner holds the clipboard.
struct ReconnectPause {
    // After a connection that served at least this long, the next is made at once.
    std::chrono::milliseconds served_long{10000};
    // Otherwise the pause before the next try: the first, doubled after each quick failure up to
    // the longest.
    std::chrono::milliseconds first{1000};
    std::chrono::milliseconds longest{60000};
};

class DataControlClipboard final : public SystemClipboard {
public:
    // The clipboard of the compositor that WAYLAND_DISPLAY names; null when there is none or it
    // offers no data control. Needs a Qt event loop to serve the text it puts on the clipboard.
    static std::unique_ptr<DataControlClipboard> connect(ClipboardReadLimits limits = {},
                                                         ReconnectPause pause = {});
    ~DataControlClipboard() override;

    // False while the connection is down. A dropped connection is made again here, once per
    // failure and as ReconnectPause allows; the calls below use it only while this is true.
    bool available();
    // True while the connection is up; makes no new one.
    bool connected() const;

    bool has_text() override;
    std::optional<Text> read_text() override;
    bool write_text(std::string_view text) override;

    struct State;

private:
    using Clock = std::chrono::steady_clock;
    DataControlClipboard(ClipboardReadLimits limits, ReconnectPause pause);
    void schedule_next_try(Clock::time_point now);

    ClipboardReadLimits limits_;
    ReconnectPause pause_;
    // Parent of the pastes of our text being written; they outlive a dropped connection, since
    // the readers hold their pipes already.
    QObject transfers_;
    std::shared_ptr<State> state_;  // null while disconnected
    Clock::time_point connected_at_;
    Clock::time_point next_try_;
    int quick_failures_ = 0;
};

}  // namespace zurvane
