// Global shortcuts through the desktop portal (org.freedesktop.portal.GlobalShortcuts): the tool
// keeps one shortcut bound, in a session of its own. Nothing here waits for the portal: every call
// is sent and its answer taken from the event loop whenever it comes (the portal may ask the user
// in a dialog first, or be stopped, or never answer), so the windows never wait on it.
//
// A binding is made in a new session each time, the shortcut named at CreateSession as well as by
// BindShortcuts: KDE Plasma 5.27 binds only what CreateSession names (BindShortcuts there opens
// the desktop's shortcut settings and answers with the session's old list), other portals bind
// what BindShortcuts names. The session's token stays the same for every run: KDE names the
// desktop's shortcut group after it when the portal knows no app id, so the user finds one group.
// So every session has the same name, and the next is asked for only once the last is answered
// and, where there was one, closed.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QObject;

namespace zurvane {

class DBusSignal;

struct PortalBinding {
    enum class Outcome {
        bound,        // trigger holds the desktop's description of the trigger it bound
        refused,      // the user or the desktop said no, or the portal failed
        unavailable,  // no portal with global shortcuts on this bus
    };
    Outcome outcome = Outcome::refused;
    QString trigger;
};

class PortalShortcuts {
public:
    // For the portal's reply to a call (the call's answer itself may come much later).
    static constexpr std::chrono::milliseconds default_reply_limit{5000};

    // Asks nothing yet: the first binding registers app_id with the portal (portals from 1.19
    // on want that first; older ones do not know the call) and finds out whether it has global
    // shortcuts.
    PortalShortcuts(QDBusConnection bus, QString app_id,
                    std::chrono::milliseconds reply_limit = default_reply_limit);
    ~PortalShortcuts();
    PortalShortcuts(const PortalShortcuts&) = delete;
    PortalShortcuts& operator=(const PortalShortcuts&) = delete;

    using Done = std::function<void(const PortalBinding&)>;
    // Asks for shortcut_id, with the trigger preferred, as the one shortcut bound, in place of
    // whatever was bound or asked for before. done runs once, from the event loop, when the
    // portal has answered; never for a binding that a later bind() replaced first, nor when the
    // portal does not answer at all.
    void bind(const QString& shortcut_id, const QString& description,
              const QString& preferred_trigger, Done done);

    // Called with the shortcut's id when a shortcut of the current session is pressed.
    void set_activated_handler(std::function<void(const QString& shortcut_id)> handler);
    // Called when the binding made is gone (the portal ended, was replaced, or closed the
    // session), and again with true when a portal is back on the bus after one ended.
    void set_portal_changed_handler(std::function<void(bool portal_back)> handler);

    struct Answer;

private:
    struct Attempt;
    struct PendingRequest;

    void start(std::uint64_t attempt);
    void create_session(std::uint64_t attempt);
    void create_if_asked_again();
    void adopt_session(const QString& session);
    void bind_in_session(std::uint64_t attempt);
    void list_in_session(std::uint64_t attempt);
    void finish(std::uint64_t attempt, PortalBinding binding);
    bool current(std::uint64_t attempt) const { return attempt == attempt_; }

    void call(const QString& interface, const QString& method, const QList<QVariant>& arguments,
              std::function<void(const QDBusMessage& reply)> replied);
    void call_at(const QString& path, const QString& interface, const QString& method,
                 const QList<QVariant>& arguments,
                 std::function<void(const QDBusMessage& reply)> replied);
    void request(const QString& method, QList<QVariant> arguments,
                 std::function<void(std::optional<Answer>)> answered);
    void answer_request(std::uint64_t number, std::optional<Answer> answer);
    // Every request still awaited, or (withdrawn_only) those the tool may withdraw: all but
    // CreateSession, whose session must be known to be closed again.
    void forget_requests(bool withdrawable_only = false);
    void close_session();
    void session_closed(const QString& session);
    void owner_changed(const QString& old_owner, const QString& new_owner);

    QDBusConnection bus_;
    QString app_id_;
    int reply_limit_ms_;
    std::unique_ptr<QObject> context_;  // receives replies; ends them with this object

    enum class Portal { unknown, has_shortcuts, absent };
    Portal portal_ = Portal::unknown;
    bool had_shortcuts_ = false;  // the portal had global shortcuts at some time in the run
    bool owner_gone_ = false;

    std::uint64_t attempt_ = 0;  // the binding asked for last
    std::unique_ptr<Attempt> asked_;
    QString session_;  // the current session's path; empty without one
    // A CreateSession or a Close not yet answered: the next CreateSession waits for it, as every
    // session has the same name.
    bool creating_ = false;
    bool closing_ = false;
    bool create_again_ = false;
    std::uint64_t portal_runs_ = 0;  // how many times the portal ended: older answers are void
    std::unique_ptr<DBusSignal> closed_signal_;

    std::uint64_t requests_made_ = 0;
    std::map<std::uint64_t, PendingRequest> requests_;

    std::function<void(const QString&)> activated_;
    std::function<void(bool)> portal_changed_;
    std::unique_ptr<DBusSignal> activated_signal_;
};

}  // namespace zurvane
