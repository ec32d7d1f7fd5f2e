// An in-memory backend for the unit tests of the windows: the real window core over fake native
// windows that remember their controls' state, and a clipboard, message boxes and global keys
// that record what the handlers did. User actions go through the core exactly as a backend's
// events do, and posted work runs after each of them, as an event loop would run it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/window/native_window.h"
#include "ui/window/platform.h"
#include "ui/window/window_core.h"
#include "ui/window/window_system.h"

namespace zurvane::testing {

struct CanvasDraw {
    std::string canvas;
    int x, y;
    Colour colour;
    Text text;
};

class FakePlatform;

class FakeWindow final : public NativeWindow {
public:
    FakeWindow(FakePlatform& platform, const WindowDefinition& definition, WindowEvents& events);
    ~FakeWindow() override;

    // NativeWindow
    Text text(ControlIndex control) const override { return texts_[control]; }
    void set_text(ControlIndex control, std::string_view text) override;
    bool is_checked(ControlIndex control) const override { return checked_[control]; }
    void check(ControlIndex radio_button) override;
    void focus(ControlIndex control) override { focused_ = control; }
    void set_outer_height(int height) override { outer_height_ = height; }
    void fill_canvas(ControlIndex canvas) override;
    int draw_on_canvas(ControlIndex canvas, int x, int y, Colour colour,
                       std::string_view text) override;
    void show(WindowMode mode) override;
    bool is_minimised() const override { return minimised; }
    void restore() override;
    void activate() override { ++activations; }
    void close() override;

    // The same, by control name, for the tests.
    WindowId id() const { return events_.id(); }
    Text text(std::string_view control) const { return texts_[index(control)]; }
    bool is_checked(std::string_view control) const { return checked_[index(control)]; }
    void focus(std::string_view control) { focused_ = index(control); }
    // The focused control's name; empty when the window itself has the focus.
    std::string focused() const;
    std::size_t caret(std::string_view edit_box) const { return carets_[index(edit_box)]; }

    // What a user does. A click of a check box toggles it.
    void click(std::string_view control);
    // The key goes to the window as a backend reports it. Returns true if the core passed it on
    // to the focused control as ordinary input (which the fake then ignores).
    bool press_key(int key_code, Modifiers modifiers = {});
    bool press_key(int key_code, int modifiers) {
        return press_key(key_code, Modifiers::from_bits(modifiers));
    }
    // As press_key, and a key passed on to an edit box is typed there: letters, digits and space
    // at the caret, Enter as a line break in a multi-line box; Space toggles a check box.
    bool type_key(int key_code, Modifiers modifiers = {});
    void tick(std::string_view timer);
    // Replaces the box's text as typing would, the caret at its end.
    void type_text(std::string_view edit_box, std::string_view text);
    void check(std::string_view radio_button) { check(index(radio_button)); }
    void user_close();  // the close button

    const WindowDefinition& definition() const { return definition_; }
    WindowMode mode() const { return mode_; }
    int outer_height() const { return outer_height_; }
    bool is_closed() const { return closed_; }
    bool minimised = false;
    int activations = 0;
    int restores = 0;
    std::vector<CanvasDraw> canvas_draws;  // since the last fill
    int canvas_fills = 0;

private:
    ControlIndex index(std::string_view control) const;
    void insert_typed(ControlIndex focused, int key_code, Modifiers modifiers);

    FakePlatform& platform_;
    const WindowDefinition& definition_;  // the core's copy, alive as long as this window
    WindowEvents& events_;
    std::vector<Text> texts_;
    std::vector<bool> checked_;
    std::vector<std::size_t> carets_;
    std::optional<ControlIndex> focused_;
    WindowMode mode_ = WindowMode::modeless;
    int outer_height_;
    bool closed_ = false;
};

class FakePlatform final : public WindowSystem {
public:
    FakePlatform();
    ~FakePlatform() override;

    // The platform as the portable windows take it.
    operator Platform&() { return platform_; }
    WindowCore& core() { return core_; }

    // Test knobs. clipboard nullopt: it offers no text (a picture, say).
    std::optional<Text> clipboard;
    bool clipboard_unreadable = false;   // offers text, but reading fails
    bool clipboard_write_fails = false;  // the old contents stay
    // Another program puts a picture there just after has_text answered.
    bool clipboard_becomes_picture_after_offer = false;
    std::vector<int> keys_held_elsewhere;  // grabs of these key codes are refused
    int canvas_char_width = 11;            // width of every byte drawn on a canvas

    // Run while a message box or a modal window is open, as the user's doing meanwhile. A modal
    // window still open afterwards is closed with its close button.
    std::function<void()> during_message_box;
    std::function<void(FakeWindow&)> during_modal;

    struct MessageBox {
        Text text, title;
    };
    std::vector<MessageBox> message_boxes;
    int most_boxes_open = 0;  // the most message boxes open at one time
    struct Grab {
        WindowId window;
        int id;
        Modifiers modifiers;
        int key_code;
    };
    std::vector<Grab> grabs;            // in force
    std::vector<std::string> log;       // clipboard and message box calls, in order
    bool log_edit_box_writes = false;   // also "set_text NAME" for each edit box written
    std::vector<WindowId> opened;       // every window made, in order
    std::vector<std::string> failures;  // what the core reported as fatal

    // The window core's calls, for the tests.
    WindowId open_window(WindowDefinition definition, WindowMode mode);
    bool window_exists(WindowId window) const { return core_.window_exists(window); }
    int raise_feedback(WindowId window, std::string_view label, int first, int second);

    // A press of key_code anywhere on the desktop; false if no grab holds it. Several presses
    // arrive back to back, as a held key's repeats pile up while the loop is busy.
    bool press_hotkey(int key_code, int presses = 1);
    // A press notification with any window and id, as a global-key source would deliver it.
    void deliver_press(WindowId window, int id);
    bool has_press_handler() const { return static_cast<bool>(keys_.handler_); }
    FakeWindow& window(WindowId id);
    std::size_t open_window_count() const { return windows_.size(); }
    // Runs the posted work, as the event loop would between events.
    void run_posted();

    // WindowSystem
    std::unique_ptr<NativeWindow> create_window(const WindowDefinition& definition,
                                                WindowEvents& events) override;
    void run_event_loop() override { run_posted(); }
    void quit_event_loop() override {}
    void run_modal_loop(NativeWindow& window) override;
    void post(std::function<void()> task) override { posted_.push_back(std::move(task)); }
    void show_message_box(std::string_view text, std::string_view title) override;
    void fail(std::string_view what) override { failures.emplace_back(what); }

private:
    friend class FakeWindow;

    class Clipboard final : public SystemClipboard {
    public:
        explicit Clipboard(FakePlatform& platform) : platform_(platform) {}
        bool has_text() override;
        std::optional<Text> read_text() override;
        bool write_text(std::string_view text) override;

    private:
        FakePlatform& platform_;
    };

    class Keys final : public GlobalKeys {
    public:
        explicit Keys(FakePlatform& platform) : platform_(platform) {}
        bool grab(WindowId window, int id, int key_code, Modifiers modifiers) override;
        bool release(WindowId window, int id) override;
        void set_press_handler(GlobalKeyPress handler) override { handler_ = std::move(handler); }
        KeyRefusal last_refusal() const override { return KeyRefusal::taken; }
        // Only while its grab is in `grabs`: a test takes one out as a desktop drops a key.
        bool in_force(WindowId window, int id) const override;
        GlobalKeyPress handler_;

    private:
        FakePlatform& platform_;
    };

    std::map<WindowId, FakeWindow*> windows_;  // the native windows the core holds
    std::deque<std::function<void()>> posted_;
    int boxes_open_ = 0;
    Clipboard clipboard_{*this};
    Keys keys_{*this};
    WindowCore core_{*this};
    Platform platform_{core_, clipboard_, keys_};
};

}  // namespace zurvane::testing
