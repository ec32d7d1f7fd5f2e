#include "platform/wayland/trigger_sender.h"

#include <QDBusError>
#include <QDBusMessage>

#include "platform/wayland/trigger_names.h"

namespace zurvane {

TriggerOutcome send_trigger(QDBusConnection bus, std::chrono::milliseconds patience) {
    if (!bus.isConnected()) {
        return {1, "zurvane: cannot reach the D-Bus session bus (" +
                       bus.lastError().message().toStdString() + "), so no running Zurvane either"};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(trigger_bus_name.data(), trigger_bus_name.size()),
        QLatin1String(trigger_object_path), QLatin1String(trigger_interface),
        QLatin1String(trigger_method));
    call.setAutoStartService(false);  // nothing to start: only a running tool can take it
    QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(patience.count()));
    if (reply.type() == QDBusMessage::ReplyMessage) return {0, {}};

    const QDBusError error(reply);
    // Without auto-start the bus says NameHasNoOwner, which QDBusError has no type for.
    if (error.type() == QDBusError::ServiceUnknown ||
        error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return {
            1,
            "zurvane: no Zurvane is running on this desktop's session bus; start it first (on an "
            "X11 desktop the tool grabs its key itself and takes no --trigger)"};
    if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout)
        return {1, "zurvane: the running Zurvane did not answer"};
    return {1,
            "zurvane: the running Zurvane could not be reached: " + error.message().toStdString()};
}

}  // namespace zurvane
