// `zurvane --trigger`: asks the running tool, through the D-Bus session bus, to act as on a press
// of its key.
#pragma once

#include <QDBusConnection>
#include <chrono>
#include <string>
#include <string_view>

namespace zurvane {

// Exit codes of `zurvane --trigger` (2 is taken by a wrong command line).
namespace trigger_exit {
inline constexpr int delivered = 0;
inline constexpr int no_tool = 1;    // no session bus, or no program holds the tool's name
inline constexpr int no_answer = 3;  // a program holds the name but did not answer in time
inline constexpr int failed = 4;     // the holder answered with an error
}  // namespace trigger_exit

struct TriggerOutcome {
    int exit_code;        // one of trigger_exit
    std::string message;  // for standard error when the call was not delivered
};

TriggerOutcome send_trigger(QDBusConnection bus,
                            std::chrono::milliseconds patience = std::chrono::seconds(5));

// The outcome without a session bus to send on; why says what is missing.
TriggerOutcome trigger_without_bus(std::string_view why);

}  // namespace zurvane
