// A D-Bus signal subscription that calls a function: QtDBus delivers signals only to slots.
// Unsubscribes when destroyed.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <functional>

namespace zurvane {

class DBusSignal : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const QDBusMessage&)>;

    // Calls handler, on this thread from the event loop, for every signal `interface.name` that
    // service (a well-known name, followed to its owner) sends from path.
    DBusSignal(QDBusConnection bus, const QString& service, const QString& path,
               const QString& interface, const QString& name, Handler handler);
    ~DBusSignal() override;

    bool subscribed() const { return subscribed_; }

private Q_SLOTS:
    void deliver(const QDBusMessage& message);

private:
    QDBusConnection bus_;
    QString service_, path_, interface_, name_;
    Handler handler_;
    bool subscribed_ = false;
};

}  // namespace zurvane
