// The clipboard and the source of global keys a user names in the environment, the line the tool
// says for a value it does not know, and the sources chosen for what the session offers.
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

TEST(BackendChoice, ReadsValuesWithoutCaseAndSurroundingSpaces) {
    const BackendChoice choice = read_backend_choice(" X11\t", "\nPortal  ");
    EXPECT_EQ(choice.clipboard, ClipboardSource::x11);
    EXPECT_EQ(choice.global_keys, GlobalKeySource::portal);
    EXPECT_TRUE(choice.complaints.empty());
    EXPECT_EQ(read_backend_choice("  ", "NONE").global_keys, GlobalKeySource::none);
}

TEST(BackendChoice, AnUnknownValueIsOneLineNamingItAndTheKnownOnes) {
    // Quoted, with control bytes written out: a space inside, a stray line end, show.
    const BackendChoice choice = read_backend_choice("x 11", "portal\n2");
    EXPECT_EQ(choice.clipboard, ClipboardSource::automatic);
    EXPECT_EQ(choice.global_keys, GlobalKeySource::automatic);
    EXPECT_EQ(choice.complaints,
              (std::vector<std::string>{
                  "zurvane: ZURVANE_CLIPBOARD=\"x 11\" is not one of x11, wayland, qt; choosing "
                  "automatically",
                  "zurvane: ZURVANE_GLOBAL_KEYS=\"portal\\x0a2\" is not one of x11, portal, "
                  "trigger, none; choosing automatically"}));
}

TEST(BackendChoice, OneUnknownValueLeavesTheOtherChoiceStanding) {
    const BackendChoice choice = read_backend_choice("clipman", "trigger");
    EXPECT_EQ(choice.clipboard, ClipboardSource::automatic);
    EXPECT_EQ(choice.global_keys, GlobalKeySource::trigger);
    EXPECT_EQ(choice.complaints.size(), 1u);
}

// Sessions as start-up finds them.
SessionFacts x11_desktop() {
    SessionFacts facts;
    facts.windows_on_x11 = true;
    facts.why_no_session_bus = "DBUS_SESSION_BUS_ADDRESS is not set";
    return facts;
}
// An X11 desktop where WAYLAND_DISPLAY was left set by a compositor that has ended.
SessionFacts x11_with_stale_wayland_display() {
    SessionFacts facts = x11_desktop();
    facts.wayland = WaylandDisplay::silent;
    facts.wayland_display = "wayland-1";
    return facts;
}
SessionFacts x11_with_bus() {
    SessionFacts facts = x11_desktop();
    facts.session_bus = true;
    facts.why_no_session_bus.clear();
    return facts;
}
// KDE Plasma or sway, the windows through XWayland.
SessionFacts wayland_desktop() {
    SessionFacts facts = x11_with_bus();
    facts.wayland = WaylandDisplay::answering;
    facts.wayland_display = "wayland-0";
    facts.data_control = true;
    return facts;
}
SessionFacts wayland_without_data_control() {  // GNOME
    SessionFacts facts = wayland_desktop();
    facts.data_control = false;
    return facts;
}
SessionFacts wayland_without_bus() {
    SessionFacts facts = wayland_desktop();
    facts.session_bus = false;
    facts.why_no_session_bus = "DBUS_SESSION_BUS_ADDRESS is not set";
    return facts;
}
SessionFacts no_x11_windows() {  // Qt on another platform than xcb
    SessionFacts facts = x11_desktop();
    facts.windows_on_x11 = false;
    return facts;
}

TEST(SourcePlan, EachSessionAndNamedSourceGivesItsSourcesAndLines) {
    using C = ClipboardToMake;
    using K = GlobalKeysToMake;
    struct Case {
        const char* what;
        const char* clipboard;
        const char* keys;
        SessionFacts facts;
        C want_clipboard;
        K want_keys;
        std::vector<std::string> want_lines;
    };
    const std::string stale_display =
        "zurvane: no Wayland compositor answers on WAYLAND_DISPLAY=\"wayland-1\"; choosing as "
        "without it";
    const Case cases[] = {
        {"X11", nullptr, nullptr, x11_desktop(), C::x11, K::x11_grab, {}},
        {"X11, a stale WAYLAND_DISPLAY",
         nullptr,
         nullptr,
         x11_with_stale_wayland_display(),
         C::x11,
         K::x11_grab,
         {stale_display}},
        {"Wayland", nullptr, nullptr, wayland_desktop(), C::data_control, K::portal, {}},
        {"Wayland without data control",
         nullptr,
         nullptr,
         wayland_without_data_control(),
         C::x11,
         K::portal,
         {}},
        {"Wayland without a bus",
         nullptr,
         nullptr,
         wayland_without_bus(),
         C::data_control,
         K::none_serves,
         {"zurvane: no global key on this Wayland desktop: no D-Bus session bus "
          "(DBUS_SESSION_BUS_ADDRESS is not set)"}},
        {"no X11 windows", nullptr, nullptr, no_x11_windows(), C::qt, K::none_serves, {}},

        {"keys off", nullptr, "none", x11_desktop(), C::x11, K::off, {}},
        {"keys off on Wayland", nullptr, "none", wayland_desktop(), C::data_control, K::off, {}},
        {"the portal on X11", nullptr, "portal", x11_with_bus(), C::x11, K::portal, {}},
        {"the trigger on X11", nullptr, "trigger", x11_with_bus(), C::x11, K::trigger, {}},
        {"the portal without a bus",
         nullptr,
         "portal",
         x11_desktop(),
         C::x11,
         K::x11_grab,
         {"zurvane: ZURVANE_GLOBAL_KEYS=portal cannot serve: no D-Bus session bus "
          "(DBUS_SESSION_BUS_ADDRESS is not set); choosing automatically"}},
        {"the trigger on Wayland without a bus: the bus said once",
         nullptr,
         "trigger",
         wayland_without_bus(),
         C::data_control,
         K::none_serves,
         {"zurvane: ZURVANE_GLOBAL_KEYS=trigger cannot serve: no D-Bus session bus "
          "(DBUS_SESSION_BUS_ADDRESS is not set); choosing automatically"}},
        {"the X11 grab on Wayland", "x11", "x11", wayland_desktop(), C::x11, K::x11_grab, {}},
        {"X11 without X11 windows",
         "x11",
         "x11",
         no_x11_windows(),
         C::qt,
         K::none_serves,
         {"zurvane: ZURVANE_CLIPBOARD=x11 cannot serve: the windows are not on X11; choosing "
          "automatically",
          "zurvane: ZURVANE_GLOBAL_KEYS=x11 cannot serve: the windows are not on X11; choosing "
          "automatically"}},

        {"Qt's clipboard on Wayland", "qt", nullptr, wayland_desktop(), C::qt, K::portal, {}},
        {"data control without WAYLAND_DISPLAY",
         "wayland",
         nullptr,
         x11_desktop(),
         C::x11,
         K::x11_grab,
         {"zurvane: ZURVANE_CLIPBOARD=wayland cannot serve: WAYLAND_DISPLAY is not set; choosing "
          "automatically"}},
        {"data control on a stale WAYLAND_DISPLAY",
         "wayland",
         nullptr,
         x11_with_stale_wayland_display(),
         C::x11,
         K::x11_grab,
         {stale_display,
          "zurvane: ZURVANE_CLIPBOARD=wayland cannot serve: no Wayland compositor answers; "
          "choosing automatically"}},
        {"data control where there is none",
         "wayland",
         nullptr,
         wayland_without_data_control(),
         C::x11,
         K::portal,
         {"zurvane: ZURVANE_CLIPBOARD=wayland cannot serve: the Wayland compositor offers no "
          "data control; choosing automatically"}},
        {"unknown values",
         "xclip",
         "F1",
         wayland_desktop(),
         C::data_control,
         K::portal,
         {"zurvane: ZURVANE_CLIPBOARD=\"xclip\" is not one of x11, wayland, qt; choosing "
          "automatically",
          "zurvane: ZURVANE_GLOBAL_KEYS=\"F1\" is not one of x11, portal, trigger, none; choosing "
          "automatically"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SourcePlan plan = plan_sources(read_backend_choice(c.clipboard, c.keys), c.facts);
        EXPECT_EQ(plan.clipboard, c.want_clipboard);
        EXPECT_EQ(plan.global_keys, c.want_keys);
        EXPECT_EQ(plan.lines, c.want_lines);
    }
}

TEST(SourcePlan, TheCompositorAndTheBusAreAskedOnlyWhereASourceMayNeedThem) {
    const auto answering = WaylandDisplay::answering;
    const auto silent = WaylandDisplay::silent;
    EXPECT_TRUE(may_use_data_control(read_backend_choice(nullptr, nullptr), answering));
    EXPECT_TRUE(may_use_data_control(read_backend_choice("wayland", nullptr), answering));
    EXPECT_FALSE(may_use_data_control(read_backend_choice("x11", nullptr), answering));
    EXPECT_FALSE(may_use_data_control(read_backend_choice("wayland", nullptr), silent));

    // On X11 nothing connects to the bus unless the user names a source on it.
    EXPECT_FALSE(may_use_session_bus(read_backend_choice(nullptr, nullptr), silent));
    EXPECT_FALSE(may_use_session_bus(read_backend_choice(nullptr, "none"), answering));
    EXPECT_TRUE(may_use_session_bus(read_backend_choice(nullptr, nullptr), answering));
    EXPECT_TRUE(may_use_session_bus(read_backend_choice(nullptr, "trigger"), silent));
    EXPECT_TRUE(may_use_session_bus(read_backend_choice(nullptr, "portal"), WaylandDisplay::unset));
}

}  // namespace
}  // namespace zurvane
