// Reading clipboard data from another program's pipe: it ends, whatever the writer does.
#include "platform/wayland/pipe_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QObject>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "event_loop.h"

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

// Our text to a reader that takes it piece by piece: every byte however long the whole takes, as
// long as each pause is shorter than the writer's patience; a reader that pauses longer is dropped
// (its pipe ends early).
TEST(PipeTransfer, AWriterServesASlowReaderWholeAndDropsOneThatStops) {
    struct Case {
        std::chrono::milliseconds pause;  // between the reader's pieces
        bool whole;
    };
    ignore_broken_pipes();
    const auto data = std::make_shared<const std::string>(1 << 20, 'x');
    for (Case c : {Case{100ms, true}, Case{1000ms, false}}) {
        SCOPED_TRACE(std::to_string(c.pause.count()) + " ms between pieces");
        Pipe pipe;
        QObject writes;
        write_pipe_in_background(pipe.ends[1], data, 300ms, &writes);
        std::atomic<std::size_t> received = 0;
        std::atomic<bool> ended = false;
        std::thread reader([&] {
            char piece[128 * 1024];
            for (;;) {
                std::this_thread::sleep_for(c.pause);
                ssize_t n = read(pipe.ends[0], piece, sizeof piece);
                if (n <= 0) break;
                received += static_cast<std::size_t>(n);
            }
            close(pipe.ends[0]);
            ended = true;
        });
        const bool done = spin_until([&] { return ended.load(); }, 10000);
        reader.join();
        ASSERT_TRUE(done);
        EXPECT_EQ(received == data->size(), c.whole) << received << " bytes received";
        EXPECT_TRUE(spin_until([&] { return writes.children().isEmpty(); }, 1000));
    }
}

}  // namespace
}  // namespace zurvane::testing
