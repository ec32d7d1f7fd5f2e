// A D-Bus bus of a test's own (dbus-daemon with the session configuration), and the fake desktop
// portal (fake_portal.py, a python3-dbusmock template) on it. Both end with the object.
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QVariantList>

namespace zurvane::testing {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return address_; }
    // A new connection of this process (each has its own unique name, as separate programs do).
    QDBusConnection connect();

private:
    QProcess daemon_;
    QString address_;
    QStringList connections_;
};

class FakePortal {
public:
    // parameters: the template's JSON parameters, e.g. R"({"refuse": true})".
    FakePortal(PrivateBus& bus, const QString& parameters = QStringLiteral("{}"));
    ~FakePortal();
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;

    bool running() const { return running_; }
    void stop();
    // Stops the process where it is (SIGSTOP), as a portal that hangs; resume() lets it go on.
    void pause();
    void resume();

    // A call of the template's control interface; returns its reply's arguments.
    QVariantList control(const QString& method, const QVariantList& arguments = {});
    // The arguments of every call of a portal method so far.
    QList<QVariantList> calls(const QString& method);
    // Every session's shortcuts: "session path: id=trigger, ..." lines, sorted.
    QStringList sessions();

private:
    QDBusConnection bus_;
    QProcess mock_;
    bool running_ = false;
};

}  // namespace zurvane::testing
