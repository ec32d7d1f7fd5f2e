// The running tool's end of `zurvane --trigger`: its name on the D-Bus session bus, owned by one
// copy of the tool at a time, and the call that stands for a press of its key.
#pragma once

#include <QDBusConnection>
#include <functional>
#include <memory>

namespace zurvane {

class DBusSignal;

class TriggerReceiver {
public:
    // Takes the tool's name on bus, or, while another program (an earlier copy) holds it, waits
    // in the bus's queue for it: the bus hands it over when that program lets it go or ends.
    // on_press and on_name_taken run on this thread from the event loop; on_press after the
    // caller has had its answer, on_name_taken when the name comes later than construction.
    TriggerReceiver(QDBusConnection bus, std::function<void()> on_press,
                    std::function<void()> on_name_taken = {});
    ~TriggerReceiver();
    TriggerReceiver(const TriggerReceiver&) = delete;
    TriggerReceiver& operator=(const TriggerReceiver&) = delete;

    // False while another program holds the name (or without a session bus).
    bool owns_name() const { return owns_name_; }

    class Object;

private:
    QDBusConnection bus_;
    std::unique_ptr<Object> object_;
    std::function<void()> on_name_taken_;
    std::unique_ptr<DBusSignal> acquired_, lost_;
    bool registered_ = false;
    bool owns_name_ = false;
};

}  // namespace zurvane
