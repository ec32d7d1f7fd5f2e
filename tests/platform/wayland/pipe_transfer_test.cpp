// Reading clipboard data from another program's pipe: it ends, whatever the writer does.
#include "platform/wayland/pipe_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace zurvane::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A writer on a thread of its own that sends one byte every interval until stopped, then closes.
class TricklingWriter {
public:
    TricklingWriter(int fd, std::chrono::milliseconds interval, int bytes)
        : thread_([this, fd, interval, bytes] {
              for (int i = 0; i < bytes && !stop_; ++i) {
                  if (write(fd, "x", 1) != 1) break;
                  std::this_thread::sleep_for(interval);
              }
              close(fd);
          }) {}
    ~TricklingWriter() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

struct Pipe {
    Pipe() { EXPECT_EQ(pipe(ends), 0); }
    int ends[2];
};

TEST(PipeTransfer, AWriterThatKeepsSendingIsCutOffAtTheDeadline) {
    ignore_broken_pipes();
    Pipe pipe;
    TricklingWriter writer(pipe.ends[1], 20ms, 1000000);
    const Clock::time_point start = Clock::now();
    const auto data = read_pipe_to_end(pipe.ends[0], 1500ms, start + 600ms, 1 << 20);
    const auto took = Clock::now() - start;
    EXPECT_FALSE(data.has_value()) << "a read that has not ended is not a text";
    EXPECT_GE(took, 600ms);
    EXPECT_LT(took, 2s);
}

TEST(PipeTransfer, AWriterThatPausesTooLongIsGivenUpAndOneThatEndsIsRead) {
    struct Case {
        std::chrono::milliseconds interval;
        bool read;
    };
    ignore_broken_pipes();  // the writer may still write after the reader gave up
    for (Case c : {Case{300ms, false}, Case{10ms, true}}) {
        Pipe pipe;
        TricklingWriter writer(pipe.ends[1], c.interval, 5);
        const auto data = read_pipe_to_end(pipe.ends[0], 150ms, Clock::now() + 5s, 1 << 20);
        EXPECT_EQ(data.has_value(), c.read) << c.interval.count() << " ms between bytes";
        if (data) {
            EXPECT_EQ(*data, "xxxxx");
        }
    }
}

}  // namespace
}  // namespace zurvane::testing
