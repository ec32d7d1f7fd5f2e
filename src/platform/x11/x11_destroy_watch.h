// Notices when one of the tool's windows is destroyed by another program (xdotool windowclose,
// xkill of the window, a session tool): Qt takes no notice of that, so the window would stay
// open for the tool with nothing on the screen. Works on Qt's own X connection; construct it once
// Qt runs on xcb.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

namespace zurvane {

class X11DestroyWatch final : public QAbstractNativeEventFilter {
public:
    // destroyed gets the X window's id, from the event loop (not from inside Qt's processing of
    // X events: what it runs may close windows).
    explicit X11DestroyWatch(std::function<void(unsigned int window)> destroyed);
    ~X11DestroyWatch() override;
    X11DestroyWatch(const X11DestroyWatch&) = delete;
    X11DestroyWatch& operator=(const X11DestroyWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    std::function<void(unsigned int)> destroyed_;
    QObject context_;  // notices not yet handed on die with it
};

}  // namespace zurvane
