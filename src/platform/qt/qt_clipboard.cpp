#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/qt_text.h"

namespace zurvane {

bool QtClipboard::has_text() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

std::optional<Text> QtClipboard::read_text() {
    // Checked again: the clipboard may have changed since has_text, and text() of a picture is
    // an empty string, which is no text.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return from_qstring(data->text());
}

bool QtClipboard::write_text(std::string_view text) {
    // setText builds the new data before it takes the clipboard, so a failure leaves the old
    // contents. Where the platform does not say whether we own the clipboard, read it back.
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString value = to_qstring(text);
    clipboard->setText(value);
    return clipboard->ownsClipboard() || clipboard->text() == value;
}

}  // namespace zurvane
