// The X11 CLIPBOARD selection. Qt writes and serves our own text (and hands it to a clipboard
// manager at exit); other owners are read with a time limit on a connection of our own, so that
// one that does not answer reads as unreadable. Construct it once Qt runs on xcb.
#pragma once

#include "platform/qt/qt_clipboard.h"
#include "platform/x11/x11_selection_reader.h"
#include "ui/window/system_clipboard.h"

namespace zurvane {

class X11Clipboard final : public SystemClipboard {
public:
    bool has_text() override;
    std::optional<Text> read_text() override;
    bool write_text(std::string_view text) override;

private:
    // True when the selection is ours (Qt's).
    bool served_by_qt();

    QtClipboard qt_;
    X11SelectionReader reader_;
};

}  // namespace zurvane
