// The system clipboard as Unicode text (CF_UNICODETEXT). Windows offers it also for text that
// another program stored as CF_TEXT or CF_OEMTEXT, and synthesises CF_TEXT from it for programs
// that ask for that.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"
#include "ui/window/system_clipboard.h"

namespace zurvane::win32 {

// The clipboard's Unicode text up to its first NUL, opened for owner; nullopt when it holds no
// text (any more), stays held open by another program or its owner does not hand the text over.
std::optional<std::wstring> read_clipboard_wide_text(HWND owner);
// Replaces every format with the text, owner owning the clipboard afterwards. The memory block
// is ready before the clipboard is emptied, so a failure leaves the old contents in place.
bool write_clipboard_wide_text(HWND owner, const std::wstring& text);

class Win32Clipboard final : public SystemClipboard {
public:
    explicit Win32Clipboard(HINSTANCE instance);
    ~Win32Clipboard() override;
    Win32Clipboard(const Win32Clipboard&) = delete;
    Win32Clipboard& operator=(const Win32Clipboard&) = delete;

    bool has_text() override;
    // As read_clipboard_wide_text and write_clipboard_wide_text.
    std::optional<Text> read_text() override;
    bool write_text(std::string_view text) override;

private:
    // The clipboard's owner while the tool writes it: a hidden message-only window.
    HWND owner_ = nullptr;
};

}  // namespace zurvane::win32
