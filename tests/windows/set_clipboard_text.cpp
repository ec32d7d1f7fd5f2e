// Puts its standard input (UTF-8) on the clipboard as text, as a Windows program copying it would:
// UTF-16 with CR LF line ends. The end-to-end test copies through it rather than through an X
// program: Wine gives an X clipboard owner half a second to hand over its text, which a loaded
// machine does not always manage, and the tool then finds no text.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    _setmode(_fileno(stdin), _O_BINARY);
    std::string utf8;
    for (int c; (c = std::getchar()) != EOF;) {
        if (c == '\n' && (utf8.empty() || utf8.back() != '\r')) utf8 += '\r';
        utf8 += static_cast<char>(c);
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (static_cast<SIZE_T>(length) + 1) * sizeof(wchar_t));
    if (memory == nullptr) return 1;
    auto* text = static_cast<wchar_t*>(GlobalLock(memory));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text, length);
    text[length] = L'\0';
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        std::fputs("set_clipboard_text: the clipboard cannot be opened\n", stderr);
        return 1;
    }
    EmptyClipboard();
    const bool stored = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    return stored ? 0 : 1;
}
