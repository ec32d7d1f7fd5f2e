#include "platform/qt/event_loop_wait.h"

#include <poll.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

namespace zurvane {

void wait_in_event_loop(int fd, std::chrono::steady_clock::time_point until) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    if (QCoreApplication::instance() != nullptr) {
        QEventLoop loop;
        QSocketNotifier readable(static_cast<qintptr>(fd), QSocketNotifier::Read);
        QObject::connect(&readable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        QTimer timeout;
        timeout.setSingleShot(true);
        timeout.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        timeout.start(static_cast<int>(left.count()));
        // -1: the loop cannot run (the application is ending); wait without it.
        if (loop.exec(QEventLoop::ExcludeUserInputEvents) != -1) return;
    }
    pollfd socket{fd, POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left.count()));
}

}  // namespace zurvane
