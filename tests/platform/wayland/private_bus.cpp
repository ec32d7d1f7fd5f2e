/*
 * Runs a dbus-daemon of the test's own and a python3-dbusmock portal on it. PrivateBus reads the
 * address the daemon prints. It hands out named connections and disconnects them before killing
 * the daemon. FakePortal starts the mock with that address in its environment and waits for the
 * portal name to be registered. It then drives the mock through the mock's control interface and
 * decodes the calls and sessions the mock reports.
 */
#include "private_bus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QProcessEnvironment>
#include <algorithm>
#include <csignal>

#include "event_loop.h"

namespace zurvane::testing {

namespace {

const QString portal_service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portal_path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString mock_interface = QStringLiteral("org.freedesktop.DBus.Mock");

// Shared by every PrivateBus, so connection names stay distinct across buses. connectToBus with a
// name already in use returns the existing connection.
int connection_count = 0;

}  // namespace

PrivateBus::PrivateBus() {
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    // --print-address=1 writes the address on stdout. If nothing comes within 10 s, the address
    // stays empty.
    if (daemon_.waitForReadyRead(10000)) address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
    daemon_.kill();
    daemon_.waitForFinished(5000);
}

QDBusConnection PrivateBus::connect() {
    QString name = QStringLiteral("test-connection-%1").arg(++connection_count);
    connections_.append(name);
    return QDBusConnection::connectToBus(address_, name);
}

FakePortal::FakePortal(PrivateBus& bus, const QString& parameters) : bus_(bus.connect()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    mock_.setProcessEnvironment(environment);
    mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's python3 with its python3-dbusmock, whatever python3 comes first on PATH.
    mock_.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                 QString::fromLocal8Bit(FAKE_PORTAL_TEMPLATE), QStringLiteral("-p"), parameters});
    // Only records whether the portal name appeared within 15 s.
    running_ = spin_until(
        [this] { return bus_.interface()->isServiceRegistered(portal_service).value(); }, 15000);
}

FakePortal::~FakePortal() {
    stop();
}

void FakePortal::stop() {
    if (mock_.state() == QProcess::NotRunning) return;
    // A stopped process runs no code, so a paused mock is continued before terminate.
    resume();
    mock_.terminate();
    // Escalates to SIGKILL after 5 s; the second wait collects the killed process.
    if (!mock_.waitForFinished(5000)) mock_.kill();
    mock_.waitForFinished(2000);
    running_ = false;
}

void FakePortal::pause() {
    if (mock_.state() == QProcess::Running) ::kill(static_cast<pid_t>(mock_.processId()), SIGSTOP);
}

void FakePortal::resume() {
    if (mock_.state() == QProcess::Running) ::kill(static_cast<pid_t>(mock_.processId()), SIGCONT);
}

QVariantList FakePortal::control(const QString& method, const QVariantList& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(portal_service, portal_path, mock_interface, method);
    call.setArguments(arguments);
    // Blocks for up to 5 s. The callers below return nothing when the argument list is empty.
    return bus_.call(call, QDBus::Block, 5000).arguments();
}

QList<QVariantList> FakePortal::calls(const QString& method) {
    QList<QVariantList> result;
    QVariantList reply = control(QStringLiteral("GetMethodCalls"), {method});
    if (reply.isEmpty()) return result;
    // GetMethodCalls answers an array of (timestamp, arguments) structures, which arrives as a
    // QDBusArgument to be demarshalled by hand.
    const QDBusArgument list = reply.first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        qulonglong timestamp = 0;
        QVariantList arguments;
        list.beginStructure();
        list >> timestamp >> arguments;
        list.endStructure();
        // Arguments sent as D-Bus variants come back wrapped in QDBusVariant. Unwrapping them lets
        // tests compare plain values.
        for (QVariant& argument : arguments) {
            if (argument.canConvert<QDBusVariant>())
                argument = argument.value<QDBusVariant>().variant();
        }
        result.append(arguments);
    }
    list.endArray();
    return result;
}

QStringList FakePortal::sessions() {
    QStringList lines;
    QVariantList reply = control(QStringLiteral("Sessions"));
    if (reply.isEmpty()) return lines;
    // A map from session path to shortcut id to trigger. For example, {"/s1": {"copy": "F1"}}
    // becomes the line "/s1: copy=F1".
    const auto all = qdbus_cast<QMap<QString, QMap<QString, QString>>>(reply.first());
    for (auto session = all.begin(); session != all.end(); ++session) {
        QStringList shortcuts;
        for (auto s = session->begin(); s != session->end(); ++s)
            shortcuts.append(s.key() + QLatin1Char('=') + s.value());
        lines.append(session.key() + QStringLiteral(": ") + shortcuts.join(QStringLiteral(", ")));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace zurvane::testing
