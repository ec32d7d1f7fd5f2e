// A main window on the fake backend, opened as the tool opens it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/fake_platform.h"
#include "ui/main_window.h"
#include "ui/window/ui_text.h"

namespace zurvane::testing {

// Opens the main window from main_window_definition, modeless on its own FakePlatform, before each
// test, and records what the window asks of its links.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The links are hotkey registration, then the openers of the hotkey and about windows;
        // each appends to events, and registration also keeps the window id, receiving control and
        // the height at that moment.
        MainWindowLinks links{
            [this](WindowId id, std::string_view receiver) {
                events.push_back("register_hotkey");
                registered_for = id;
                receiver_control = receiver;
                height_at_registration = platform.window(id).outer_height();
            },
            [this] { events.push_back("open_hotkey_window"); },
            [this] { events.push_back("open_about_window"); },
        };
        id = platform.open_window(main_window_definition(platform, links), WindowMode::modeless);
    }

    FakeWindow& main() { return platform.window(id); }
    Text box(std::string_view name) { return main().text(name); }

    FakePlatform platform;
    WindowId id = 0;
    std::vector<std::string> events;
    WindowId registered_for = 0;
    std::string receiver_control;
    int height_at_registration = 0;
};

}  // namespace zurvane::testing
