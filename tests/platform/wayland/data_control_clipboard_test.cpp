// The data-control clipboard against a real compositor (headless sway), with wl-copy and wl-paste
// as the other programs: what they put there is read, what the tool puts there they read, while
// the tool has no window at all, let alone the keyboard focus.
#include "platform/wayland/data_control_clipboard.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <chrono>
#include <string>

#include "event_loop.h"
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

TEST(DataControlClipboardConnect, NoCompositorGivesNoClipboard) {
    QByteArray saved = qgetenv("WAYLAND_DISPLAY");
    qputenv("WAYLAND_DISPLAY", "/nonexistent/wayland-0");
    EXPECT_EQ(DataControlClipboard::connect(), nullptr);
    qputenv("WAYLAND_DISPLAY", saved);
}

}  // namespace
}  // namespace zurvane::testing
