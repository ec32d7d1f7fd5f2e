// Where the edit boxes take the text of a paste from (Ctrl+V, Shift+Insert, the menu's Paste).
// The tool's entry points them at the tool's own clipboard reads, which end after a time and a
// size limit whatever the other program does and keep the windows painting meanwhile: Qt's
// clipboard waits on an owner that sends without end for ever. Until then Qt's clipboard serves.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "text/text.h"

namespace zurvane {

struct EditBoxPaste {
    // Whether the clipboard offers text, for the menu's Paste entry.
    std::function<bool()> offers_text;
    // The text to paste; nullopt when there is none, and whoever read it has told the user.
    std::function<std::optional<Text>()> read_text;
};

// Both or neither set; neither gives Qt's clipboard back.
void set_edit_box_paste(EditBoxPaste paste);

bool clipboard_offers_text_to_paste();
// nullopt or an empty text: nothing to paste.
std::optional<QString> clipboard_text_to_paste();

}  // namespace zurvane
