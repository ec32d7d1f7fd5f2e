// Global shortcuts through the desktop portal (org.freedesktop.portal.GlobalShortcuts): one
// session for the run, in which the tool binds one shortcut at a time. The portal answers through
// Request objects, possibly after asking the user in a dialog; each wait has a time limit and
// lets the event loop run meanwhile (repaints, timers, clipboard requests; no user input).
#pragma once

#include <QDBusConnection>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zurvane {

class DBusSignal;

struct PortalLimits {
    // For the portal's reply to a call; the answer itself may come later.
    std::chrono::milliseconds reply{5000};
    // For the answer to CreateSession and ListShortcuts, which ask nobody.
    std::chrono::milliseconds answer{10000};
    // For the answer to BindShortcuts, which may wait for the user to confirm in a dialog.
    std::chrono::milliseconds binding{60000};
};

class PortalShortcuts {
public:
    // The portal on bus, after registering app_id with it (portals from 1.19 on want that first;
    // older ones do not know the call). Null when the bus has no portal with global shortcuts.
    static std::unique_ptr<PortalShortcuts> connect(QDBusConnection bus, const QString& app_id,
                                                    PortalLimits limits = {});
    ~PortalShortcuts();
    PortalShortcuts(const PortalShortcuts&) = delete;
    PortalShortcuts& operator=(const PortalShortcuts&) = delete;

    // Binds one shortcut (the session's only one from then on) and returns the desktop's
    // description of the trigger it bound: the user or the desktop may pick another trigger than
    // the one preferred. nullopt when the portal refused, failed or did not answer in time.
    std::optional<QString> bind(const QString& shortcut_id, const QString& description,
                                const QString& preferred_trigger);

    // Called with the shortcut's id when one of this session's shortcuts is pressed.
    void set_activated_handler(std::function<void(const QString& shortcut_id)> handler);

    struct Answer;

private:
    PortalShortcuts(QDBusConnection bus, PortalLimits limits);

    bool create_session(const QString& shortcut_id, const QString& description,
                        const QString& preferred_trigger);
    std::optional<Answer> request(const QString& method, QList<QVariant> arguments,
                                  std::chrono::milliseconds patience);

    QDBusConnection bus_;
    PortalLimits limits_;
    QString session_;  // empty until a session is made
    int tokens_ = 0;
    std::function<void(const QString&)> activated_;
    std::unique_ptr<DBusSignal> activated_signal_;
    std::unique_ptr<DBusSignal> closed_signal_;
};

}  // namespace zurvane
