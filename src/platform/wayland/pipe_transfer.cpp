/*
 * Moves clipboard bytes through pipe descriptors without blocking. Reads loop on a non-blocking
 * descriptor and wait in the event loop between pieces. Writes go to a self-deleting QObject that
 * resumes when the descriptor becomes writable and stops when a single-shot patience timer fires.
 * Both paths close the descriptor however they end.
 */
#include "platform/wayland/pipe_transfer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/qt/event_loop_wait.h"

namespace zurvane {

namespace {

void make_non_blocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    // Keeps the existing flags and adds O_NONBLOCK; a failed F_GETFL leaves the descriptor
    // untouched.
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// One write in progress; closes its descriptor when it ends, however it ends.
class PipeWrite : public QObject {
public:
    // Parented to owner, so destroying owner deletes the write and closes fd; the notifier stays
    // off until a write would block.
    PipeWrite(int fd, std::shared_ptr<const std::string> data, std::chrono::milliseconds patience,
              QObject* owner)
        : QObject(owner),
          fd_(fd),
          data_(std::move(data)),
          notifier_(fd, QSocketNotifier::Write, this),
          patience_(this) {
        patience_.setSingleShot(true);
        patience_.setInterval(patience);
        QObject::connect(&patience_, &QTimer::timeout, this, [this] { finish(); });
        QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { write_some(); });
        notifier_.setEnabled(false);
    }
    ~PipeWrite() override { ::close(fd_); }

    // Writes what the pipe takes now; the rest waits for the notifier.
    void write_some() {
        while (written_ < data_->size()) {
            ssize_t n = ::write(fd_, data_->data() + written_, data_->size() - written_);
            if (n > 0) {
                written_ += static_cast<std::size_t>(n);
                // Each accepted piece restarts the timer, so patience bounds the gap between
                // pieces of progress, not the whole transfer.
                patience_.start();
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                notifier_.setEnabled(true);
                // A wakeup that writes nothing does not restart the timer, so a stalled reader
                // still times out.
                if (!patience_.isActive()) patience_.start();
                return;
            }
            break;  // the reader went away, or another error: nothing more can be sent
        }
        finish();
    }

private:
    void finish() {
        notifier_.setEnabled(false);
        patience_.stop();
        // Deletion is deferred because finish runs inside the notifier's or timer's own signal;
        // the destructor closes fd.
        deleteLater();
    }

    int fd_;
    std::shared_ptr<const std::string> data_;
    std::size_t written_ = 0;
    QSocketNotifier notifier_;
    QTimer patience_;
};

}  // namespace

std::optional<std::string> read_pipe_to_end(int fd, std::chrono::milliseconds patience,
                                            std::chrono::steady_clock::time_point deadline,
                                            std::size_t limit) {
    using Clock = std::chrono::steady_clock;
    make_non_blocking(fd);
    std::string data;
    char buffer[65536];
    std::optional<std::string> result;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // For example, limit 100 with 90 bytes held and 20 more read gives 110, so the read
            // stops with nullopt.
            if (data.size() + static_cast<std::size_t>(n) > limit) break;
            data.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) {
            result = std::move(data);
            break;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) break;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) break;  // a writer that trickles its data without end
        // For example, 2 s of patience with the deadline 1 s away waits only 1 s.
        const Clock::time_point piece_due = std::min(now + patience, deadline);
        wait_in_event_loop(fd, piece_due);
        pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
        // The wait may return early for other events, so the read ends only when no data is ready
        // and this piece's time has passed.
        if (poll(&watched, 1, 0) == 0 && Clock::now() >= piece_due) break;  // nothing came
    }
    ::close(fd);
    return result;
}

void write_pipe_in_background(int fd, std::shared_ptr<const std::string> data,
                              std::chrono::milliseconds patience, QObject* owner) {
    make_non_blocking(fd);
    (new PipeWrite(fd, std::move(data), patience, owner))->write_some();
}

void ignore_broken_pipes() {
    struct sigaction current {};
    // Only the default disposition is replaced; a handler or an ignore already installed stays.
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace zurvane
