#include "platform/x11/x11_destroy_watch.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QCoreApplication>
#include <utility>

namespace zurvane {

X11DestroyWatch::X11DestroyWatch(std::function<void(unsigned int)> destroyed)
    : destroyed_(std::move(destroyed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11DestroyWatch::~X11DestroyWatch() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11DestroyWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    // Qt's windows hear of their own end (StructureNotify); a parent's notice of a child's end
    // is not about one of them.
    auto* destroy = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
    if (destroy->event == destroy->window) {
        const unsigned int window = destroy->window;
        QMetaObject::invokeMethod(
            &context_, [this, window] { destroyed_(window); }, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace zurvane
