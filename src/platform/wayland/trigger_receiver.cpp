/*
 * Exposes the tool on the session bus so that `zurvane --trigger` can reach it. A virtual object
 * registered at the trigger path answers the one trigger method and queues the press callback for
 * the event loop. The receiver then asks for the tool's bus name, queuing for it behind any
 * current holder. It tracks ownership from the registration's reply and from the bus's
 * NameAcquired and NameLost signals. The destructor leaves the name, or its queue, and removes the
 * object, but only when the object had been registered.
 */
#include "platform/wayland/trigger_receiver.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>

#include "platform/wayland/dbus_signal.h"
#include "platform/wayland/trigger_names.h"

namespace zurvane {

// The object that answers the trigger call. A virtual object: it handles the message itself.
class TriggerReceiver::Object : public QDBusVirtualObject {
public:
    explicit Object(std::function<void()> on_press) : on_press_(std::move(on_press)) {}

    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"%1\"><method name=\"%2\"/></interface>")
            .arg(QLatin1String(trigger_interface), QLatin1String(trigger_method));
    }

    // Takes only a method call naming both the trigger interface and the trigger method; anything
    // else is reported as not handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage ||
            message.interface() != QLatin1String(trigger_interface) ||
            message.member() != QLatin1String(trigger_method)) {
            return false;
        }
        // Answer first: the press may run for long (a message box waits for the user), and the
        // caller only wants to know that it was delivered.
        connection.send(message.createReply());
        // Queued with this object as context, so the press runs from the event loop after the
        // reply has gone out, and never after the object is destroyed.
        QTimer::singleShot(0, this, [this] { on_press_(); });
        return true;
    }

private:
    std::function<void()> on_press_;
};

TriggerReceiver::TriggerReceiver(QDBusConnection bus, std::function<void()> on_press,
                                 std::function<void()> on_name_taken)
    : bus_(std::move(bus)),
      object_(std::make_unique<Object>(std::move(on_press))),
      on_name_taken_(std::move(on_name_taken)) {
    if (!bus_.isConnected()) return;
    // On failure registered_ stays false: no name is claimed, owns_name_ stays false and the
    // destructor does nothing.
    if (!bus_.registerVirtualObject(QLatin1String(trigger_object_path), object_.get())) return;
    registered_ = true;
    const QString name = QLatin1String(trigger_bus_name.data(), trigger_bus_name.size());
    const QString bus_service = QStringLiteral("org.freedesktop.DBus");
    const QString bus_path = QStringLiteral("/org/freedesktop/DBus");
    // The bus tells us (and only us) when we get or lose a name.
    auto names_this = [name](const QDBusMessage& message) {
        return !message.arguments().isEmpty() && message.arguments().first().toString() == name;
    };
    // Both signals are subscribed before the name is claimed, so a handover that follows the claim
    // cannot be missed.
    acquired_ = std::make_unique<DBusSignal>(bus_, bus_service, bus_path, bus_service,
                                             QStringLiteral("NameAcquired"),
                                             [this, names_this](const QDBusMessage& message) {
                                                 // The owns_name_ check keeps on_name_taken_ for a
                                                 // later handover. When the claim below returns
                                                 // ServiceRegistered, owns_name_ is already true when
                                                 // the matching NameAcquired arrives.
                                                 if (!names_this(message) || owns_name_) return;
                                                 owns_name_ = true;
                                                 if (on_name_taken_) on_name_taken_();
                                             });
    lost_ = std::make_unique<DBusSignal>(bus_, bus_service, bus_path, bus_service,
                                         QStringLiteral("NameLost"),
                                         [this, names_this](const QDBusMessage& message) {
                                             if (names_this(message)) owns_name_ = false;
                                         });
    // QueueService puts this copy in line behind a current holder instead of failing.
    // DontAllowReplacement keeps a later copy from taking the name once this one holds it.
    QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed =
        bus_.interface()->registerService(name, QDBusConnectionInterface::QueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    // An invalid reply or InQueued leaves owns_name_ false until NameAcquired sets it.
    owns_name_ =
        claimed.isValid() && claimed.value() == QDBusConnectionInterface::ServiceRegistered;
}

TriggerReceiver::~TriggerReceiver() {
    if (!registered_) return;
    // Also leaves the queue when the name never came.
    bus_.interface()->unregisterService(
        QLatin1String(trigger_bus_name.data(), trigger_bus_name.size()));
    bus_.unregisterObject(QLatin1String(trigger_object_path));
}

}  // namespace zurvane
