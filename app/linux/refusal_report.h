// A source of global keys that says on standard error why it refused a key, at once or when the
// desktop answers later: one line for each key and reason, not again when the tool asks for the
// same key once more. The hotkey window itself says nothing about a refusal.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "ui/window/global_keys.h"

namespace zurvane {

// "zurvane: the global key F1 is not registered: another program holds it"
std::string refusal_message(int key_code, KeyRefusal why);

class ReportedGlobalKeys final : public GlobalKeys {
public:
    using Say = std::function<void(const std::string& line)>;
    ReportedGlobalKeys(std::unique_ptr<GlobalKeys> source, Say say);

    bool grab(WindowId window, int id, int key_code, Modifiers modifiers) override;
    bool release(WindowId window, int id) override { return source_->release(window, id); }
    void set_press_handler(GlobalKeyPress handler) override {
        source_->set_press_handler(std::move(handler));
    }
    KeyRefusal last_refusal() const override { return source_->last_refusal(); }
    bool in_force(WindowId window, int id) const override { return source_->in_force(window, id); }

private:
    void report(int key_code, KeyRefusal why);

    std::unique_ptr<GlobalKeys> source_;
    Say say_;
    std::set<std::pair<int, KeyRefusal>> reported_;
};

}  // namespace zurvane
