// The X11 CLIPBOARD selection. Qt writes and serves our own text (and hands it to a clipboard
// manager at exit); other owners are read within a time and a size limit on a connection of our
// own, so that one that does not answer, refuses or sends too much reads as unreadable. While a
// read waits, the tool's windows go on painting. Construct it once Qt runs on xcb.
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
