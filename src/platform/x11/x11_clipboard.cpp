#include "platform/x11/x11_clipboard.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/encoding/encoding.h"
#include "platform/qt/clipboard_read_limits.h"
#include "platform/qt/qt_text.h"
#include "platform/x11/x11_display.h"

namespace zurvane {

bool X11Clipboard::served_by_qt() {
    xcb_connection_t* connection = qt_xcb_connection();
    if (connection == nullptr) return true;
    // The X server says who owns the selection, not Qt: Qt may not yet have noticed that it took
    // the selection, or that another program took it from Qt (it would then serve its own old
    // text). Qt's windows carry the resource-id base of its connection.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const unsigned int owner = reader_.clipboard_owner();
    return owner != 0 && (owner & ~setup->resource_id_mask) == setup->resource_id_base;
}

bool X11Clipboard::has_text() {
    if (served_by_qt()) return qt_.has_text();
    return reader_.clipboard_offer() == SelectionOffer::text;
}

std::optional<Text> X11Clipboard::read_text() {
    if (served_by_qt()) return qt_.read_text();
    std::optional<std::string> utf8 = reader_.clipboard_utf8();
    if (!utf8) return std::nullopt;
    // The limit holds for the Text too, which may be four times the bytes read (invalid UTF-8).
    return text_from_utf8_within(*utf8, ClipboardReadLimits{}.largest_text);
}

bool X11Clipboard::write_text(std::string_view text) {
    // setText builds the new data before it takes the selection, so a failure leaves the old
    // owner in place. Whether Qt owns the selection afterwards is known at once: no read-back,
    // which would wait on the other owner.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(to_qstring(text));
    return clipboard->ownsClipboard();
}

}  // namespace zurvane
