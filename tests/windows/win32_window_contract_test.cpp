// The window behaviour every backend shows alike, on real Win32 windows under Wine: keys posted
// as the keyboard posts them, clicks as a user's click arrives, the focus and the caret as
// Windows reports them.
#include <memory>

#include "backend_fixture.h"
#include "support/window_contract.h"

namespace zurvane::testing {
namespace {

using win32::testing::Backend;

class Win32Driver final : public ContractDriver {
public:
    Platform& platform() override { return backend_.platform; }
    void press(int key_code, Modifiers modifiers) override {
        win32::testing::HeldKeys held(modifiers);
        win32::testing::press(backend_.system, static_cast<UINT>(key_code));
    }
    void click(WindowId window, std::string_view push_button) override {
        SendMessageW(backend_.control(window, push_button), BM_CLICK, 0, 0);
        settle();
    }
    std::string focused_control(WindowId window) override {
        const win32::Win32Window& native = backend_.native(window);
        const std::optional<ControlIndex> focused = native.control_index(GetFocus());
        return focused ? native.definition().controls[*focused].name : std::string();
    }
    std::size_t caret(WindowId window, std::string_view edit_box) override {
        DWORD start = 0, end = 0;
        SendMessageW(backend_.control(window, edit_box), EM_GETSEL,
                     reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return end;
    }
    void settle() override { win32::testing::pump(backend_.system, 50); }
    std::vector<std::string> failures() override { return backend_.system.failures; }

private:
    Backend backend_{GetModuleHandleW(nullptr)};
};

ZURVANE_WINDOW_CONTRACT(Win32, []() -> std::unique_ptr<ContractDriver> {
    if (!win32::testing::has_display()) return nullptr;
    return std::make_unique<Win32Driver>();
});

}  // namespace
}  // namespace zurvane::testing
