#include "support/fake_platform.h"

#include <algorithm>
#include <stdexcept>

namespace zurvane::testing {

// --- FakeWindow ---------------------------------------------------------------------------------

FakeWindow::FakeWindow(FakePlatform& platform, const WindowDefinition& definition,
                       WindowEvents& events)
    : platform_(platform),
      definition_(definition),
      events_(events),
      carets_(definition.controls.size(), 0),
      outer_height_(definition.properties.outer_height) {
    // texts_ and checked_ run parallel to definition.controls by index; carets all start at 0.
    for (const ControlSpec& control : definition.controls) {
        texts_.push_back(control.text);
        checked_.push_back(control.checked);
    }
}

// The map holds raw pointers, so each window removes itself when destroyed.
FakeWindow::~FakeWindow() {
    platform_.windows_.erase(id());
}

ControlIndex FakeWindow::index(std::string_view control) const {
    // An unknown control name throws logic_error, so a misspelt name fails the test instead of
    // reaching a wrong control.
    if (std::optional<std::size_t> found = definition_.index_of(control)) return *found;
    throw std::logic_error("no control " + std::string(control));
}

std::string FakeWindow::focused() const {
    // Empty string when no control has focus.
    return focused_ ? definition_.controls[*focused_].name : std::string();
}

void FakeWindow::set_text(ControlIndex control, std::string_view text) {
    const auto& row = definition_.controls[control];
    // Only edit boxes are logged, and only when log_edit_box_writes is set.
    if (platform_.log_edit_box_writes && row.kind == ControlKind::edit_box) {
        platform_.log.push_back("set_text " + row.name);
    }
    texts_[control] = Text(text);
    // Setting text puts the caret back at the start.
    carets_[control] = 0;
}

void FakeWindow::check(ControlIndex radio_button) {
    // Unchecks every radio button in the window, not per group, then checks the given one.
    for (std::size_t i = 0; i < definition_.controls.size(); ++i)
        if (definition_.controls[i].kind == ControlKind::radio_button) checked_[i] = false;
    checked_[radio_button] = true;
}

void FakeWindow::fill_canvas(ControlIndex) {
    // Filling clears the recorded draws, so canvas_draws holds only what was drawn since the last
    // fill.
    ++canvas_fills;
    canvas_draws.clear();
}

int FakeWindow::draw_on_canvas(ControlIndex canvas, int x, int y, Colour colour,
                               std::string_view text) {
    canvas_draws.push_back({definition_.controls[canvas].name, x, y, colour, Text(text)});
    // Width is canvas_char_width per byte of text: with a width of 8, "abc" gives 24.
    return platform_.canvas_char_width * static_cast<int>(text.size());
}

void FakeWindow::show(WindowMode mode) {
    mode_ = mode;
    // Every show counts as one activation, whatever the mode.
    ++activations;
}

void FakeWindow::restore() {
    minimised = false;
    ++restores;
}

void FakeWindow::close() {
    // Closing twice is harmless: the closed event is sent only once.
    if (closed_) return;
    closed_ = true;
    events_.closed();
}

void FakeWindow::click(std::string_view control) {
    const ControlIndex clicked = index(control);
    // A check box toggles before the event, so the handler sees the new state.
    if (definition_.controls[clicked].kind == ControlKind::check_box)
        checked_[clicked] = !checked_[clicked];
    events_.clicked(clicked);
    platform_.run_posted();
}

bool FakeWindow::press_key(int key_code, Modifiers modifiers) {
    // Sends the key only; unlike type_key, nothing is inserted into the control.
    const bool passed = events_.key_down(focused_, key_code, modifiers) == KeyOutcome::passed;
    platform_.run_posted();
    return passed;
}

bool FakeWindow::type_key(int key_code, Modifiers modifiers) {
    // Focus is taken before the event, so the character goes to the control focused at the press
    // even if the handler moves focus.
    const std::optional<ControlIndex> focused = focused_;
    const bool passed = events_.key_down(focused, key_code, modifiers) == KeyOutcome::passed;
    if (passed && focused) insert_typed(*focused, key_code, modifiers);
    platform_.run_posted();
    return passed;
}

void FakeWindow::insert_typed(ControlIndex focused, int key_code, Modifiers modifiers) {
    const ControlSpec& control = definition_.controls[focused];
    // Ctrl or Alt turns the key into a command, so nothing is typed.
    if (modifiers.has(modifier::ctrl) || modifiers.has(modifier::alt)) return;
    if (control.kind == ControlKind::check_box && key_code == key_code::space)
        checked_[focused] = !checked_[focused];
    if (control.kind != ControlKind::edit_box) return;
    std::string typed;
    // Letters are lower case unless Shift is held; digits and space are typed as they are; Enter
    // gives CRLF only in multi-line boxes. Any other key inserts an empty string, leaving the text
    // as it was.
    if (key_code >= 'A' && key_code <= 'Z')
        typed = static_cast<char>(modifiers.has(modifier::shift) ? key_code : key_code - 'A' + 'a');
    else if ((key_code >= '0' && key_code <= '9') || key_code == key_code::space)
        typed = static_cast<char>(key_code);
    else if (key_code == key_code::enter && control.multi_line)
        typed = "\r\n";
    // Inserted at the caret, which then moves past it by bytes: caret 2 in "ab" with Shift+C gives
    // "abC" and caret 3.
    texts_[focused].insert(carets_[focused], typed);
    carets_[focused] += typed.size();
}

void FakeWindow::tick(std::string_view timer) {
    events_.tick(index(timer));
    platform_.run_posted();
}

void FakeWindow::type_text(std::string_view edit_box, std::string_view text) {
    const ControlIndex control = index(edit_box);
    // Replaces the whole text with no key events and puts the caret at its end.
    texts_[control] = Text(text);
    carets_[control] = text.size();
}

void FakeWindow::user_close() {
    // Unlike close, also drains the posted tasks, as a close by the user would.
    close();
    platform_.run_posted();
}

// --- FakePlatform -------------------------------------------------------------------------------

FakePlatform::FakePlatform() = default;
FakePlatform::~FakePlatform() = default;

std::unique_ptr<NativeWindow> FakePlatform::create_window(const WindowDefinition& definition,
                                                          WindowEvents& events) {
    auto window = std::make_unique<FakeWindow>(*this, definition, events);
    // The caller owns the window; the map and opened only record it by its events' id.
    windows_[events.id()] = window.get();
    opened.push_back(events.id());
    return window;
}

WindowId FakePlatform::open_window(WindowDefinition definition, WindowMode mode) {
    // Opens through core_ and then drains posted tasks, so the window is settled when the id
    // returns.
    const WindowId id = core_.open_window(std::move(definition), mode);
    run_posted();
    return id;
}

void FakePlatform::run_modal_loop(NativeWindow& native) {
    auto& window = static_cast<FakeWindow&>(native);
    // Tests act inside the modal loop through during_modal; if that leaves the window open, it is
    // closed as the user would, so the loop always ends.
    if (during_modal) during_modal(window);
    run_posted();
    if (!window.is_closed()) window.user_close();
}

void FakePlatform::run_posted() {
    // Tasks posted while draining run in the same drain; each is popped before it runs so it can
    // post more without disturbing the queue.
    while (!posted_.empty()) {
        std::function<void()> task = std::move(posted_.front());
        posted_.pop_front();
        task();
    }
}

void FakePlatform::show_message_box(std::string_view text, std::string_view title) {
    log.push_back("message_box");
    message_boxes.push_back({Text(text), Text(title)});
    // boxes_open_ counts nested boxes, and most_boxes_open keeps the highest count, catching a box
    // opened while another is showing.
    most_boxes_open = std::max(most_boxes_open, ++boxes_open_);
    if (during_message_box) during_message_box();
    run_posted();  // the box's own loop
    --boxes_open_;
}

int FakePlatform::raise_feedback(WindowId window, std::string_view label, int first, int second) {
    // Goes through core_ and drains posted tasks before returning the result.
    const int result = core_.raise_feedback(window, label, first, second);
    run_posted();
    return result;
}

bool FakePlatform::press_hotkey(int key_code, int presses) {
    // Uses the first grab with that key code, whatever its modifiers; returns false when none has
    // it.
    for (const Grab& grab : grabs) {
        if (grab.key_code != key_code) continue;
        GlobalKeyPress handler = keys_.handler_;  // the handler may be replaced while it runs
        // presses repeats the press that many times for the same grab; the posted tasks run once
        // after all of them.
        for (int i = 0; i < presses && handler; ++i) handler(grab.window, grab.id);
        run_posted();
        return true;
    }
    return false;
}

void FakePlatform::deliver_press(WindowId window, int id) {
    // Delivers without checking that any grab exists for the window and id.
    GlobalKeyPress handler = keys_.handler_;  // the handler may be replaced while it runs
    if (handler) handler(window, id);
    run_posted();
}

FakeWindow& FakePlatform::window(WindowId id) {
    auto it = windows_.find(id);
    // An unknown id throws logic_error, failing the test at once.
    if (it == windows_.end()) throw std::logic_error("no window " + std::to_string(id));
    return *it->second;
}

bool FakePlatform::Clipboard::has_text() {
    platform_.log.push_back("has_text");
    const bool offers = platform_.clipboard.has_value();
    // With clipboard_becomes_picture_after_offer set, the text disappears right after being
    // offered, so a following read returns nullopt.
    if (platform_.clipboard_becomes_picture_after_offer) platform_.clipboard = std::nullopt;
    return offers;
}

std::optional<Text> FakePlatform::Clipboard::read_text() {
    platform_.log.push_back("read");
    // clipboard_unreadable makes reads fail even when text is held.
    if (platform_.clipboard_unreadable) return std::nullopt;
    return platform_.clipboard;  // nullopt when it holds no text
}

bool FakePlatform::Clipboard::write_text(std::string_view text) {
    platform_.log.push_back("write");
    // On a failed write the clipboard keeps its old contents.
    if (platform_.clipboard_write_fails) return false;
    platform_.clipboard = Text(text);
    return true;
}

bool FakePlatform::Keys::grab(WindowId window, int id, int key_code, Modifiers modifiers) {
    const auto& held = platform_.keys_held_elsewhere;
    // Refused when the key is held elsewhere, with any modifiers, or already grabbed here with the
    // same modifiers; the same key with other modifiers is accepted.
    const bool held_elsewhere = std::find(held.begin(), held.end(), key_code) != held.end();
    const bool held_here = std::any_of(
        platform_.grabs.begin(), platform_.grabs.end(),
        [&](const Grab& g) { return g.key_code == key_code && g.modifiers == modifiers; });
    if (held_elsewhere || held_here) return false;
    platform_.grabs.push_back({window, id, modifiers, key_code});
    return true;
}

bool FakePlatform::Keys::in_force(WindowId window, int id) const {
    const auto& grabs = platform_.grabs;
    // Matches on window and id only, not on the key.
    return std::any_of(grabs.begin(), grabs.end(),
                       [&](const Grab& g) { return g.window == window && g.id == id; });
}

bool FakePlatform::Keys::release(WindowId window, int id) {
    auto& grabs = platform_.grabs;
    // Removes only the first grab matching window and id; false when none matches.
    auto it = std::find_if(grabs.begin(), grabs.end(),
                           [&](const Grab& g) { return g.window == window && g.id == id; });
    if (it == grabs.end()) return false;
    grabs.erase(it);
    return true;
}

}  // namespace zurvane::testing
