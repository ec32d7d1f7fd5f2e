// The global key on Wayland sessions, against a fake desktop portal and `zurvane --trigger`'s
// call on a private D-Bus bus: what is bound, which presses arrive, what is refused.
#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <future>
#include <vector>

#include "event_loop.h"
#include "platform/wayland/portal_shortcuts.h"
#include "platform/wayland/shortcut_triggers.h"
#include "platform/wayland/trigger_sender.h"
#include "platform/wayland/wayland_global_keys.h"
#include "private_bus.h"
#include "product.h"

namespace zurvane::testing {
namespace {

constexpr WindowId main_window = 7;
constexpr int f1 = key_code::f1;
constexpr int f2 = key_code::function_key(2);

struct Press {
    WindowId window;
    int id;
    bool operator==(const Press&) const = default;
};

// One copy of the tool's key source on its own connection, recording presses.
struct ToolKeys {
    ToolKeys(PrivateBus& bus, bool with_portal, PortalLimits limits = {}) {
        QDBusConnection connection = bus.connect();
        std::unique_ptr<PortalShortcuts> portal;
        if (with_portal)
            portal = PortalShortcuts::connect(
                connection, QString::fromLatin1(product::app_id.data(), product::app_id.size()),
                limits);
        portal_found = portal != nullptr;
        keys = std::make_unique<WaylandGlobalKeys>(connection, std::move(portal));
        keys->set_press_handler([this](WindowId w, int id) { presses.push_back({w, id}); });
    }
    std::unique_ptr<WaylandGlobalKeys> keys;
    bool portal_found = false;
    std::vector<Press> presses;
};

// `zurvane --trigger` from another program: its blocking call must not keep this thread, which
// runs the tool's side, from answering.
TriggerOutcome trigger_from_elsewhere(PrivateBus& bus) {
    QDBusConnection connection = bus.connect();
    std::future<TriggerOutcome> sent =
        std::async(std::launch::async, [connection] { return send_trigger(connection); });
    spin_until([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
               10000);
    return sent.get();
}

// Presses that arrive within a short while.
void let_presses_arrive() {
    spin_for(300);
}

class PortalKeysTest : public ::testing::Test {
protected:
    void start_portal(const QString& parameters = QStringLiteral("{}")) {
        portal = std::make_unique<FakePortal>(bus, parameters);
        ASSERT_TRUE(portal->running());
    }
    PrivateBus bus;
    std::unique_ptr<FakePortal> portal;
};

TEST_F(PortalKeysTest, BindsTheKeyByItsNameAfterRegisteringTheAppId) {
    start_portal();
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.portal_found);
    EXPECT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));

    QList<QVariantList> registered = portal->calls(QStringLiteral("Register"));
    ASSERT_EQ(registered.size(), 1);
    EXPECT_EQ(registered.first().value(0).toString(),
              QLatin1String(product::app_id.data(), product::app_id.size()));
    const QStringList sessions = portal->sessions();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_TRUE(sessions.first().endsWith(QStringLiteral(": one-click-F1=F1")))
        << sessions.first().toStdString();
}

TEST_F(PortalKeysTest, EachActivationOfOurShortcutIsOnePress) {
    start_portal();
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));
    EXPECT_EQ(portal->control(QStringLiteral("Press"), {QStringLiteral("one-click-F1")})
                  .value(0)
                  .toUInt(),
              1u);
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    // Activated goes to everyone: another program's session with the same shortcut id is not ours.
    portal->control(QStringLiteral("Activate"),
                    {QVariant::fromValue(QDBusObjectPath(
                         QStringLiteral("/org/freedesktop/portal/desktop/session/1_99/other"))),
                     QStringLiteral("one-click-F1")});
    portal->control(QStringLiteral("Press"), {QStringLiteral("one-click-F1")});
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 2; }));
    let_presses_arrive();
    EXPECT_EQ(tool.presses, (std::vector<Press>{{main_window, 33001}, {main_window, 33001}}));
}

TEST_F(PortalKeysTest, ARefusalIsSilentAndPressesNothing) {
    struct Case {
        const char* what;
        QString parameters;
    };
    const Case cases[] = {
        {"the user cancels", QStringLiteral(R"({"refuse": true})")},
        {"another trigger is bound", QStringLiteral(R"({"bound_trigger": "F5"})")},
        {"F1 bound with a modifier", QStringLiteral(R"({"bound_trigger": "Ctrl+F1"})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_portal(c.parameters);
        ToolKeys tool(bus, true);
        EXPECT_FALSE(tool.keys->grab(main_window, 33001, f1, modifier::none));
        portal->control(QStringLiteral("Press"), {QStringLiteral("one-click-F1")});
        portal->control(QStringLiteral("Press"), {QStringLiteral("one-click-F5")});
        let_presses_arrive();
        EXPECT_TRUE(tool.presses.empty());
        portal.reset();
    }
}

TEST_F(PortalKeysTest, ADesktopThatDoesNotNameTheTriggerIsTakenAtItsWord) {
    start_portal(QStringLiteral(R"({"bound_trigger": " "})"));
    ToolKeys tool(bus, true);
    EXPECT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));
    portal->control(QStringLiteral("Press"), {QStringLiteral("one-click-F1")});
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
}

TEST_F(PortalKeysTest, APortalThatWentAwayRefusesAtOnce) {
    start_portal();
    ToolKeys tool(bus, true);
    portal->stop();
    EXPECT_FALSE(tool.keys->grab(main_window, 33001, f1, modifier::none));
}

TEST_F(PortalKeysTest, APortalThatDoesNotAnswerRefusesInBoundedTime) {
    start_portal();
    ToolKeys tool(bus, true,
                  {.reply = std::chrono::milliseconds(500),
                   .answer = std::chrono::milliseconds(500),
                   .binding = std::chrono::milliseconds(500)});
    portal->control(QStringLiteral("Freeze"));
    EXPECT_FALSE(tool.keys->grab(main_window, 33001, f1, modifier::none));
}

TEST_F(PortalKeysTest, KeysWithoutATriggerNameOrWithModifiersAreRefusedWithoutAsking) {
    start_portal();
    ToolKeys tool(bus, true);
    EXPECT_FALSE(tool.keys->grab(main_window, 33001, 255, modifier::none));
    EXPECT_FALSE(tool.keys->grab(main_window, 33002, f1, modifier::ctrl));
    EXPECT_TRUE(portal->calls(QStringLiteral("BindShortcuts")).isEmpty());
}

TEST_F(PortalKeysTest, ANewKeyReplacesTheOldAndAReleasedKeyPressesNothing) {
    start_portal();
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));
    EXPECT_TRUE(tool.keys->release(main_window, 33001));
    EXPECT_FALSE(tool.keys->release(main_window, 33001));
    portal->control(QStringLiteral("Press"), {QStringLiteral("one-click-F1")});
    let_presses_arrive();
    EXPECT_TRUE(tool.presses.empty());

    ASSERT_TRUE(tool.keys->grab(main_window, 33002, f2, modifier::none));
    EXPECT_EQ(portal->sessions().size(), 1) << "one session for the run";
    portal->control(QStringLiteral("Press"), {QStringLiteral("one-click-F2")});
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    EXPECT_EQ(tool.presses.front(), (Press{main_window, 33002}));
}

TEST_F(PortalKeysTest, KdePlasma527BindsTheFirstKeyAtSessionCreationOnly) {
    start_portal(QStringLiteral(R"({"kde_5_27": true})"));
    ToolKeys tool(bus, true);
    EXPECT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));
    portal->control(QStringLiteral("Press"), {QStringLiteral("one-click-F1")});
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    EXPECT_TRUE(tool.keys->release(main_window, 33001));
    EXPECT_FALSE(tool.keys->grab(main_window, 33002, f2, modifier::none));
}

TEST_F(PortalKeysTest, AnOlderPortalWithoutTheRegistryWorksToo) {
    start_portal(QStringLiteral(R"({"registry": false})"));
    ToolKeys tool(bus, true);
    EXPECT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));
}

TEST_F(PortalKeysTest, APortalWithoutGlobalShortcutsIsNoPortal) {
    start_portal(QStringLiteral(R"({"global_shortcuts": false})"));
    ToolKeys tool(bus, true);
    EXPECT_FALSE(tool.portal_found);
}

TEST_F(PortalKeysTest, ASecondCopyIsRefusedAndAsksThePortalForNothing) {
    start_portal();
    ToolKeys first(bus, true);
    ToolKeys second(bus, true);
    EXPECT_TRUE(first.keys->grab(main_window, 33001, f1, modifier::none));
    EXPECT_FALSE(second.keys->grab(main_window, 33001, f1, modifier::none));
    EXPECT_EQ(portal->sessions().size(), 1);
    portal->control(QStringLiteral("Press"), {QStringLiteral("one-click-F1")});
    ASSERT_TRUE(spin_until([&] { return first.presses.size() == 1; }));
    EXPECT_TRUE(second.presses.empty());
}

class TriggerTest : public ::testing::Test {
protected:
    PrivateBus bus;
};

TEST_F(TriggerTest, ATriggerIsOnePressOfTheKeyInForce) {
    ToolKeys tool(bus, false);
    EXPECT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));
    TriggerOutcome sent = trigger_from_elsewhere(bus);
    EXPECT_EQ(sent.exit_code, 0) << sent.message;
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    EXPECT_EQ(tool.presses.front(), (Press{main_window, 33001}));

    // The key the desktop runs the trigger on is the desktop's; any key is taken.
    EXPECT_TRUE(tool.keys->grab(main_window, 33002, 'A', modifier::none));
    trigger_from_elsewhere(bus);
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 2; }));
    EXPECT_EQ(tool.presses.back(), (Press{main_window, 33002}));
}

TEST_F(TriggerTest, WithoutAKeyInForceATriggerIsDeliveredButPressesNothing) {
    ToolKeys tool(bus, false);
    ASSERT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));
    ASSERT_TRUE(tool.keys->release(main_window, 33001));
    EXPECT_EQ(trigger_from_elsewhere(bus).exit_code, 0);
    let_presses_arrive();
    EXPECT_TRUE(tool.presses.empty());
}

TEST_F(TriggerTest, ASecondCopyIsRefusedAndTheFirstGetsTheTriggers) {
    ToolKeys first(bus, false);
    ToolKeys second(bus, false);
    EXPECT_TRUE(first.keys->grab(main_window, 33001, f1, modifier::none));
    EXPECT_FALSE(second.keys->grab(main_window, 33001, f1, modifier::none));
    EXPECT_EQ(trigger_from_elsewhere(bus).exit_code, 0);
    ASSERT_TRUE(spin_until([&] { return first.presses.size() == 1; }));
    EXPECT_TRUE(second.presses.empty());
}

TEST_F(TriggerTest, WithNoToolRunningTheTriggerFailsWithAMessage) {
    {
        ToolKeys ended(bus, false);  // a copy that ran and ended frees the name
    }
    TriggerOutcome sent = trigger_from_elsewhere(bus);
    EXPECT_EQ(sent.exit_code, 1);
    EXPECT_NE(sent.message.find("no Zurvane is running"), std::string::npos) << sent.message;

    TriggerOutcome no_bus = send_trigger(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus")));
    EXPECT_EQ(no_bus.exit_code, 1);
    EXPECT_NE(no_bus.message.find("D-Bus session bus"), std::string::npos) << no_bus.message;
}

TEST(ShortcutTriggers, KeysAreAskedForByTheirXkbNames) {
    struct Case {
        int code;
        const char* trigger;
    };
    const Case cases[] = {{f1, "F1"},     {key_code::function_key(24), "F24"},
                          {'A', "a"},     {'7', "7"},
                          {32, "space"},  {33, "Prior"},
                          {189, "minus"}, {222, "apostrophe"},
                          {0, ""},        {255, ""}};
    for (const Case& c : cases) EXPECT_EQ(shortcut_trigger(c.code), c.trigger) << c.code;
}

TEST(ShortcutTriggers, DesktopDescriptionsOfTheSameKeyMatch) {
    struct Case {
        const char* description;
        int code;
        bool match;
    };
    const Case cases[] = {
        {"F1", f1, true},      {"f1", f1, true}, {"F2", f1, false},      {"Shift+F1", f1, false},
        {"", f1, false},       {"A", 'A', true}, {"Space", 32, true},    {"PgUp", 33, true},
        {"Page Up", 33, true}, {"-", 189, true}, {"Ctrl+-", 189, false}, {"F1", 255, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trigger_describes_key(c.description, c.code), c.match)
            << c.description << " for " << c.code;
}

}  // namespace
}  // namespace zurvane::testing
