/*
 * Implements the Qt window system: windows are made as QtWindow objects, the main loop is a local
 * QEventLoop whose address lets quit_event_loop end it, and a modal loop is handed to the window
 * itself. Posted tasks are queued on a private QObject, so they run on a later pass of the event
 * loop. The frame last seen around a window is kept per kind, normal at index 0 and tool window at
 * 1. Message boxes block every window, and fail reports the error before ending the process.
 */
#include "platform/qt/qt_window_system.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QMessageBox>
#include <QObject>
#include <QPixmapCache>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window.h"
#include "ui/window/ui_text.h"

namespace zurvane {

QtWindowSystem::QtWindowSystem(WindowFrames& frames, const NativeKeyTable& keys)
    : frames_(frames), keys_(keys), posted_(std::make_unique<QObject>()) {
    // The tool ends when its own windows are gone; Qt would not count tool windows.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zurvane/zurvane.png")));
}

QtWindowSystem::~QtWindowSystem() = default;

std::unique_ptr<NativeWindow> QtWindowSystem::create_window(const WindowDefinition& definition,
                                                            WindowEvents& events) {
    return std::make_unique<QtWindow>(*this, definition, events);
}

void QtWindowSystem::run_event_loop() {
    QEventLoop loop;
    // main_loop_ is set only while exec runs, so quit_event_loop called outside that time does
    // nothing.
    main_loop_ = &loop;
    loop.exec();
    main_loop_ = nullptr;
}

void QtWindowSystem::quit_event_loop() {
    if (main_loop_ != nullptr) main_loop_->quit();
}

void QtWindowSystem::run_modal_loop(NativeWindow& window) {
    static_cast<QtWindow&>(window).run_until_closed();
}

void QtWindowSystem::post(std::function<void()> task) {
    // Queued, so the task runs on a later pass of the event loop and never inside this call.
    QMetaObject::invokeMethod(posted_.get(), std::move(task), Qt::QueuedConnection);
}

void QtWindowSystem::native_window_destroyed(WId window) {
    QWidget* widget = QWidget::find(window);
    // Only a top-level widget is closed, so a child widget found under that id is left alone.
    if (widget != nullptr && widget->isWindow()) widget->close();
}

std::optional<FrameExtents> QtWindowSystem::known_frame(bool tool_window) const {
    return frames_seen_[tool_window ? 1 : 0];
}

void QtWindowSystem::remember_frame(bool tool_window, FrameExtents frame) {
    frames_seen_[tool_window ? 1 : 0] = frame;
}

void QtWindowSystem::show_message_box(std::string_view text, std::string_view title) {
    // As for a closed window (QtWindow): the pictures of the box's button go once the box has.
    struct ClearPixmapsAfter {
        ~ClearPixmapsAfter() { QPixmapCache::clear(); }
    } clear_pixmaps_after;
    QMessageBox box;
    box.setWindowTitle(to_qstring(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(to_qstring(text));
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* ok = box.addButton(to_qstring(ui_text("确定")), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // Every window of the tool is blocked; timers and hotkeys still come through its loop.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtWindowSystem::fail(std::string_view what) {
    std::fprintf(stderr, "zurvane: %s\n", std::string(what).c_str());
    QMessageBox::critical(nullptr, QStringLiteral("Zurvane"),
                          to_qstring(ui_text("程序遇到无法继续的错误，将退出。")));
    std::fflush(nullptr);
    // _Exit skips destructors and atexit handlers, so every stream is flushed by hand first.
    std::_Exit(255);
}

}  // namespace zurvane
