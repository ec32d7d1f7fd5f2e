/*
 * Implements the sending side of `zurvane --trigger`. It makes one blocking method call to the
 * running tool's bus name and maps the reply onto an exit code and a message. A successful reply
 * means delivered. A name without an owner means no tool is running. For a timeout or any other
 * error, it names the program holding the name, by process id and, where /proc allows, its command
 * name.
 */
#include "platform/wayland/trigger_sender.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QFile>

#include "platform/wayland/trigger_names.h"

namespace zurvane {

namespace {

// "process 1234 (name)" for the program that holds the tool's name, as far as the bus tells.
std::string holder_of(QDBusConnection& bus, const QString& name) {
    // Asks the bus daemon for the holder's process id; an invalid reply falls back to the generic
    // wording.
    const QDBusReply<uint> pid = bus.interface()->servicePid(name);
    if (!pid.isValid()) return "a program";
    std::string holder = "process " + std::to_string(pid.value());
    // The comm file holds the process's short command name with a trailing newline, which
    // trimmed() removes. If it cannot be opened, only the pid is given.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid.value()));
    if (comm.open(QIODevice::ReadOnly))
        holder += " (" + QString::fromLocal8Bit(comm.readAll()).trimmed().toStdString() + ")";
    return holder;
}

}  // namespace

TriggerOutcome send_trigger(QDBusConnection bus, std::chrono::milliseconds patience) {
    if (!bus.isConnected()) return trigger_without_bus(bus.lastError().message().toStdString());
    const QString name = QLatin1String(trigger_bus_name.data(), trigger_bus_name.size());
    QDBusMessage call = QDBusMessage::createMethodCall(name, QLatin1String(trigger_object_path),
                                                       QLatin1String(trigger_interface),
                                                       QLatin1String(trigger_method));
    call.setAutoStartService(false);  // nothing to start: only a running tool can take it
    // Blocks for at most patience; with the default of 5 s the timeout passed is 5000 ms.
    QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(patience.count()));
    if (reply.type() == QDBusMessage::ReplyMessage) return {trigger_exit::delivered, {}};

    const QDBusError error(reply);
    // Without auto-start the bus says NameHasNoOwner, which QDBusError has no type for.
    if (error.type() == QDBusError::ServiceUnknown ||
        error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return {
            trigger_exit::no_tool,
            "zurvane: no Zurvane is running on this desktop's session bus; start it first (on an "
            "X11 desktop the tool grabs its key itself and takes no --trigger)"};
    // Looked up only here: past the no-owner case some program holds the name.
    const std::string holder = holder_of(bus, name);
    if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout)
        return {trigger_exit::no_answer,
                "zurvane: " + holder +
                    " holds Zurvane's name on the session bus but did not answer within " +
                    std::to_string(patience.count()) +
                    " ms: a Zurvane too busy to answer, or another program; the press may "
                    "still arrive"};
    return {trigger_exit::failed, "zurvane: " + holder +
                                      " holds Zurvane's name on the session bus but refused the "
                                      "call: " +
                                      error.message().toStdString()};
}

// Reported as no_tool because, without a bus, no running copy can be reached either.
TriggerOutcome trigger_without_bus(std::string_view why) {
    return {trigger_exit::no_tool, "zurvane: cannot reach the D-Bus session bus (" +
                                       std::string(why) + "), so no running Zurvane either"};
}

}  // namespace zurvane
