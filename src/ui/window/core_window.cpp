/*
 * CoreWindow connects a definition's bindings to a backend's native window. Window calls are
 * forwarded to the native window by control name. Backend events such as clicks, ticks, feedback,
 * keys and closing are run through dispatch, which counts nested handlers and passes any escaping
 * exception to system().fail. When the count drops back to zero, after_handlers posts a pending
 * native close or the window's destruction to the event loop, so neither happens under a running
 * handler. While holds_ is nonzero, a closed window is kept until release brings it to zero.
 */
#include "ui/window/core_window.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "ui/window/window_core.h"
#include "ui/window/window_system.h"

namespace zurvane {

CoreWindow::CoreWindow(WindowCore& core, WindowId id, WindowDefinition definition)
    : core_(core), id_(id), definition_(std::move(definition)) {}

// closed_ is set first, so a closed() callback during native teardown returns early instead of
// notifying core_ and posting work.
CoreWindow::~CoreWindow() {
    // A backend may report the close while its window is taken down: nothing to do then.
    closed_ = true;
    native_.reset();
}

bool CoreWindow::create() {
    // *this is handed over as the receiver of the native window's events; a null result makes
    // create return false.
    native_ = core_.system().create_window(definition_, *this);
    return native_ != nullptr;
}

template <typename Handler>
void CoreWindow::dispatch(Handler&& handler) {
    // A counter rather than a flag, because a handler can re-enter dispatch, for instance by
    // calling raise_feedback.
    ++handlers_running_;
    try {
        handler();
    } catch (const std::bad_alloc&) {
        // Caught before std::exception, which it derives from, so out of memory gets its own
        // message.
        core_.system().fail(out_of_memory);
    } catch (const std::exception& error) {
        core_.system().fail(error.what());
    } catch (...) {
        core_.system().fail("an unknown exception escaped an event handler");
    }
    if (--handlers_running_ == 0) after_handlers();
}

// Once no handler of the window runs any more: a close asked for meanwhile is carried out from
// the event loop, and a closed window is destroyed there.
void CoreWindow::after_handlers() {
    // Needed because close and release call this directly, possibly from inside a handler.
    if (handlers_running_ > 0) return;
    if (closed_) {
        // The posted task captures core_ and the id rather than this, and the destruction waits
        // for the last release while holds_ is nonzero.
        if (holds_ == 0)
            core_.system().post([&core = core_, id = id_] { core.destroy_when_idle(id); });
    } else if (close_requested_ && !close_posted_) {
        // Repeated close calls post only one close.
        close_posted_ = true;
        core_.system().post([&core = core_, id = id_] {
            // The window is looked up again by id, since it may have been closed before the task
            // runs.
            if (CoreWindow* window = core.find_open(id)) window->native().close();
        });
    }
}

void CoreWindow::release() {
    if (--holds_ == 0) after_handlers();
}

void CoreWindow::run_created() {
    if (const ActionHandler* handler = definition_.bindings.created())
        dispatch([&] { (*handler)(*this); });
}

ControlIndex CoreWindow::index_of(std::string_view control) const {
    if (std::optional<std::size_t> index = definition_.index_of(control)) return *index;
    // An unknown control name throws; inside dispatch this ends up in system().fail.
    throw std::logic_error("the window has no control named \"" + std::string(control) + "\"");
}

const std::string& CoreWindow::name_of(ControlIndex control) const {
    return definition_.controls.at(control).name;
}

// --- Window ------------------------------------------------------------------------------------

Text CoreWindow::text(std::string_view control) const {
    return native_->text(index_of(control));
}

void CoreWindow::set_text(std::string_view control, std::string_view text) {
    native_->set_text(index_of(control), text);
}

bool CoreWindow::is_checked(std::string_view control) const {
    const ControlIndex index = index_of(control);
    const ControlKind kind = definition_.controls[index].kind;
    // For any other kind of control this is false without asking the native window.
    return (kind == ControlKind::radio_button || kind == ControlKind::check_box) &&
           native_->is_checked(index);
}

void CoreWindow::set_outer_height(int height) {
    native_->set_outer_height(height);
}

void CoreWindow::focus(std::string_view control) {
    native_->focus(index_of(control));
}

void CoreWindow::close() {
    // Called from a handler, after_handlers returns at once; the close is posted when dispatch's
    // count reaches zero.
    close_requested_ = true;
    after_handlers();
}

void CoreWindow::fill_canvas(std::string_view canvas) {
    native_->fill_canvas(index_of(canvas));
}

int CoreWindow::draw_on_canvas(std::string_view canvas, int x, int y, Colour colour,
                               std::string_view text) {
    return native_->draw_on_canvas(index_of(canvas), x, y, colour, text);
}

int CoreWindow::raise_feedback(std::string_view label, int first, int second) {
    int result = 0;
    // index_of runs inside dispatch, so an unknown label is reported through fail and result stays
    // 0.
    dispatch([&] {
        const ControlIndex index = index_of(label);
        if (const FeedbackHandler* handler = definition_.bindings.feedback(name_of(index)))
            result = (*handler)(*this, first, second);
    });
    return result;
}

// --- WindowEvents ------------------------------------------------------------------------------

void CoreWindow::clicked(ControlIndex push_button) {
    if (closed_) return;
    dispatch([&] { run_click(push_button); });
}

// This runs without its own dispatch; clicked and key_down's dispatch provide it.
void CoreWindow::run_click(ControlIndex push_button) {
    if (const ActionHandler* handler = definition_.bindings.click(name_of(push_button)))
        (*handler)(*this);
}

void CoreWindow::tick(ControlIndex timer) {
    if (closed_) return;
    // Without a handler, nothing is dispatched and after_handlers does not run.
    if (const ActionHandler* handler = definition_.bindings.tick(name_of(timer)))
        dispatch([&] { (*handler)(*this); });
}

int CoreWindow::feedback(ControlIndex label, int first, int second) {
    if (closed_) return 0;
    return raise_feedback(name_of(label), first, second);
}

KeyOutcome CoreWindow::key_down(std::optional<ControlIndex> focused, int key_code,
                                Modifiers modifiers) {
    if (closed_) return KeyOutcome::passed;
    // A focus index outside the control list counts as no focus.
    if (focused && *focused >= definition_.controls.size()) focused.reset();
    const ControlSpec* focused_control = focused ? &definition_.controls[*focused] : nullptr;
    const WindowKeyAction action =
        window_key_action(definition_, focused_control, key_code, modifiers);
    // Window-level key actions take precedence over the focused control's key handler, and the key
    // is always taken.
    if (action != WindowKeyAction::none) {
        dispatch([&] { carry_out(action, focused, key_code); });
        return KeyOutcome::taken;
    }
    if (focused_control == nullptr || key_code == key_code::none) return KeyOutcome::passed;
    const KeyHandler* handler = definition_.bindings.key(focused_control->name);
    if (handler == nullptr) return KeyOutcome::passed;
    bool pass_on = true;
    dispatch([&] { pass_on = (*handler)(*this, key_code, modifiers); });
    // A window that is closing takes no more input, so a key that closed it goes no further.
    return pass_on && !close_requested_ && !closed_ ? KeyOutcome::passed : KeyOutcome::swallowed;
}

void CoreWindow::carry_out(WindowKeyAction action, std::optional<ControlIndex> focused,
                           int key_code) {
    switch (action) {
        case WindowKeyAction::none:
        case WindowKeyAction::ignore:
            return;
        case WindowKeyAction::focus_next:
        case WindowKeyAction::focus_previous:
            if (auto next = next_focus(definition_, focused, action == WindowKeyAction::focus_next))
                native_->focus(*next);
            return;
        case WindowKeyAction::close_window:
            close();
            return;
        case WindowKeyAction::next_radio_button:
        case WindowKeyAction::previous_radio_button:
            if (!focused) return;
            if (auto next = next_radio_button(definition_, *focused,
                                              action == WindowKeyAction::next_radio_button)) {
                native_->focus(*next);
                native_->check(*next);
            }
            return;
        case WindowKeyAction::activate_access_key:
            if (auto target = access_key_control(definition_, key_code))
                activate_access_key(*target);
            return;
    }
}

void CoreWindow::activate_access_key(ControlIndex target) {
    switch (definition_.controls[target].kind) {
        case ControlKind::push_button:
            run_click(target);
            return;
        case ControlKind::radio_button:
            native_->focus(target);
            native_->check(target);
            return;
        case ControlKind::edit_box:
        case ControlKind::check_box:
            native_->focus(target);
            return;
        case ControlKind::label:
            // A label's access key goes to the control after it.
            if (auto next = next_focus(definition_, target, true)) native_->focus(*next);
            return;
        case ControlKind::canvas:
        case ControlKind::timer:
            return;
    }
}

// Repeated calls do nothing. Otherwise core_ is notified, and after_handlers posts destruction
// once no handler runs and nothing holds the window.
void CoreWindow::closed() {
    if (closed_) return;
    closed_ = true;
    core_.window_closed(*this);
    after_handlers();
}

}  // namespace zurvane
