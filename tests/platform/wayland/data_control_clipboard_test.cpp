// The data-control clipboard against a real compositor (headless sway), with wl-copy and wl-paste
// as the other programs: what they put there is read, what the tool puts there they read, while
// the tool has no window at all, let alone the keyboard focus.
#include "platform/wayland/data_control_clipboard.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <chrono>
#include <string>

#include "event_loop.h"
#include "platform/wayland/fallback_clipboard.h"
#include "support/hex.h"

namespace zurvane::testing {
namespace {

// Another program puts data on the clipboard; wl-copy returns once it is there.
void other_program_copies(const std::string& data, const QString& type = {}) {
    QStringList arguments;
    if (!type.isEmpty()) arguments << "--type" << type;
    ProcessResult copied = run_process("wl-copy", arguments, QByteArray::fromStdString(data));
    ASSERT_TRUE(copied.finished && copied.exit_code == 0) << copied.err.toStdString();
}

// What another program pastes, as UTF-8.
std::string other_program_pastes() {
    ProcessResult pasted = run_process("wl-paste", {"--no-newline"});
    EXPECT_TRUE(pasted.finished && pasted.exit_code == 0) << pasted.err.toStdString();
    return pasted.out.toStdString();
}

class DataControlClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        clipboard = DataControlClipboard::connect();
        ASSERT_NE(clipboard, nullptr) << "no data control on WAYLAND_DISPLAY";
    }
    std::unique_ptr<DataControlClipboard> clipboard;
};

struct ReadCase {
    const char* what;
    std::string utf8;  // as another program copies it
    std::string text;  // as the tool reads it (GBK, CR LF)
};

TEST_F(DataControlClipboardTest, ReadsWhatAnotherProgramCopied) {
    const ReadCase cases[] = {
        {"lines", "one\ntwo\n", "one\r\ntwo\r\n"},
        {"Chinese", "第一行\n二",
         bytes({0xB5, 0xDA, 0xD2, 0xBB, 0xD0, 0xD0, 0x0D, 0x0A, 0xB6, 0xFE})},
        {"empty text", "", ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        other_program_copies(c.utf8);
        EXPECT_TRUE(clipboard->has_text());
        std::optional<Text> text = clipboard->read_text();
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(hex(*text), hex(c.text));
    }
}

TEST_F(DataControlClipboardTest, APictureIsNoText) {
    other_program_copies("\x89PNG\r\n\x1a\n", "image/png");
    EXPECT_FALSE(clipboard->has_text());
}

TEST_F(DataControlClipboardTest, AnotherProgramPastesWhatTheToolWrote) {
    const Text text = bytes({0xB5, 0xDA, 0xD2, 0xBB, 0xD0, 0xD0, 0x0D, 0x0A, 'a', 'b'});
    ASSERT_TRUE(clipboard->write_text(text));
    EXPECT_EQ(other_program_pastes(), "第一行\nab");
    // Twice: the compositor asks for the data at every paste.
    EXPECT_EQ(other_program_pastes(), "第一行\nab");
    ProcessResult types = run_process("wl-paste", {"--list-types"});
    EXPECT_TRUE(types.out.contains("text/plain;charset=utf-8")) << types.out.toStdString();
}

TEST_F(DataControlClipboardTest, TheToolReadsItsOwnTextWithoutWaitingForItself) {
    ASSERT_TRUE(clipboard->write_text("own text"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(clipboard->has_text());
    EXPECT_EQ(clipboard->read_text(), Text("own text"));
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(DataControlClipboardTest, AnotherProgramCopyingAfterTheToolReplacesItsText) {
    ASSERT_TRUE(clipboard->write_text("ours"));
    other_program_copies("theirs");
    EXPECT_EQ(clipboard->read_text(), Text("theirs"));
}

TEST_F(DataControlClipboardTest, LargeTextsGoBothWays) {
    // Far more than a pipe holds, so both sides wait for each other piece by piece.
    std::string lines;
    while (lines.size() < 3u << 20) lines += "第" + std::to_string(lines.size()) + " line\n";
    other_program_copies(lines);
    std::optional<Text> text = clipboard->read_text();
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(clipboard->write_text(*text));
    std::string pasted = other_program_pastes();
    EXPECT_EQ(pasted.size(), lines.size());
    EXPECT_TRUE(pasted == lines);
}

TEST_F(DataControlClipboardTest, AnOwnerThatDoesNotAnswerIsUnreadableNotEmpty) {
    QProcess owner;
    owner.start(QString::fromLocal8Bit(qgetenv("STUCK_OWNER")), {});
    ASSERT_TRUE(owner.waitForReadyRead(10000)) << "the stuck owner did not start";
    ASSERT_EQ(owner.readLine().trimmed(), "ready");
    EXPECT_TRUE(clipboard->has_text());
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(clipboard->read_text(), std::nullopt);
    EXPECT_LT(timer.elapsed(), 5000);
    owner.kill();
    owner.waitForFinished();
}

TEST_F(DataControlClipboardTest, TextOverTheSizeLimitIsUnreadable) {
    auto limited = DataControlClipboard::connect({.largest_text = 1000});
    ASSERT_NE(limited, nullptr);
    other_program_copies(std::string(1001, 'x'));
    EXPECT_EQ(limited->read_text(), std::nullopt);
    other_program_copies(std::string(1000, 'x'));
    EXPECT_EQ(limited->read_text(), Text(1000, 'x'));
}

// A clipboard program that misbehaves on purpose (hostile_data_control.c), running until the
// end of the test.
class HostileClient {
public:
    explicit HostileClient(const QStringList& arguments) {
        process_.start(QString::fromLocal8Bit(qgetenv("HOSTILE_CLIENT")), arguments);
        ready_ = process_.waitForReadyRead(20000) && process_.readLine().trimmed() == "ready";
    }
    ~HostileClient() {
        process_.kill();
        process_.waitForFinished();
    }
    bool ready() const { return ready_; }
    void end() {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    bool ready_ = false;
};

const ReconnectPause short_pauses{.served_long = std::chrono::milliseconds(10000),
                                  .first = std::chrono::milliseconds(200),
                                  .longest = std::chrono::milliseconds(400)};

// Stands in for the X11 clipboard that serves while the compositor's connection is down.
class FallbackStandIn final : public SystemClipboard {
public:
    bool has_text() override { return true; }
    std::optional<Text> read_text() override { return Text("fallback"); }
    bool write_text(std::string_view) override { return true; }
};

// sway drops a data-control client that cannot take the list of MIME types as fast as it sends
// it, which no client can for a list this long (60 types of 4,000 bytes). While the connection is
// down (here it cannot be made again: the compositor is out of reach for a while), the next
// clipboard serves; once the owner is gone, the connection is made again and reads the compositor's
// clipboard.
TEST(DataControlClipboardReconnect, AnOwnerWithHugeListsOfTypesDoesNotEndTheClipboard) {
    struct Case {
        const char* count;
        const char* length;
    };
    for (Case c : {Case{"20000", "20"}, Case{"60", "4000"}}) {
        SCOPED_TRACE(std::string(c.count) + " types of " + c.length + " bytes");
        auto data_control = DataControlClipboard::connect({}, short_pauses);
        ASSERT_NE(data_control, nullptr);
        DataControlClipboard* preferred = data_control.get();
        FallbackClipboard clipboard(std::move(data_control), std::make_unique<FallbackStandIn>());
        {
            HostileClient owner({"types", c.count, c.length});
            ASSERT_TRUE(owner.ready());
            if (spin_until([&] { return !preferred->connected(); }, 2000)) {
                const QByteArray display = qgetenv("WAYLAND_DISPLAY");
                qputenv("WAYLAND_DISPLAY", "/nonexistent/wayland-0");
                EXPECT_TRUE(clipboard.has_text());
                EXPECT_EQ(clipboard.read_text(), Text("fallback"));
                EXPECT_FALSE(preferred->available());
                qputenv("WAYLAND_DISPLAY", display);
                // A failed try is not repeated at every call: the next waits for the pause.
                EXPECT_FALSE(preferred->available()) << "tried again before the pause";
            } else {
                // The tool took the list in time: the owner's text, through data control.
                EXPECT_EQ(clipboard.read_text(), Text("hostile text\r\n"));
            }
        }
        other_program_copies("after");
        EXPECT_TRUE(spin_until([&] { return clipboard.read_text() == Text("after"); }, 5000))
            << "the data-control connection was not made again";
        EXPECT_TRUE(preferred->connected());
    }
}

int open_descriptors() {
    return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size());
}

// 1,100 pastes of the tool's text that nobody reads, with the usual desktop limit of 1,024 open
// files: a few are written, the rest refused at once; the connection stays, and every
// descriptor is closed once the reader has gone.
TEST_F(DataControlClipboardTest, ABurstOfUnreadPastesIsCappedAndLeaksNothing) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit desktop = saved;
    desktop.rlim_cur = std::min<rlim_t>(1024, saved.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &desktop), 0);

    ASSERT_TRUE(clipboard->write_text(std::string(100000, 'x')));
    spin_for(100);
    const int before = open_descriptors();
    {
        HostileClient reader({"unread", "1100"});
        ASSERT_TRUE(reader.ready());
        spin_for(500);
        // The writes allowed at once, and what libwayland has received but not yet handed over.
        EXPECT_LE(open_descriptors(), before + 64);
        other_program_copies("after");
        EXPECT_EQ(clipboard->read_text(), Text("after")) << "the connection did not survive";
    }
    EXPECT_TRUE(spin_until([&] { return open_descriptors() <= before; }, 5000))
        << open_descriptors() << " descriptors open, " << before << " before";
    setrlimit(RLIMIT_NOFILE, &saved);
}

// An owner that exits after part of its text: the pipe ends as a whole text would, but the
// offer is gone, so nothing was read.
TEST_F(DataControlClipboardTest, AnOwnerThatDiesMidWayIsUnreadable) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        HostileClient owner({"die", "100000"});
        ASSERT_TRUE(owner.ready());
        EXPECT_TRUE(clipboard->has_text());
        const std::optional<Text> text = clipboard->read_text();
        EXPECT_FALSE(text.has_value()) << text->size() << " bytes taken as a whole text";
    }
}

// An owner that switches between a text and a picture every millisecond: a read gives its text
// or nothing, never an empty text.
TEST_F(DataControlClipboardTest, AClipboardFlippingToAPictureNeverReadsAsAnEmptyText) {
    HostileClient owner({"flip", "1"});
    ASSERT_TRUE(owner.ready());
    for (int press = 0; press < 40; ++press) {
        if (!clipboard->has_text()) continue;
        const std::optional<Text> text = clipboard->read_text();
        if (text) {
            EXPECT_EQ(*text, Text("hostile text\r\n")) << "press " << press;
        }
    }
}

// A reader that waits before it reads (a pipeline) gets the whole of the tool's text.
TEST_F(DataControlClipboardTest, ASlowReaderGetsTheWholeText) {
    std::string text;
    while (text.size() < 906352) text += "a line of the tool's text\r\n";
    text.resize(906352);
    ASSERT_TRUE(clipboard->write_text(text));
    ProcessResult pasted =
        run_process("sh", {"-c", "wl-paste --no-newline | (sleep 2; wc -c)"}, {}, 20000);
    ASSERT_TRUE(pasted.finished);
    // CR LF goes out as LF.
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(pasted.out.trimmed().toStdString(), std::to_string(text.size() - lines));
}

TEST(DataControlClipboardConnect, NoCompositorGivesNoClipboard) {
    QByteArray saved = qgetenv("WAYLAND_DISPLAY");
    qputenv("WAYLAND_DISPLAY", "/nonexistent/wayland-0");
    EXPECT_EQ(DataControlClipboard::connect(), nullptr);
    qputenv("WAYLAND_DISPLAY", saved);
}

}  // namespace
}  // namespace zurvane::testing
