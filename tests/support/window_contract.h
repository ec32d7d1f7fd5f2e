// The window behaviour every backend shows alike: one table of cases, run on the in-memory fake,
// on the Qt backend and on the Win32 backend. A backend's tests provide a driver that presses
// keys and reads the focus and the caret as that backend's user would meet them, and instantiate
// the suite with ZURVANE_WINDOW_CONTRACT.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/window/platform.h"

namespace zurvane::testing {

class ContractDriver {
public:
    virtual ~ContractDriver() = default;
    // The platform whose window core runs on the backend under test.
    virtual Platform& platform() = 0;
    // A key going down and up in the window that has the focus, as the keyboard sends it, with
    // everything it causes handled.
    virtual void press(int key_code, Modifiers modifiers) = 0;
    // A push button clicked as the user clicks it.
    virtual void click(WindowId window, std::string_view push_button) = 0;
    // The stored name of the control with the keyboard focus in the window; empty if none.
    virtual std::string focused_control(WindowId window) = 0;
    // Where the caret of an edit box stands, in characters from the start.
    virtual std::size_t caret(WindowId window, std::string_view edit_box) = 0;
    // Handles what is pending (posted work, the window system's own messages) for a moment.
    virtual void settle() = 0;
    // What the window system was told was a failure the tool cannot survive.
    virtual std::vector<std::string> failures() = 0;
};

// Makes a fresh driver for each case; null when the backend cannot run here.
struct ContractDriverFactory {
    std::function<std::unique_ptr<ContractDriver>()> make;
    // The cases' names carry the backend's name; the factory itself prints as nothing.
    friend void PrintTo(const ContractDriverFactory&, std::ostream*) {}
};

class WindowContract : public ::testing::TestWithParam<ContractDriverFactory> {
protected:
    void SetUp() override;
    void TearDown() override;

    WindowCore& windows() { return driver_->platform().windows; }
    Window& window(WindowId id);
    ContractDriver& driver() { return *driver_; }

private:
    std::unique_ptr<ContractDriver> driver_;
};

}  // namespace zurvane::testing

// Runs every contract case on the backend that factory makes drivers for; use it inside
// namespace zurvane::testing. A factory that returns null skips the cases (no display, say).
#define ZURVANE_WINDOW_CONTRACT(backend, factory)                               \
    INSTANTIATE_TEST_SUITE_P(backend, WindowContract,                           \
                             ::testing::Values(ContractDriverFactory{factory}), \
                             [](const auto&) { return std::string(#backend); })
