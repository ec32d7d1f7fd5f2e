#include "platform/wayland/portal_shortcuts.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QTimer>

#include "platform/wayland/dbus_signal.h"

namespace zurvane {

// One shortcut as the portal takes and gives them: an id and its properties (a(sa{sv})).
struct PortalShortcutEntry {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcutEntry& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcutEntry& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

}  // namespace zurvane

Q_DECLARE_METATYPE(zurvane::PortalShortcutEntry)

namespace zurvane {

namespace {

const QString portal_service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portal_path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcuts_interface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString request_interface = QStringLiteral("org.freedesktop.portal.Request");
const QString session_interface = QStringLiteral("org.freedesktop.portal.Session");
const QString registry_interface = QStringLiteral("org.freedesktop.host.portal.Registry");

// Request::Response codes.
constexpr uint response_success = 0;
constexpr uint response_cancelled = 1;

using ShortcutList = QList<PortalShortcutEntry>;

void register_types() {
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalShortcutEntry>();
        qDBusRegisterMetaType<ShortcutList>();
        return true;
    }();
    (void)registered;
}

ShortcutList one_shortcut(const QString& id, const QString& description, const QString& trigger) {
    return {{id,
             {{QStringLiteral("description"), description},
              {QStringLiteral("preferred_trigger"), trigger}}}};
}

QDBusMessage portal_call(const QString& interface, const QString& method) {
    return QDBusMessage::createMethodCall(portal_service, portal_path, interface, method);
}

// The portal names a session with an object path, sent typed as a string by some versions.
QString path_of(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

}  // namespace

struct PortalShortcuts::Answer {
    uint response = 0;
    QVariantMap results;
};

std::unique_ptr<PortalShortcuts> PortalShortcuts::connect(QDBusConnection bus,
                                                          const QString& app_id,
                                                          PortalLimits limits) {
    if (!bus.isConnected()) return nullptr;
    register_types();
    const int reply_ms = static_cast<int>(limits.reply.count());

    QDBusMessage registration = portal_call(registry_interface, QStringLiteral("Register"));
    registration << app_id << QVariantMap();
    bus.call(registration, QDBus::Block, reply_ms);  // an older portal's "unknown" is fine

    QDBusMessage version = QDBusMessage::createMethodCall(
        portal_service, portal_path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    version << shortcuts_interface << QStringLiteral("version");
    if (bus.call(version, QDBus::Block, reply_ms).type() != QDBusMessage::ReplyMessage)
        return nullptr;

    std::unique_ptr<PortalShortcuts> portal(new PortalShortcuts(std::move(bus), limits));
    PortalShortcuts* p = portal.get();
    // Activated goes to every client of the portal: only our session's presses count.
    portal->activated_signal_ = std::make_unique<DBusSignal>(
        p->bus_, portal_service, portal_path, shortcuts_interface, QStringLiteral("Activated"),
        [p](const QDBusMessage& message) {
            const QList<QVariant> arguments = message.arguments();
            if (arguments.size() < 2 || p->session_.isEmpty() || !p->activated_) return;
            if (path_of(arguments.at(0)) != p->session_) return;
            p->activated_(arguments.at(1).toString());
        });
    return portal;
}

PortalShortcuts::PortalShortcuts(QDBusConnection bus, PortalLimits limits)
    : bus_(std::move(bus)), limits_(limits) {}

PortalShortcuts::~PortalShortcuts() = default;

void PortalShortcuts::set_activated_handler(std::function<void(const QString&)> handler) {
    activated_ = std::move(handler);
}

std::optional<PortalShortcuts::Answer> PortalShortcuts::request(
    const QString& method, QList<QVariant> arguments, std::chrono::milliseconds patience) {
    // The answer comes as a signal from a Request object whose path the caller can tell in
    // advance; listening there before the call leaves no gap for the answer to slip through.
    const QString token = QStringLiteral("zurvane%1").arg(++tokens_);
    QString sender = bus_.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString expected = QStringLiteral("%1/request/%2/%3").arg(portal_path, sender, token);

    std::optional<Answer> answer;
    QEventLoop loop;
    auto take_answer = [&](const QDBusMessage& message) {
        const QList<QVariant> values = message.arguments();
        if (answer || values.size() < 2) return;
        answer = Answer{values.at(0).toUInt(), qdbus_cast<QVariantMap>(values.at(1))};
        loop.quit();
    };
    DBusSignal at_expected(bus_, portal_service, expected, request_interface,
                           QStringLiteral("Response"), take_answer);

    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    QDBusMessage call = portal_call(shortcuts_interface, method);
    call.setArguments(arguments);
    QDBusMessage reply = bus_.call(call, QDBus::Block, static_cast<int>(limits_.reply.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;

    const QString handle = path_of(reply.arguments().first());
    std::unique_ptr<DBusSignal> at_handle;  // a portal that chose a path of its own
    if (handle != expected) {
        at_handle = std::make_unique<DBusSignal>(bus_, portal_service, handle, request_interface,
                                                 QStringLiteral("Response"), take_answer);
    }
    if (!answer) {
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(patience);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!answer) {
        // Too late: a dialog the portal may still show is withdrawn.
        QDBusMessage close = QDBusMessage::createMethodCall(
            portal_service, handle, request_interface, QStringLiteral("Close"));
        bus_.call(close, QDBus::NoBlock);
    }
    return answer;
}

bool PortalShortcuts::create_session(const QString& shortcut_id, const QString& description,
                                     const QString& preferred_trigger) {
    QVariantMap options;
    options.insert(QStringLiteral("session_handle_token"),
                   QStringLiteral("zurvane_session%1").arg(++tokens_));
    // Not in the portal's documentation: KDE Plasma 5.27 binds the shortcuts given here and
    // ignores BindShortcuts. Other portals ignore the option.
    options.insert(QStringLiteral("shortcuts"),
                   QVariant::fromValue(one_shortcut(shortcut_id, description, preferred_trigger)));
    std::optional<Answer> answer =
        request(QStringLiteral("CreateSession"), {QVariant(options)}, limits_.answer);
    if (!answer || answer->response != response_success) return false;
    session_ = path_of(answer->results.value(QStringLiteral("session_handle")));
    if (session_.isEmpty()) return false;
    // The portal may end the session (it ends with our connection anyway); a later binding then
    // starts a new one.
    closed_signal_ = std::make_unique<DBusSignal>(
        bus_, portal_service, session_, session_interface, QStringLiteral("Closed"),
        [this](const QDBusMessage&) { session_.clear(); });
    return true;
}

std::optional<QString> PortalShortcuts::bind(const QString& shortcut_id, const QString& description,
                                             const QString& preferred_trigger) {
    if (session_.isEmpty() && !create_session(shortcut_id, description, preferred_trigger))
        return std::nullopt;
    const QVariant session = QVariant::fromValue(QDBusObjectPath(session_));
    std::optional<Answer> answer = request(
        QStringLiteral("BindShortcuts"),
        {session, QVariant::fromValue(one_shortcut(shortcut_id, description, preferred_trigger)),
         QString(), QVariantMap()},
        limits_.binding);
    if (answer && answer->response == response_cancelled) return std::nullopt;
    if (!answer || answer->response != response_success ||
        !answer->results.contains(QStringLiteral("shortcuts"))) {
        // KDE Plasma 5.27: what CreateSession bound is listed.
        answer = request(QStringLiteral("ListShortcuts"), {session, QVariantMap()}, limits_.answer);
        if (!answer || answer->response != response_success) return std::nullopt;
    }
    const auto shortcuts =
        qdbus_cast<ShortcutList>(answer->results.value(QStringLiteral("shortcuts")));
    for (const PortalShortcutEntry& shortcut : shortcuts) {
        if (shortcut.id == shortcut_id)
            return shortcut.properties.value(QStringLiteral("trigger_description")).toString();
    }
    return std::nullopt;
}

}  // namespace zurvane
