/*
 * Lets a std::function receive a D-Bus signal: the constructor subscribes the deliver slot, which
 * forwards each message to the handler, and the destructor unsubscribes.
 */
#include "platform/wayland/dbus_signal.h"

namespace zurvane {

DBusSignal::DBusSignal(QDBusConnection bus, const QString& service, const QString& path,
                       const QString& interface, const QString& name, Handler handler)
    : bus_(std::move(bus)),
      service_(service),
      path_(path),
      interface_(interface),
      name_(name),
      handler_(std::move(handler)) {
    subscribed_ =
        bus_.connect(service_, path_, interface_, name_, this, SLOT(deliver(QDBusMessage)));
}

DBusSignal::~DBusSignal() {
    // A failed subscription has nothing to remove.
    if (subscribed_)
        bus_.disconnect(service_, path_, interface_, name_, this, SLOT(deliver(QDBusMessage)));
}

void DBusSignal::deliver(const QDBusMessage& message) {
    handler_(message);
}

}  // namespace zurvane
