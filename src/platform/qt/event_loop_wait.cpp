#include "platform/qt/event_loop_wait.h"

#include <poll.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <utility>
#include <vector>

namespace zurvane {

namespace {

// What the user asked of a window while a wait held input back.
struct HeldClose {
    QPointer<QWidget> window;
    // The key press of an Esc, which the window's own rules judge; null for a close from outside.
    std::unique_ptr<QKeyEvent> escape;
};

// Holds the user's input back while a wait runs: keys, clicks and drops are dropped (a late click
// could start another action on what the wait changes), and a close (the window manager's, or
// Esc) is kept to be carried out once no wait runs any more. Pointer moves go through: they start
// nothing, and Qt loses track of the pointer without them (a click afterwards may go nowhere).
class InputHold final : public QObject {
public:
    static InputHold& instance() {
        static InputHold hold;
        return hold;
    }

    void begin_wait() {
        if (waits_++ == 0) QCoreApplication::instance()->installEventFilter(this);
    }

    void end_wait() {
        if (--waits_ > 0) return;
        QCoreApplication::instance()->removeEventFilter(this);
        // Later, from the event loop: the code that waited carries on first, and may wait again.
        if (!held_.empty()) QTimer::singleShot(0, this, [this] { carry_out(); });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Close:
                // The tool's own closes go through; the window system's wait. Qt hands those to
                // the native window first, then to its widget.
                if (!event->spontaneous()) return false;
                hold({widget_of(receiver), nullptr});
                event->ignore();
                return true;
            case QEvent::KeyPress:
                if (const auto* key = static_cast<QKeyEvent*>(event);
                    key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
                    hold({widget_of(receiver), std::unique_ptr<QKeyEvent>(key->clone())});
                return true;
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return true;
            default:
                return false;
        }
    }

private:
    // The tool's top-level widget that receiver is or belongs to, if any.
    static QWidget* widget_of(QObject* receiver) {
        if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window();
        if (auto* window = qobject_cast<QWindow*>(receiver)) return QWidget::find(window->winId());
        return nullptr;
    }

    void hold(HeldClose close) {
        if (close.window == nullptr) return;
        for (const HeldClose& held : held_) {
            if (held.window == close.window &&
                (held.escape == nullptr) == (close.escape == nullptr))
                return;
        }
        held_.push_back(std::move(close));
    }

    void carry_out() {
        if (waits_ > 0) return;  // carried out when that wait ends
        std::vector<HeldClose> held;
        held.swap(held_);
        for (HeldClose& close : held) {
            if (close.window == nullptr) continue;
            if (close.escape == nullptr) {
                close.window->close();
                continue;
            }
            // As if pressed now, where the window's keys go.
            QWidget* focused = QApplication::focusWidget();
            QWidget* target = focused != nullptr && focused->window() == close.window
                                  ? focused
                                  : static_cast<QWidget*>(close.window);
            QCoreApplication::sendEvent(target, close.escape.get());
        }
    }

    int waits_ = 0;
    std::vector<HeldClose> held_;
};

}  // namespace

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
        InputHold& hold = InputHold::instance();
        hold.begin_wait();
        const int result = loop.exec();
        hold.end_wait();
        // -1: the loop cannot run (the application is ending); wait without it.
        if (result != -1) return;
    }
    pollfd socket{fd, POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left.count()));
}

}  // namespace zurvane
