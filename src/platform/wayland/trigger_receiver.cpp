#include "platform/wayland/trigger_receiver.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>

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

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage ||
            message.interface() != QLatin1String(trigger_interface) ||
            message.member() != QLatin1String(trigger_method)) {
            return false;
        }
        // Answer first: the press may run for long (a message box waits for the user), and the
        // caller only wants to know that it was delivered.
        connection.send(message.createReply());
        QTimer::singleShot(0, this, [this] { on_press_(); });
        return true;
    }

private:
    std::function<void()> on_press_;
};

TriggerReceiver::TriggerReceiver(QDBusConnection bus, std::function<void()> on_press)
    : bus_(std::move(bus)), object_(std::make_unique<Object>(std::move(on_press))) {
    if (!bus_.isConnected()) return;
    if (!bus_.registerVirtualObject(QLatin1String(trigger_object_path), object_.get())) return;
    QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed =
        bus_.interface()->registerService(
            QLatin1String(trigger_bus_name.data(), trigger_bus_name.size()),
            QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
    owns_name_ =
        claimed.isValid() && claimed.value() == QDBusConnectionInterface::ServiceRegistered;
}

TriggerReceiver::~TriggerReceiver() {
    if (!bus_.isConnected()) return;
    if (owns_name_)
        bus_.interface()->unregisterService(
            QLatin1String(trigger_bus_name.data(), trigger_bus_name.size()));
    bus_.unregisterObject(QLatin1String(trigger_object_path));
}

}  // namespace zurvane
