// Puts its standard input on the clipboard as Unicode text, exactly as given: line ends as they
// are (LF alone, CR alone, CR LF), as other Windows programs put them there. The input is UTF-8,
// where the three-byte form of a surrogate (ED A0 80 - ED BF BF) stands for that code unit alone,
// so that a test can copy an unpaired surrogate. The end-to-end test copies through it rather
// than through an X program: Wine gives an X clipboard owner half a second to hand over its
// text, which a loaded machine does not always manage, and the tool then finds no text.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The UTF-16 of utf8, or nothing where it is not UTF-8 of that kind.
std::optional<std::wstring> utf16_of(const std::string& utf8) {
    std::wstring wide;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || i + length > utf8.size()) return std::nullopt;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = c << 6 | (next & 0x3F);
        }
        i += length;
        if (c < 0x10000) {
            wide += static_cast<wchar_t>(c);
        } else {
            wide += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return wide;
}

}  // namespace

int main() {
    _setmode(_fileno(stdin), _O_BINARY);
    std::string utf8;
    for (int c; (c = std::getchar()) != EOF;) utf8 += static_cast<char>(c);
    const std::optional<std::wstring> text = utf16_of(utf8);
    if (!text) {
        std::fputs("set_clipboard_text: the input is not UTF-8\n", stderr);
        return 1;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text->size() + 1) * sizeof(wchar_t));
    if (memory == nullptr) return 1;
    auto* data = static_cast<wchar_t*>(GlobalLock(memory));
    text->copy(data, text->size());
    data[text->size()] = L'\0';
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
