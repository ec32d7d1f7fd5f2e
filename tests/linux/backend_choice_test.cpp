// The clipboard and the source of global keys a user names in the environment, and the line the
// tool says for a value it does not know.
#include "backend_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zurvane {
namespace {

TEST(BackendChoice, ReadsEveryKnownValueAndTakesUnsetOrEmptyAsAutomatic) {
    struct Case {
        const char* clipboard;
        const char* keys;
        ClipboardSource want_clipboard;
        GlobalKeySource want_keys;
    };
    const Case cases[] = {
        {nullptr, nullptr, ClipboardSource::automatic, GlobalKeySource::automatic},
        {"", "", ClipboardSource::automatic, GlobalKeySource::automatic},
        {"x11", "x11", ClipboardSource::x11, GlobalKeySource::x11},
        {"wayland", "portal", ClipboardSource::wayland, GlobalKeySource::portal},
        {"qt", "trigger", ClipboardSource::qt, GlobalKeySource::trigger},
        {nullptr, "none", ClipboardSource::automatic, GlobalKeySource::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clipboard ? c.clipboard : "(unset)") + " / " +
                     (c.keys ? c.keys : "(unset)"));
        const BackendChoice choice = read_backend_choice(c.clipboard, c.keys);
        EXPECT_EQ(choice.clipboard, c.want_clipboard);
        EXPECT_EQ(choice.global_keys, c.want_keys);
        EXPECT_TRUE(choice.complaints.empty());
    }
}

TEST(BackendChoice, AnUnknownValueIsOneLineAndTheAutomaticChoice) {
    // Names are exact: a capital or a stray space is not a known value.
    const BackendChoice choice = read_backend_choice("X11", "portal ");
    EXPECT_EQ(choice.clipboard, ClipboardSource::automatic);
    EXPECT_EQ(choice.global_keys, GlobalKeySource::automatic);
    EXPECT_EQ(choice.complaints,
              (std::vector<std::string>{
                  "zurvane: ZURVANE_CLIPBOARD=X11 is not one of x11, wayland, qt; choosing "
                  "automatically",
                  "zurvane: ZURVANE_GLOBAL_KEYS=portal  is not one of x11, portal, trigger, none; "
                  "choosing automatically"}));
}

TEST(BackendChoice, OneUnknownValueLeavesTheOtherChoiceStanding) {
    const BackendChoice choice = read_backend_choice("clipman", "trigger");
    EXPECT_EQ(choice.clipboard, ClipboardSource::automatic);
    EXPECT_EQ(choice.global_keys, GlobalKeySource::trigger);
    EXPECT_EQ(choice.complaints.size(), 1u);
}

}  // namespace
}  // namespace zurvane
