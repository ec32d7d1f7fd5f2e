// The window behaviour every backend shows alike, on the Qt backend: real widgets on a real X
// display with a window manager (run_on_desktop.sh starts one). Keys go to the focused widget as
// the X keyboard delivers them, keysym included, so they pass the backend's key filter and key
// table as a user's do. Without a display the cases are skipped.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <string>

#include "platform/qt/multi_line_edit_box.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_window_system.h"
#include "platform/x11/x11_key_table.h"
#include "platform/x11/x11_window_frames.h"
#include "support/null_services.h"
#include "support/window_contract.h"
#include "ui/window/global_keys.h"

namespace zurvane::testing {
namespace {

// The Qt window system, with failures recorded instead of ending the process and the windows'
// widgets kept for the driver.
class RecordingWindowSystem final : public QtWindowSystem {
public:
    using QtWindowSystem::QtWindowSystem;

    std::unique_ptr<NativeWindow> create_window(const WindowDefinition& definition,
                                                WindowEvents& events) override {
        std::unique_ptr<NativeWindow> window = QtWindowSystem::create_window(definition, events);
        widgets[events.id()] = &static_cast<QtWindow&>(*window).widget();
        newest = widgets[events.id()];
        return window;
    }
    void fail(std::string_view what) override { failures.emplace_back(what); }

    std::map<WindowId, QPointer<QWidget>> widgets;
    QPointer<QWidget> newest;
    std::vector<std::string> failures;
};

// What the keyboard sends for a key: Qt's key and the text it types.
struct TypedKey {
    int qt_key;
    QString text;
};

TypedKey typed_key(int key_code, Modifiers modifiers) {
    const bool shift = modifiers.has(modifier::shift);
    if (key_code >= 'A' && key_code <= 'Z') {
        const QChar letter(shift ? key_code : key_code - 'A' + 'a');
        return {Qt::Key_A + (key_code - 'A'), QString(letter)};
    }
    if (key_code >= '0' && key_code <= '9')
        return {Qt::Key_0 + (key_code - '0'), QString(QChar(key_code))};
    switch (key_code) {
        case key_code::tab:
            return shift ? TypedKey{Qt::Key_Backtab, {}} : TypedKey{Qt::Key_Tab, "\t"};
        case key_code::enter:
            return {Qt::Key_Return, "\r"};
        case key_code::esc:
            return {Qt::Key_Escape, "\x1b"};
        case key_code::space:
            return {Qt::Key_Space, " "};
        case key_code::left:
            return {Qt::Key_Left, {}};
        case key_code::up:
            return {Qt::Key_Up, {}};
        case key_code::right:
            return {Qt::Key_Right, {}};
        case key_code::down:
            return {Qt::Key_Down, {}};
    }
    ADD_FAILURE() << "the driver does not know key " << key_code;
    return {Qt::Key_unknown, {}};
}

Qt::KeyboardModifiers qt_modifiers(Modifiers modifiers) {
    Qt::KeyboardModifiers held;
    if (modifiers.has(modifier::ctrl)) held |= Qt::ControlModifier;
    if (modifiers.has(modifier::shift)) held |= Qt::ShiftModifier;
    if (modifiers.has(modifier::alt)) held |= Qt::AltModifier;
    return held;
}

// Runs Qt's event loop for a while.
void run_events_for(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

class QtDriver final : public ContractDriver {
public:
    Platform& platform() override { return platform_; }

    void press(int key_code, Modifiers modifiers) override {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) target = QApplication::activeWindow();
        if (target == nullptr) {
            ADD_FAILURE() << "no window of the tool has the keyboard";
            return;
        }
        const TypedKey key = typed_key(key_code, modifiers);
        std::vector<std::uint32_t> keysyms = keys_.native_keys(key_code);
        // Shift+Tab comes as its own keysym, as the X keyboard maps it.
        if (key.qt_key == Qt::Key_Backtab) keysyms = {XK_ISO_Left_Tab};
        const std::uint32_t keysym = keysyms.empty() ? 0 : keysyms.front();
        const std::uint32_t state = x_modifier_mask(modifiers);
        const QPointer<QWidget> receiver = target;
        QKeyEvent down(QEvent::KeyPress, key.qt_key, qt_modifiers(modifiers), 0, keysym, state,
                       key.text);
        QApplication::sendEvent(receiver, &down);
        if (receiver) {
            QKeyEvent up(QEvent::KeyRelease, key.qt_key, qt_modifiers(modifiers), 0, keysym, state,
                         key.text);
            QApplication::sendEvent(receiver, &up);
        }
        settle();
    }

    void click(WindowId window, std::string_view push_button) override {
        auto* button = control<QAbstractButton>(window, push_button);
        ASSERT_NE(button, nullptr) << "no push button " << push_button;
        button->click();
        settle();
    }

    std::string focused_control(WindowId window) override {
        QWidget* top = system_.widgets[window];
        if (top == nullptr) return {};
        // The control is the focused widget or one that holds it; only controls have names.
        for (QWidget* w = top->focusWidget(); w != nullptr && w != top; w = w->parentWidget())
            if (!w->objectName().isEmpty()) return w->objectName().toStdString();
        return {};
    }

    std::size_t caret(WindowId window, std::string_view edit_box) override {
        if (auto* box = dynamic_cast<MultiLineEditBox*>(control<QWidget>(window, edit_box)))
            return static_cast<std::size_t>(box->caret_position());
        if (auto* edit = control<QLineEdit>(window, edit_box))
            return static_cast<std::size_t>(edit->cursorPosition());
        ADD_FAILURE() << "no edit box " << edit_box;
        return 0;
    }

    // Posted work and the X server's answers; then, for a newly shown window, until the window
    // manager has given it the keyboard.
    void settle() override {
        run_events_for(20);
        for (int waited = 0; waited < 5000 && waiting_for_activation(); waited += 20)
            run_events_for(20);
    }

    std::vector<std::string> failures() override { return system_.failures; }

private:
    bool waiting_for_activation() const {
        const QWidget* newest = system_.newest;
        return newest != nullptr && newest->isVisible() && !newest->isActiveWindow();
    }

    template <typename Widget>
    Widget* control(WindowId window, std::string_view name) {
        QWidget* top = system_.widgets[window];
        if (top == nullptr) return nullptr;
        return top->findChild<Widget*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }

    X11KeyTable keys_;
    X11WindowFrames frames_;
    RecordingWindowSystem system_{frames_, keys_};
    WindowCore core_{system_};
    NullClipboard clipboard_;
    NoGlobalKeys global_keys_;
    Platform platform_{core_, clipboard_, global_keys_};
};

ZURVANE_WINDOW_CONTRACT(Qt, []() -> std::unique_ptr<ContractDriver> {
    if (qApp == nullptr) return nullptr;
    return std::make_unique<QtDriver>();
});

}  // namespace
}  // namespace zurvane::testing
