/*
 * Converts COMPOUND_TEXT bytes to UTF-8 by wrapping them in an XTextProperty and handing it to
 * Xlib on Qt's display, then joining the strings Xlib returns.
 */
#include "platform/x11/x11_compound_text.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/x11_display.h"

namespace zurvane {

std::optional<std::string> compound_text_to_utf8(std::string_view compound_text) {
    // Empty input yields an empty string without needing a display.
    if (compound_text.empty()) return std::string();
    Display* display = qt_xlib_display();
    if (display == nullptr) return std::nullopt;
    // Xlib only reads the value.
    XTextProperty property{};
    property.value = reinterpret_cast<unsigned char*>(const_cast<char*>(compound_text.data()));
    property.encoding = XInternAtom(display, "COMPOUND_TEXT", False);
    property.format = 8;
    property.nitems = compound_text.size();
    char** list = nullptr;
    int count = 0;
    // Success, or the number of characters replaced; below zero nothing was converted.
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) < 0) return std::nullopt;
    std::string utf8;
    for (int i = 0; i < count; ++i) {
        if (i > 0) utf8 += '\0';
        utf8 += list[i];
    }
    // The list is freed only after its strings have been copied into utf8.
    if (list != nullptr) XFreeStringList(list);
    return utf8;
}

}  // namespace zurvane
