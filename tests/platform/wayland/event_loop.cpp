/*
 * Blocks a test while Qt's event loop keeps running, so the code under test can go on serving from
 * it. run_process waits on a child with a local QEventLoop that ends when the child finishes or a
 * timer fires. spin_until checks a condition between 10 ms spin_for slices until its deadline
 * passes.
 */
#include "event_loop.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace zurvane::testing {

ProcessResult run_process(const QString& program, const QStringList& arguments,
                          const QByteArray& input, int timeout_ms) {
    QProcess process;
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForStarted(5000)) return result;
    process.write(input);
    process.closeWriteChannel();
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    // If the process has already ended, nothing would quit the loop except the timer, so exec
    // would last the whole timeout.
    if (process.state() != QProcess::NotRunning) loop.exec();
    result.finished = process.state() == QProcess::NotRunning;
    if (!result.finished) {
        process.kill();
        process.waitForFinished(2000);
    }
    // A crash, or the kill above, gives -1 instead of an exit code.
    result.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

bool spin_until(const std::function<bool()>& condition, int timeout_ms) {
    QDeadlineTimer deadline(timeout_ms);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        spin_for(10);
    }
    return true;
}

void spin_for(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace zurvane::testing
