/*
 * Checks DISPLAY with a throwaway xcb connection before Qt starts, and looks up Qt's own xcb
 * connection, Xlib display and root window. The last two chain on the first and give null or 0
 * whenever qt_xcb_connection does.
 */
#include "platform/x11/x11_display.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace zurvane {

bool x11_display_reachable(std::string& error) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        error = "no X display: DISPLAY is not set";
        return false;
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name, &screen);
    // xcb_connect returns a connection object even on failure, so its error state is read and it
    // is still disconnected.
    const int failure = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (failure != 0) {
        error = std::string("cannot connect to the X display \"") + name + "\"";
        return false;
    }
    return true;
}

xcb_connection_t* qt_xcb_connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

_XDisplay* qt_xlib_display() {
    if (qt_xcb_connection() == nullptr) return nullptr;
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

unsigned int qt_xcb_root_window() {
    xcb_connection_t* connection = qt_xcb_connection();
    if (connection == nullptr) return 0;
    // Qt opened DISPLAY; its screen number picks the root.
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (const char* name = std::getenv("DISPLAY")) {
        // A DISPLAY that does not parse falls back to screen 0; host is freed either way.
        if (xcb_parse_display(name, &host, &display, &screen) == 0) screen = 0;
        std::free(host);
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // For ":0.1" the loop steps once to screen 1; a screen number past the last root yields 0.
    for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : 0;
}

}  // namespace zurvane
