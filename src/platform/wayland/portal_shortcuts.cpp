#include "platform/wayland/portal_shortcuts.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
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

// The same for every run: KDE Plasma names the desktop's shortcut group after it.
const QString session_token = QStringLiteral("zurvane");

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

// No answer in time, as opposed to an answer: a portal stopped or stuck, that may answer later.
bool no_answer(const QDBusMessage& reply) {
    return reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
           reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}

}  // namespace

struct PortalShortcuts::Answer {
    uint response = 0;
    QVariantMap results;
};

struct PortalShortcuts::Attempt {
    QString shortcut_id;
    QString description;
    QString trigger;
    Done done;
};

// A call whose answer comes as the Response signal of a Request object.
struct PortalShortcuts::PendingRequest {
    std::unique_ptr<DBusSignal> at_expected;
    std::unique_ptr<DBusSignal> at_handle;  // a portal that chose a path of its own
    QString handle;
    bool withdrawable = true;
    std::function<void(std::optional<Answer>)> answered;
};

namespace {

// The trigger description of shortcut_id in an answer's "shortcuts", if it lists it.
std::optional<QString> trigger_in(const QVariantMap& results, const QString& shortcut_id) {
    if (!results.contains(QStringLiteral("shortcuts"))) return std::nullopt;
    const auto shortcuts = qdbus_cast<ShortcutList>(results.value(QStringLiteral("shortcuts")));
    for (const PortalShortcutEntry& shortcut : shortcuts) {
        if (shortcut.id == shortcut_id)
            return shortcut.properties.value(QStringLiteral("trigger_description")).toString();
    }
    return std::nullopt;
}

}  // namespace

PortalShortcuts::PortalShortcuts(QDBusConnection bus, QString app_id,
                                 std::chrono::milliseconds reply_limit)
    : bus_(std::move(bus)),
      app_id_(std::move(app_id)),
      reply_limit_ms_(static_cast<int>(reply_limit.count())),
      context_(std::make_unique<QObject>()) {
    register_types();
    if (!bus_.isConnected()) return;
    // Activated goes to every client of the portal: only our session's presses count.
    activated_signal_ = std::make_unique<DBusSignal>(
        bus_, portal_service, portal_path, shortcuts_interface, QStringLiteral("Activated"),
        [this](const QDBusMessage& message) {
            const QList<QVariant> arguments = message.arguments();
            if (arguments.size() < 2 || session_.isEmpty() || !activated_) return;
            if (path_of(arguments.at(0)) != session_) return;
            activated_(arguments.at(1).toString());
        });
    // A portal that ends takes its sessions along; one that starts again knows none of ours.
    auto* watcher = new QDBusServiceWatcher(
        portal_service, bus_, QDBusServiceWatcher::WatchForOwnerChange, context_.get());
    QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, context_.get(),
                     [this](const QString&, const QString& old_owner, const QString& new_owner) {
                         owner_changed(old_owner, new_owner);
                     });
}

PortalShortcuts::~PortalShortcuts() {
    forget_requests();
    // The portal would close it with our connection; a connection shared with others stays.
    if (!session_.isEmpty() && bus_.isConnected())
        bus_.send(QDBusMessage::createMethodCall(portal_service, session_, session_interface,
                                                 QStringLiteral("Close")));
}

void PortalShortcuts::set_activated_handler(std::function<void(const QString&)> handler) {
    activated_ = std::move(handler);
}

void PortalShortcuts::set_portal_changed_handler(std::function<void(bool)> handler) {
    portal_changed_ = std::move(handler);
}

void PortalShortcuts::bind(const QString& shortcut_id, const QString& description,
                           const QString& preferred_trigger, Done done) {
    forget_requests(true);  // an earlier binding still waiting is withdrawn
    asked_ = std::make_unique<Attempt>(
        Attempt{shortcut_id, description, preferred_trigger, std::move(done)});
    start(++attempt_);
}

void PortalShortcuts::start(std::uint64_t attempt) {
    if (!bus_.isConnected()) return finish(attempt, {PortalBinding::Outcome::unavailable, {}});
    switch (portal_) {
        case Portal::absent:
            return finish(attempt, {PortalBinding::Outcome::unavailable, {}});
        case Portal::has_shortcuts:
            return create_session(attempt);
        case Portal::unknown:
            break;
    }
    // Sent together: the portal takes them in order, the registration first. An older portal's
    // "unknown method" for the registration is fine.
    QDBusMessage registration = portal_call(registry_interface, QStringLiteral("Register"));
    registration << app_id_ << QVariantMap();
    bus_.send(registration);
    call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
         {shortcuts_interface, QStringLiteral("version")},
         [this, attempt](const QDBusMessage& reply) {
             if (reply.type() == QDBusMessage::ReplyMessage) {
                 portal_ = Portal::has_shortcuts;
                 had_shortcuts_ = true;
             } else if (!no_answer(reply) && !had_shortcuts_) {
                 // Any error says it: no portal, or one without the interface. But a desktop
                 // whose portal had global shortcuts earlier in the run has lost its portal:
                 // that refuses, it does not make this a desktop without one.
                 portal_ = Portal::absent;
             }
             if (!current(attempt)) return;
             if (portal_ == Portal::unknown)  // no answer in time: a portal stopped or stuck
                 return finish(attempt, {PortalBinding::Outcome::refused, {}});
             start(attempt);
         });
}

void PortalShortcuts::create_session(std::uint64_t attempt) {
    if (creating_ || closing_) {
        create_again_ = true;  // once the session being made or closed is answered
        return;
    }
    if (!session_.isEmpty()) {
        // The new session has the old one's name, and xdg-desktop-portal takes its desktop's late
        // word that the old one closed for the new one: it is asked for once the old one is gone.
        create_again_ = true;
        return close_session();
    }
    creating_ = true;
    QVariantMap options;
    options.insert(QStringLiteral("session_handle_token"), session_token);
    // Not in the portal's documentation: KDE Plasma 5.27 binds the shortcuts given here (and
    // lists them in its answer). Other portals ignore the option.
    options.insert(QStringLiteral("shortcuts"),
                   QVariant::fromValue(
                       one_shortcut(asked_->shortcut_id, asked_->description, asked_->trigger)));
    request(
        QStringLiteral("CreateSession"), {QVariant(options)},
        [this, attempt](std::optional<Answer> answer) {
            creating_ = false;
            const QString session =
                answer ? path_of(answer->results.value(QStringLiteral("session_handle")))
                       : QString();
            if (!session.isEmpty()) adopt_session(session);
            if (!current(attempt)) {
                // Made for a binding asked for before: not wanted any more.
                if (!session_.isEmpty()) return close_session();
                return create_if_asked_again();
            }
            if (!answer || answer->response != response_success || session.isEmpty())
                return finish(attempt, {PortalBinding::Outcome::refused, {}});
            if (std::optional<QString> trigger = trigger_in(answer->results, asked_->shortcut_id))
                return finish(attempt, {PortalBinding::Outcome::bound, *trigger});
            bind_in_session(attempt);
        });
}

void PortalShortcuts::create_if_asked_again() {
    if (!create_again_ || !asked_) return;
    create_again_ = false;
    create_session(attempt_);
}

void PortalShortcuts::adopt_session(const QString& session) {
    session_ = session;
    closed_signal_ = std::make_unique<DBusSignal>(
        bus_, portal_service, session_, session_interface, QStringLiteral("Closed"),
        [this, session](const QDBusMessage&) { session_closed(session); });
}

void PortalShortcuts::bind_in_session(std::uint64_t attempt) {
    const QVariant session = QVariant::fromValue(QDBusObjectPath(session_));
    request(QStringLiteral("BindShortcuts"),
            {session,
             QVariant::fromValue(
                 one_shortcut(asked_->shortcut_id, asked_->description, asked_->trigger)),
             QString(), QVariantMap()},
            [this, attempt](std::optional<Answer> answer) {
                if (!current(attempt)) return;
                if (answer && answer->response == response_cancelled)
                    return finish(attempt, {PortalBinding::Outcome::refused, {}});
                if (answer && answer->response == response_success) {
                    if (std::optional<QString> trigger =
                            trigger_in(answer->results, asked_->shortcut_id))
                        return finish(attempt, {PortalBinding::Outcome::bound, *trigger});
                }
                list_in_session(attempt);
            });
}

void PortalShortcuts::list_in_session(std::uint64_t attempt) {
    const QVariant session = QVariant::fromValue(QDBusObjectPath(session_));
    request(QStringLiteral("ListShortcuts"), {session, QVariantMap()},
            [this, attempt](std::optional<Answer> answer) {
                if (!current(attempt)) return;
                std::optional<QString> trigger;
                if (answer && answer->response == response_success)
                    trigger = trigger_in(answer->results, asked_->shortcut_id);
                if (!trigger) return finish(attempt, {PortalBinding::Outcome::refused, {}});
                finish(attempt, {PortalBinding::Outcome::bound, *trigger});
            });
}

void PortalShortcuts::finish(std::uint64_t attempt, PortalBinding binding) {
    if (!current(attempt) || !asked_) return;
    Done done = std::move(asked_->done);
    asked_.reset();
    if (done) done(binding);
}

void PortalShortcuts::call(const QString& interface, const QString& method,
                           const QList<QVariant>& arguments,
                           std::function<void(const QDBusMessage&)> replied) {
    call_at(portal_path, interface, method, arguments, std::move(replied));
}

void PortalShortcuts::call_at(const QString& path, const QString& interface, const QString& method,
                              const QList<QVariant>& arguments,
                              std::function<void(const QDBusMessage&)> replied) {
    QDBusMessage message = QDBusMessage::createMethodCall(portal_service, path, interface, method);
    message.setArguments(arguments);
    auto* watcher =
        new QDBusPendingCallWatcher(bus_.asyncCall(message, reply_limit_ms_), context_.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context_.get(),
                     [replied = std::move(replied)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         replied(finished->reply());
                     });
}

void PortalShortcuts::request(const QString& method, QList<QVariant> arguments,
                              std::function<void(std::optional<Answer>)> answered) {
    // The answer comes as a signal from a Request object whose path the caller can tell in
    // advance; listening there before the call leaves no gap for the answer to slip through.
    const std::uint64_t number = ++requests_made_;
    const QString token = QStringLiteral("zurvane%1").arg(number);
    QString sender = bus_.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString expected = QStringLiteral("%1/request/%2/%3").arg(portal_path, sender, token);
    auto take_answer = [this, number](const QDBusMessage& message) {
        const QList<QVariant> values = message.arguments();
        if (values.size() < 2) return;
        answer_request(number,
                       Answer{values.at(0).toUInt(), qdbus_cast<QVariantMap>(values.at(1))});
    };
    PendingRequest& pending = requests_[number];
    pending.withdrawable = method != QLatin1String("CreateSession");
    pending.answered = std::move(answered);
    pending.at_expected = std::make_unique<DBusSignal>(
        bus_, portal_service, expected, request_interface, QStringLiteral("Response"), take_answer);

    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    call(shortcuts_interface, method, arguments,
         [this, number, expected, take_answer](const QDBusMessage& reply) {
             auto pending = requests_.find(number);
             if (pending == requests_.end() || !pending->second.answered) return;
             // A portal slow to reply (stopped for a while, say) may still answer: its answer
             // is taken whenever it comes, so that the tool and the desktop agree on what is
             // bound. An error is the end of it.
             if (no_answer(reply)) return;
             if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                 return answer_request(number, std::nullopt);
             pending->second.handle = path_of(reply.arguments().first());
             if (pending->second.handle != expected) {
                 pending->second.at_handle = std::make_unique<DBusSignal>(
                     bus_, portal_service, pending->second.handle, request_interface,
                     QStringLiteral("Response"), take_answer);
             }
         });
}

void PortalShortcuts::answer_request(std::uint64_t number, std::optional<Answer> answer) {
    auto pending = requests_.find(number);
    if (pending == requests_.end() || !pending->second.answered) return;
    auto answered = std::move(pending->second.answered);
    pending->second.answered = nullptr;
    // Its signal subscriptions may be what called us: they go once the loop is back.
    QTimer::singleShot(0, context_.get(), [this, number] { requests_.erase(number); });
    answered(std::move(answer));
}

void PortalShortcuts::forget_requests(bool withdrawable_only) {
    for (auto& [number, pending] : requests_) {
        if (!pending.answered || (withdrawable_only && !pending.withdrawable)) continue;
        pending.answered = nullptr;
        // A dialog the portal may still show for it is withdrawn.
        if (!pending.handle.isEmpty() && bus_.isConnected())
            bus_.send(QDBusMessage::createMethodCall(portal_service, pending.handle,
                                                     request_interface, QStringLiteral("Close")));
        const std::uint64_t n = number;
        QTimer::singleShot(0, context_.get(), [this, n] { requests_.erase(n); });
    }
}

void PortalShortcuts::close_session() {
    if (session_.isEmpty()) return;
    const QString session = session_;
    session_.clear();
    if (closed_signal_) closed_signal_.release()->deleteLater();
    if (!bus_.isConnected()) return create_if_asked_again();  // nothing to wait for
    // Any answer will do, an error or none in time included: the session is not ours any more.
    closing_ = true;
    const std::uint64_t portal_run = portal_runs_;
    call_at(session, session_interface, QStringLiteral("Close"), {},
            [this, portal_run](const QDBusMessage&) {
                if (portal_run != portal_runs_) return;  // that portal ended: nothing waits
                closing_ = false;
                create_if_asked_again();
            });
}

void PortalShortcuts::session_closed(const QString& session) {
    if (session != session_) return;
    session_.clear();
    if (closed_signal_) closed_signal_.release()->deleteLater();  // it is what called us
    if (portal_changed_) portal_changed_(false);
}

void PortalShortcuts::owner_changed(const QString& old_owner, const QString& new_owner) {
    if (!old_owner.isEmpty()) {
        // Gone with it: the session, the answers still awaited, what it knew of us.
        owner_gone_ = true;
        portal_ = Portal::unknown;
        ++portal_runs_;
        forget_requests();
        creating_ = closing_ = create_again_ = false;
        session_.clear();
        if (closed_signal_) closed_signal_.release()->deleteLater();
        if (asked_) {
            ++attempt_;
            asked_.reset();
        }
        if (portal_changed_) portal_changed_(false);
    }
    if (!new_owner.isEmpty() && owner_gone_) {
        owner_gone_ = false;
        if (portal_changed_) portal_changed_(true);
    }
}

}  // namespace zurvane
