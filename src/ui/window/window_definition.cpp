/*
 * Records which handler runs for which control event and looks up controls by name. Each on_ call
 * stores its handler and returns the same Bindings, so calls chain. on_created replaces its one
 * handler; the other calls append to the list for their event kind. named_controls flattens the
 * four lists into name and kind pairs for the window core to check when the window opens. index_of
 * and find_control search the controls in creation order.
 */
#include "ui/window/window_definition.h"

namespace zurvane {

Bindings& Bindings::on_created(ActionHandler handler) {
    // There is only one creation handler, so a second call replaces the first.
    created_ = std::move(handler);
    return *this;
}

Bindings& Bindings::on_click(std::string_view push_button, ActionHandler handler) {
    // Duplicate names are kept; the header's find returns the first match, so a later binding for
    // the same control is stored but never found.
    clicks_.push_back({std::string(push_button), std::move(handler)});
    return *this;
}

Bindings& Bindings::on_key(std::string_view edit_box, KeyHandler handler) {
    keys_.push_back({std::string(edit_box), std::move(handler)});
    return *this;
}

Bindings& Bindings::on_feedback(std::string_view label, FeedbackHandler handler) {
    feedbacks_.push_back({std::string(label), std::move(handler)});
    return *this;
}

Bindings& Bindings::on_tick(std::string_view timer, ActionHandler handler) {
    ticks_.push_back({std::string(timer), std::move(handler)});
    return *this;
}

// Each string_view points into a stored binding name, so the result is valid only while this
// Bindings lives and its lists are not changed.
std::vector<std::pair<std::string_view, ControlKind>> Bindings::named_controls() const {
    std::vector<std::pair<std::string_view, ControlKind>> named;
    for (const auto& binding : clicks_)
        named.emplace_back(binding.control, ControlKind::push_button);
    for (const auto& binding : keys_) named.emplace_back(binding.control, ControlKind::edit_box);
    for (const auto& binding : feedbacks_) named.emplace_back(binding.control, ControlKind::label);
    for (const auto& binding : ticks_) named.emplace_back(binding.control, ControlKind::timer);
    return named;
}

std::optional<std::size_t> WindowDefinition::index_of(std::string_view name) const {
    // A linear scan in creation order where the first match wins; names are meant to be unique
    // within a window.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].name == name) return i;
    return std::nullopt;
}

const ControlSpec* WindowDefinition::find_control(std::string_view name) const {
    std::optional<std::size_t> index = index_of(name);
    return index ? &controls[*index] : nullptr;
}

}  // namespace zurvane
