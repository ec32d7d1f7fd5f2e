// `zurvane --trigger`: asks the running tool, through the D-Bus session bus, to act as on a press
// of its key.
#pragma once

#include <QDBusConnection>
#include <chrono>
#include <string>

namespace zurvane {

struct TriggerOutcome {
    int exit_code;        // 0: delivered; 1: no tool took it
    std::string message;  // for standard error when the call was not delivered
};

TriggerOutcome send_trigger(QDBusConnection bus,
                            std::chrono::milliseconds patience = std::chrono::seconds(5));

}  // namespace zurvane
