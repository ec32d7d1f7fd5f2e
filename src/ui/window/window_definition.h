// A window described as data: its properties, its controls in creation order, and which handler
// runs for which event of which control. Every backend realises the same definition; the window
// core (window_core.h) runs its handlers.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text.h"
#include "ui/window/keys.h"

namespace zurvane {

class Window;

enum class ControlKind { edit_box, push_button, radio_button, check_box, label, canvas, timer };

// How a label lays out its text.
enum class LabelText {
    single_line,      // one line, left-aligned, vertically centred
    wrapped,          // CR LF breaks lines, long lines wrap at words, from the top, left-aligned
    wrapped_centred,  // as wrapped, every line centred horizontally
};

// A rectangle in the client area, in pixels at 100 % (96 DPI).
struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// One row of a window's layout table.
struct ControlSpec {
    std::string name{};  // the stored name, such as "编辑框1"; unique within its window
    ControlKind kind = ControlKind::label;
    Text text{};  // caption or initial text
    Box box{};
    bool shown = true;
    bool tab_stop = false;
    int font_height = 0;  // own font: character height in pixels, weight 400; 0 = default GUI font
    bool multi_line = false;  // edit boxes: multi-line with word wrap and a vertical scroll bar
    bool checked = false;  // radio buttons (the window's radio buttons form one group), check boxes
    LabelText label_text = LabelText::single_line;
    int interval_ms = 0;  // timers: the first tick comes one interval after creation
};

struct WindowProperties {
    Text caption{};
    int outer_width = 0, outer_height = 0;  // frame and title bar included
    bool minimise_button = false;    // the close button is always there; never a maximise button
    bool tool_window = false;        // narrow title bar, no taskbar button
    bool esc_closes = false;         // bare Esc closes the window
    bool enter_moves_focus = false;  // bare Enter moves the focus like Tab
};

using ActionHandler = std::function<void(Window&)>;
// A key going down in an edit box, before the box processes it. key_code is a virtual-key code
// with the keypad folded onto the main keyboard. Returns false to swallow the key, true to let
// the box process it as usual.
using KeyHandler = std::function<bool(Window&, int key_code, Modifiers modifiers)>;
// A label's feedback event with its two integers; returns the event's result.
using FeedbackHandler = std::function<int(Window&, int first, int second)>;

// Which handler runs for which event. Each kind of event has its own binding call, so a handler
// of the wrong shape does not compile; the window core checks when the window opens that each
// named control exists and is of the kind its event needs.
class Bindings {
public:
    // The window: after its controls exist, before it is first shown.
    Bindings& on_created(ActionHandler handler);
    Bindings& on_click(std::string_view push_button, ActionHandler handler);
    Bindings& on_key(std::string_view edit_box, KeyHandler handler);
    Bindings& on_feedback(std::string_view label, FeedbackHandler handler);
    Bindings& on_tick(std::string_view timer, ActionHandler handler);

    template <typename Handler>
    struct Binding {
        std::string control;
        Handler handler;
    };

    const ActionHandler* created() const { return created_ ? &created_ : nullptr; }
    const ActionHandler* click(std::string_view control) const { return find(clicks_, control); }
    const KeyHandler* key(std::string_view control) const { return find(keys_, control); }
    const FeedbackHandler* feedback(std::string_view control) const {
        return find(feedbacks_, control);
    }
    const ActionHandler* tick(std::string_view control) const { return find(ticks_, control); }

    // Every control named by a binding, with the kind of control its event needs.
    std::vector<std::pair<std::string_view, ControlKind>> named_controls() const;

private:
    template <typename Handler>
    static const Handler* find(const std::vector<Binding<Handler>>& bindings,
                               std::string_view control) {
        for (const auto& binding : bindings)
            if (binding.control == control) return &binding.handler;
        return nullptr;
    }

    ActionHandler created_;
    std::vector<Binding<ActionHandler>> clicks_;
    std::vector<Binding<KeyHandler>> keys_;
    std::vector<Binding<FeedbackHandler>> feedbacks_;
    std::vector<Binding<ActionHandler>> ticks_;
};

struct WindowDefinition {
    WindowProperties properties;
    std::vector<ControlSpec> controls;  // creation order, which is also the Tab order
    Bindings bindings;

    // The control's index in creation order.
    std::optional<std::size_t> index_of(std::string_view name) const;
    const ControlSpec* find_control(std::string_view name) const;
};

}  // namespace zurvane
