// The window behaviour every backend shows alike, on the in-memory backend.
#include "support/fake_platform.h"
#include "support/window_contract.h"

namespace zurvane::testing {
namespace {

// Carries out the shared window contract on FakePlatform: each driver step goes to the fake window
// or platform, with key presses sent to the active window and settle running what was posted.
class FakeDriver final : public ContractDriver {
public:
    Platform& platform() override { return platform_; }
    void press(int key_code, Modifiers modifiers) override {
        if (FakeWindow* window = active()) window->type_key(key_code, modifiers);
    }
    void click(WindowId window, std::string_view push_button) override {
        platform_.window(window).click(push_button);
    }
    std::string focused_control(WindowId window) override {
        return platform_.window(window).focused();
    }
    std::size_t caret(WindowId window, std::string_view edit_box) override {
        return platform_.window(window).caret(edit_box);
    }
    void settle() override { platform_.run_posted(); }
    std::vector<std::string> failures() override { return platform_.failures; }

private:
    // The window opened last that is still open has the keyboard.
    FakeWindow* active() {
        // Walks the opened ids from the newest back and skips closed windows; with none open it
        // returns null and press does nothing.
        for (auto it = platform_.opened.rbegin(); it != platform_.opened.rend(); ++it)
            if (platform_.window_exists(*it)) return &platform_.window(*it);
        return nullptr;
    }

    FakePlatform platform_;
};

// Each FakeDriver the lambda returns owns a FakePlatform of its own.
ZURVANE_WINDOW_CONTRACT(Fake, [] { return std::make_unique<FakeDriver>(); });

}  // namespace
}  // namespace zurvane::testing
