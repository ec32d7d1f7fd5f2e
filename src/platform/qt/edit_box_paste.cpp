/*
 * Keeps one EditBoxPaste for the whole process and serves the edit boxes' paste from its
 * callbacks; a callback left unset falls back to Qt's clipboard, each callback checked on its own.
 */
#include "platform/qt/edit_box_paste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <utility>

#include "platform/qt/qt_text.h"

namespace zurvane {

namespace {

// A function-local static, made on first use and replaced whole by set_edit_box_paste.
EditBoxPaste& current_paste() {
    static EditBoxPaste paste;
    return paste;
}

}  // namespace

void set_edit_box_paste(EditBoxPaste paste) {
    current_paste() = std::move(paste);
}

bool clipboard_offers_text_to_paste() {
    if (current_paste().offers_text) return current_paste().offers_text();
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    return offered != nullptr && offered->hasText();
}

std::optional<QString> clipboard_text_to_paste() {
    // Qt's fallback never gives nullopt, only a possibly empty string.
    if (!current_paste().read_text) return QGuiApplication::clipboard()->text();
    std::optional<Text> text = current_paste().read_text();
    if (!text) return std::nullopt;
    return to_qstring(*text);
}

}  // namespace zurvane
