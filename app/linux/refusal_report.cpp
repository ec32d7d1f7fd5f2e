/*
 * Wraps a source of global keys so that each of its refusals becomes one line through the given
 * say function. Refusals arrive two ways: a failed grab, whose reason is read back with
 * last_refusal, and a late refusal the source hands to the handler set in the constructor. Both go
 * through report, which says each pair of key and reason once.
 */
#include "refusal_report.h"

#include "platform/wayland/shortcut_triggers.h"

namespace zurvane {

namespace {

std::string_view reason(KeyRefusal why) {
    switch (why) {
        case KeyRefusal::taken:
            return "another program holds it";
        case KeyRefusal::no_service:
            return "no source of global keys serves this desktop";
        case KeyRefusal::not_first_copy:
            return "another copy of zurvane runs and takes the key";
        case KeyRefusal::no_such_key:
            return "no key of this keyboard or desktop gives it";
        case KeyRefusal::refused_by_desktop:
            return "the desktop did not bind it";
        case KeyRefusal::turned_off:
            return "global keys are turned off (ZURVANE_GLOBAL_KEYS=none)";
    }
    // Reached only for a value outside the listed ones.
    return "refused";
}

}  // namespace

std::string refusal_message(int key_code, KeyRefusal why) {
    // The key's XKB name, as the desktop's own settings name it.
    std::string_view name = shortcut_trigger(key_code);
    const std::string key =
        name.empty() ? "with key code " + std::to_string(key_code) : std::string(name);
    return "zurvane: the global key " + key + " is not registered: " + std::string(reason(why));
}

ReportedGlobalKeys::ReportedGlobalKeys(std::unique_ptr<GlobalKeys> source, Say say)
    : source_(std::move(source)), say_(std::move(say)) {
    source_->set_late_refusal_handler(
        [this](int key_code, KeyRefusal why) { report(key_code, why); });
}

bool ReportedGlobalKeys::grab(WindowId window, int id, int key_code, Modifiers modifiers) {
    if (source_->grab(window, id, key_code, modifiers)) return true;
    report(key_code, source_->last_refusal());
    return false;
}

void ReportedGlobalKeys::report(int key_code, KeyRefusal why) {
    // A pair already said is skipped, so grabbing the same refused key again says nothing; the
    // same key refused for another reason is said anew. With an empty say_ the pair is still
    // recorded.
    if (reported_.insert({key_code, why}).second && say_) say_(refusal_message(key_code, why));
}

}  // namespace zurvane
