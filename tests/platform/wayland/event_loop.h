// Waiting in tests while Qt's event loop runs, so that the code under test keeps serving what it
// serves from the loop (clipboard data, D-Bus calls).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace zurvane::testing {

struct ProcessResult {
    bool finished = false;  // false: still running when the time was up (it is then killed)
    int exit_code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end (or for at most timeout_ms) with the event loop running.
ProcessResult run_process(const QString& program, const QStringList& arguments,
                          const QByteArray& input = {}, int timeout_ms = 10000);

// Runs the event loop until condition holds or timeout_ms pass; returns the condition.
bool spin_until(const std::function<bool()>& condition, int timeout_ms = 5000);

// Runs the event loop for a while.
void spin_for(int milliseconds);

}  // namespace zurvane::testing
