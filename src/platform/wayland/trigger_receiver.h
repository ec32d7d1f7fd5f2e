// The running tool's end of `zurvane --trigger`: its name on the D-Bus session bus, owned by the
// first copy of the tool only, and the call that stands for a press of its key.
#pragma once

#include <QDBusConnection>
#include <functional>
#include <memory>

namespace zurvane {

class TriggerReceiver {
public:
    // Takes the tool's name on bus if no other copy holds it. on_press runs on this thread from
    // the event loop, after the caller has had its answer.
    TriggerReceiver(QDBusConnection bus, std::function<void()> on_press);
    ~TriggerReceiver();
    TriggerReceiver(const TriggerReceiver&) = delete;
    TriggerReceiver& operator=(const TriggerReceiver&) = delete;

    // False for a later copy of the tool (or without a session bus).
    bool owns_name() const { return owns_name_; }

    class Object;

private:
    QDBusConnection bus_;
    std::unique_ptr<Object> object_;
    bool owns_name_ = false;
};

}  // namespace zurvane
