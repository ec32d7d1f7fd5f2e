// The global key on Wayland sessions, against a fake desktop portal and `zurvane --trigger`'s
// call on a private D-Bus bus: what is bound, which presses arrive, what is refused.
#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <future>
#include <utility>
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

// Tests the tool's global key on Wayland, where WaylandGlobalKeys takes presses from an optional
// PortalShortcuts client talking to a FakePortal on a PrivateBus, and send_trigger plays the
// separate `zurvane --trigger` caller. ToolKeys builds one copy of the tool on its own connection
// and records every press and late refusal through handlers. The PortalKeysTest fixture starts the
// fake portal with JSON parameters that shape its behaviour, drives it through control calls such
// as "Press" and "Activate", and reads back the calls and sessions it saw. Portal answers arrive
// asynchronously, so grab returns at once and tests spin the event loop with spin_until or
// spin_for before checking in_force or presses. TriggerTest runs copies without a portal, where
// only triggers over the bus can press.
constexpr WindowId main_window = 7;
// F1 and F2 are the keys the tests bind and rebind; the portal names them in shortcut ids such as
// one-click-F1.
constexpr int f1 = key_code::f1;
constexpr int f2 = key_code::function_key(2);

// One call of the press handler: the window and the registration id passed to grab. The defaulted
// comparison lets tests compare whole vectors of presses.
struct Press {
    WindowId window;
    int id;
    bool operator==(const Press&) const = default;
};

// One copy of the tool's key source on its own connection, recording presses.
struct ToolKeys {
    // With with_portal false the key source gets a null portal, so only triggers can press. The
    // reply limit is passed to PortalShortcuts; tests shorten it to make a paused portal count as
    // silent sooner.
    ToolKeys(PrivateBus& bus, bool with_portal,
             std::chrono::milliseconds reply_limit = PortalShortcuts::default_reply_limit) {
        // Each copy has its own connection, so two copies compete for the tool's bus name as two
        // programs would.
        QDBusConnection connection = bus.connect();
        std::unique_ptr<PortalShortcuts> portal;
        if (with_portal)
            portal = std::make_unique<PortalShortcuts>(
                connection, QString::fromLatin1(product::app_id.data(), product::app_id.size()),
                reply_limit);
        // The portal pointer is moved in, so WaylandGlobalKeys owns it from here on.
        keys = std::make_unique<WaylandGlobalKeys>(connection, std::move(portal));
        // Both handlers capture this, so presses and refusals land in this object's vectors.
        keys->set_press_handler([this](WindowId w, int id) { presses.push_back({w, id}); });
        keys->set_late_refusal_handler(
            [this](int key_code, KeyRefusal why) { late_refusals.push_back({key_code, why}); });
    }
    // A registration, and then whether it comes into force once the portal has answered.
    bool grab_and_wait(int id, int key) {
        // grab's own result is ignored here; the return value says only whether the key came into
        // force within the wait, which is false for a second copy or a portal that refuses.
        keys->grab(main_window, id, key, modifier::none);
        return spin_until([&] { return keys->in_force(); }, 5000);
    }
    std::unique_ptr<WaylandGlobalKeys> keys;
    // Presses in the order they arrived.
    std::vector<Press> presses;
    // Refusals that come after grab has returned, as key code and reason; filled only by the late
    // refusal handler.
    std::vector<std::pair<int, KeyRefusal>> late_refusals;
};

// `zurvane --trigger` from another program: its blocking call must not keep this thread, which
// runs the tool's side, from answering.
TriggerOutcome trigger_from_elsewhere(
    PrivateBus& bus, std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    // A connection of its own stands for the other program.
    QDBusConnection connection = bus.connect();
    // std::launch::async puts the blocking send_trigger on a separate thread, so this thread stays
    // free to spin the loop.
    std::future<TriggerOutcome> sent = std::async(
        std::launch::async, [connection, patience] { return send_trigger(connection, patience); });
    // Polls the future without waiting while the event loop runs, so the tool's side can answer
    // the call.
    spin_until([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
               10000);
    // If the spin ended first, get() blocks until send_trigger itself gives up after its patience.
    return sent.get();
}

// Presses that arrive within a short while.
void let_presses_arrive() {
    // Tests that expect no press rely on this window: a press arriving later than it would go
    // unseen.
    spin_for(300);
}

// How long a call takes; the calls measured here waited for the portal for 5 to 60 s once.
template <typename F>
std::chrono::milliseconds time_of(F&& f) {
    // steady_clock, so changes to the wall clock do not distort the measured time.
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}
// A bound well under the portal waits described above: a grab faster than this did not wait for
// the portal.
constexpr std::chrono::milliseconds at_once{1000};

// Fixture with a private bus and a fake portal. bus is declared first, so the portal is destroyed
// before the bus.
class PortalKeysTest : public ::testing::Test {
protected:
    // The parameters string is JSON read by the fake portal; the tests use keys such as refuse,
    // bound_trigger, never_answer, slow, kde_5_27, registry and global_shortcuts.
    void start_portal(const QString& parameters = QStringLiteral("{}")) {
        portal = std::make_unique<FakePortal>(bus, parameters);
        // ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on
        // after a failed start.
        ASSERT_TRUE(portal->running());
    }
    // Activates the shortcut id in the portal's own sessions, as a user pressing the bound key
    // would.
    void press(const QString& shortcut_id) {
        portal->control(QStringLiteral("Press"), {shortcut_id});
    }
    // Activated for a session and id of the test's choosing.
    void activate(const QString& session, const QString& shortcut_id) {
        // The session path is explicit, so a test can send an activation for a session that is not
        // the tool's.
        portal->control(QStringLiteral("Activate"),
                        {QVariant::fromValue(QDBusObjectPath(session)), shortcut_id});
    }
    PrivateBus bus;
    std::unique_ptr<FakePortal> portal;
};

// grab reports success before the portal answers; afterwards Register has been called once with
// the app id and exactly one session exists, binding the shortcut id one-click-F1 to the trigger
// F1.
TEST_F(PortalKeysTest, BindsTheKeyByItsNameAfterRegisteringTheAppId) {
    start_portal();
    ToolKeys tool(bus, true);
    // Granted at once, in force once the portal has answered: the call does not wait for it.
    EXPECT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));
    // Checked right after grab, before the loop has run, so the portal cannot have answered yet.
    EXPECT_FALSE(tool.keys->in_force(main_window, 33001));
    ASSERT_TRUE(spin_until([&] { return tool.keys->in_force(main_window, 33001); }));
    // An id that was never grabbed stays out of force.
    EXPECT_FALSE(tool.keys->in_force(main_window, 33002));

    QList<QVariantList> registered = portal->calls(QStringLiteral("Register"));
    ASSERT_EQ(registered.size(), 1);
    EXPECT_EQ(registered.first().value(0).toString(),
              QLatin1String(product::app_id.data(), product::app_id.size()));
    // Each session entry reads as a session path, a colon, then the bindings as id=trigger.
    const QStringList sessions = portal->sessions();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_TRUE(sessions.first().endsWith(QStringLiteral(": one-click-F1=F1")))
        << sessions.first().toStdString();
}

TEST_F(PortalKeysTest, EachActivationOfOurShortcutIsOnePress) {
    start_portal();
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.grab_and_wait(33001, f1));
    // The first value of the control reply, read as a number, must be 1 for this press.
    EXPECT_EQ(portal->control(QStringLiteral("Press"), {QStringLiteral("one-click-F1")})
                  .value(0)
                  .toUInt(),
              1u);
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    // Activated goes to everyone: another program's session with the same shortcut id is not ours.
    activate(QStringLiteral("/org/freedesktop/portal/desktop/session/1_99/other"),
             QStringLiteral("one-click-F1"));
    // Only two presses are expected in all, so the activation for the other session added none.
    press(QStringLiteral("one-click-F1"));
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 2; }));
    // Waits a little longer, so a third, unwanted press would be caught.
    let_presses_arrive();
    EXPECT_EQ(tool.presses, (std::vector<Press>{{main_window, 33001}, {main_window, 33001}}));
}

TEST_F(PortalKeysTest, ActivationsWithAnEmptyOrUnknownIdInOurSessionPressNothing) {
    start_portal();
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.grab_and_wait(33001, f1));
    // The tool's session path: the text before the first colon of its only session entry.
    const QString session = portal->sessions().first().section(QLatin1Char(':'), 0, 0);
    // An empty id, an id never bound, and the bare trigger name F1: ids are matched whole, not by
    // their trigger.
    for (const QString& id : {QString(), QStringLiteral("one-click-F9"), QStringLiteral("F1")})
        activate(session, id);
    let_presses_arrive();
    EXPECT_TRUE(tool.presses.empty());
    // A proper id still presses, so the silence before came from the ids, not from a dead session.
    activate(session, QStringLiteral("one-click-F1"));
    EXPECT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
}

TEST_F(PortalKeysTest, ARefusalOrNoAnswerLeavesTheKeyOutOfForceWhileTriggersStillPress) {
    struct Case {
        const char* what;
        QString parameters;
        bool refused;  // the portal answered, and said no
    };
    // Three cases where the portal answers no (a cancel, another trigger, F1 with a modifier) and
    // two where one call never gets an answer.
    const Case cases[] = {
        {"the user cancels", QStringLiteral(R"({"refuse": true})"), true},
        {"another trigger is bound", QStringLiteral(R"({"bound_trigger": "F5"})"), true},
        {"F1 bound with a modifier", QStringLiteral(R"({"bound_trigger": "Ctrl+F1"})"), true},
        {"CreateSession never answered", QStringLiteral(R"({"never_answer": ["CreateSession"]})"),
         false},
        {"BindShortcuts never answered", QStringLiteral(R"({"never_answer": ["BindShortcuts"]})"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_portal(c.parameters);
        ToolKeys tool(bus, true);
        // In every case grab must return within at_once, however the portal behaves.
        EXPECT_LT(time_of([&] { tool.keys->grab(main_window, 33001, f1, modifier::none); }),
                  at_once);
        spin_for(500);  // the portal's answers, where it gives one
        EXPECT_FALSE(tool.keys->in_force());
        using Refusals = std::vector<std::pair<int, KeyRefusal>>;
        const Refusals said_no = {{f1, KeyRefusal::refused_by_desktop}};
        // Exactly one late refusal, with refused_by_desktop, when the portal said no; nothing when
        // it stayed silent.
        EXPECT_EQ(tool.late_refusals, c.refused ? said_no : Refusals());
        // Neither the shortcut id asked for nor the one matching the other trigger may press.
        press(QStringLiteral("one-click-F1"));
        press(QStringLiteral("one-click-F5"));
        let_presses_arrive();
        EXPECT_TRUE(tool.presses.empty());
        // The desktop's own key for `zurvane --trigger` works when the portal does not.
        EXPECT_EQ(trigger_from_elsewhere(bus).exit_code, 0);
        EXPECT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
        // The key source goes first and then the portal, so the next case starts with neither on
        // the bus.
        tool.keys.reset();
        portal.reset();
    }
}

TEST_F(PortalKeysTest, ADesktopThatDoesNotNameTheTriggerIsTakenAtItsWord) {
    // A blank bound trigger is not read as a mismatch: the key comes into force and presses.
    start_portal(QStringLiteral(R"({"bound_trigger": " "})"));
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.grab_and_wait(33001, f1));
    press(QStringLiteral("one-click-F1"));
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
}

TEST_F(PortalKeysTest, APortalStoppedAtStartNeitherHoldsTheToolNorBindsButTriggersPress) {
    start_portal();
    // Paused before the tool exists, so none of the tool's calls are answered; the short reply
    // limit makes it count as silent.
    portal->pause();
    ToolKeys tool(bus, true, std::chrono::milliseconds(500));
    // grab still returns true, and quickly, though the portal never answers it.
    EXPECT_LT(
        time_of([&] { EXPECT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none)); }),
        at_once);
    EXPECT_EQ(trigger_from_elsewhere(bus).exit_code, 0);
    EXPECT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    // The portal never answered, so the key stays out of force even though triggers press.
    EXPECT_FALSE(tool.keys->in_force());
    // Resumed before the fixture tears the fake portal down.
    portal->resume();
}

TEST_F(PortalKeysTest, APortalStoppedDuringARebindingAgreesWithTheToolOnceItGoesOn) {
    start_portal();
    // Reply limit of 300; the 800 spin below is well beyond it.
    ToolKeys tool(bus, true, std::chrono::milliseconds(300));
    ASSERT_TRUE(tool.grab_and_wait(33001, f1));
    // Paused after F1 is bound, so the rebinding to F2 goes unanswered.
    portal->pause();
    EXPECT_LT(
        time_of([&] { EXPECT_TRUE(tool.keys->grab(main_window, 33002, f2, modifier::none)); }),
        at_once);
    spin_for(800);  // longer than the reply limit
    EXPECT_FALSE(tool.keys->in_force(main_window, 33002));
    portal->resume();
    // Its late answers are taken: both say F2.
    ASSERT_TRUE(spin_until([&] { return tool.keys->in_force(); }));
    const QStringList sessions = portal->sessions();
    ASSERT_EQ(sessions.size(), 1);
    // One session only, now on F2: the F1 session did not survive the late answers.
    EXPECT_TRUE(sessions.first().endsWith(QStringLiteral(": one-click-F2=F2")))
        << sessions.first().toStdString();
    press(QStringLiteral("one-click-F2"));
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    EXPECT_EQ(tool.presses.front(), (Press{main_window, 33002}));
}

TEST_F(PortalKeysTest, ARebindingWhileTheSessionIsStillBeingMadeEndsWithOneSessionOnTheNewKey) {
    // Both sessions have the same name: the second is asked for once the first is answered and
    // closed again.
    start_portal(QStringLiteral(R"({"slow": {"CreateSession": 400}})"));
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.grab_and_wait(33001, f1));
    // Releasing F1 and grabbing F2 asks for a second session, the first having been for F1.
    EXPECT_TRUE(tool.keys->release(main_window, 33001));
    tool.keys->grab(main_window, 33002, f2, modifier::none);
    ASSERT_TRUE(spin_until(  // its session is being made
        [&] { return portal->calls(QStringLiteral("CreateSession")).size() == 2; }));
    // The third grab comes while the F2 session is still unanswered; only the last key may end up
    // bound.
    tool.keys->grab(main_window, 33003, 'A', modifier::none);
    ASSERT_TRUE(spin_until([&] { return tool.keys->in_force(); }));
    const QStringList sessions = portal->sessions();
    ASSERT_EQ(sessions.size(), 1) << sessions.join(QLatin1Char('\n')).toStdString();
    // The letter is bound under its lower-case name, as shortcut_trigger gives 'A' as "a".
    EXPECT_TRUE(sessions.first().endsWith(QStringLiteral(": one-click-a=a")))
        << sessions.first().toStdString();
    press(QStringLiteral("one-click-a"));
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    EXPECT_EQ(tool.presses.front(), (Press{main_window, 33003}));

    tool.keys.reset();  // the next copy has the name
    // A portal whose CreateSession never answers: a later grab must not ask for another session
    // while the first is pending.
    start_portal(QStringLiteral(R"({"never_answer": ["CreateSession"]})"));
    ToolKeys stuck(bus, true);
    stuck.keys->grab(main_window, 33001, f1, modifier::none);
    ASSERT_TRUE(
        spin_until([&] { return portal->calls(QStringLiteral("CreateSession")).size() == 1; }));
    stuck.keys->grab(main_window, 33002, f2, modifier::none);
    spin_for(300);
    EXPECT_EQ(portal->calls(QStringLiteral("CreateSession")).size(), 1)
        << "no second session of the same name while the first is unanswered";
}

TEST_F(PortalKeysTest, APortalThatEndsLosesTheKeyAndOneThatStartsAgainBindsItAgain) {
    start_portal();
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.grab_and_wait(33001, f1));
    // Stopping the portal takes the key out of force without any call from the test.
    portal->stop();
    ASSERT_TRUE(spin_until([&] { return !tool.keys->in_force(); }));
    start_portal();
    ASSERT_TRUE(spin_until([&] { return tool.keys->in_force(); }));
    // Calls are counted per fake portal, so this Register went to the new portal.
    EXPECT_EQ(portal->calls(QStringLiteral("Register")).size(), 1) << "registered with the new one";
    press(QStringLiteral("one-click-F1"));
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
}

TEST_F(PortalKeysTest, KeysWithoutATriggerNameOrWithModifiersAreRefusedWithoutAsking) {
    start_portal();
    ToolKeys tool(bus, true);
    // 255 has no trigger name and F1 with Ctrl carries a modifier; both are refused by grab
    // itself, so no BindShortcuts ever reaches the portal.
    EXPECT_FALSE(tool.keys->grab(main_window, 33001, 255, modifier::none));
    EXPECT_FALSE(tool.keys->grab(main_window, 33002, f1, modifier::ctrl));
    spin_for(300);
    EXPECT_FALSE(tool.keys->in_force());
    EXPECT_TRUE(portal->calls(QStringLiteral("BindShortcuts")).isEmpty());
}

TEST_F(PortalKeysTest, ANewKeyReplacesTheOldAndAReleasedKeyPressesNothing) {
    start_portal();
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.grab_and_wait(33001, f1));
    // The first release succeeds; the second finds nothing and returns false.
    EXPECT_TRUE(tool.keys->release(main_window, 33001));
    EXPECT_FALSE(tool.keys->release(main_window, 33001));
    press(QStringLiteral("one-click-F1"));
    let_presses_arrive();
    EXPECT_TRUE(tool.presses.empty());

    ASSERT_TRUE(tool.grab_and_wait(33002, f2));
    // Rebinding leaves a single session, the F2 one.
    EXPECT_EQ(portal->sessions().size(), 1) << "the earlier session is closed";
    press(QStringLiteral("one-click-F2"));
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    EXPECT_EQ(tool.presses.front(), (Press{main_window, 33002}));
}

TEST_F(PortalKeysTest, KdePlasma527BindsAtSessionCreationAndRebindsInANewSession) {
    // A Close that takes its time, as there: a new session asked for before it has replied
    // would end with the old one.
    start_portal(QStringLiteral(R"({"kde_5_27": true, "slow": {"Close": 300}})"));
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.grab_and_wait(33001, f1));
    // There BindShortcuts opens the desktop's shortcut settings in front of the user.
    EXPECT_TRUE(portal->calls(QStringLiteral("BindShortcuts")).isEmpty());
    press(QStringLiteral("one-click-F1"));
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));

    // Releasing F1 and grabbing F2 must go through a new session, as BindShortcuts is never used
    // here.
    EXPECT_TRUE(tool.keys->release(main_window, 33001));
    ASSERT_TRUE(tool.grab_and_wait(33002, f2));
    press(QStringLiteral("one-click-F2"));
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 2; }));
    EXPECT_EQ(tool.presses.back(), (Press{main_window, 33002}));
    // The desktop keeps F1 in the tool's group and still sends it: not the key asked for.
    press(QStringLiteral("one-click-F1"));
    let_presses_arrive();
    EXPECT_EQ(tool.presses.size(), 2u);
}

TEST_F(PortalKeysTest, AnOlderPortalWithoutTheRegistryWorksToo) {
    // A portal without the registry, where Register cannot be called; binding still succeeds.
    start_portal(QStringLiteral(R"({"registry": false})"));
    ToolKeys tool(bus, true);
    EXPECT_TRUE(tool.grab_and_wait(33001, f1));
}

TEST_F(PortalKeysTest, APortalWithoutGlobalShortcutsLeavesTheKeyToTheDesktop) {
    // The portal lacks global shortcuts; after the first grab the tool relies on the desktop's key
    // for the trigger.
    start_portal(QStringLiteral(R"({"global_shortcuts": false})"));
    ToolKeys tool(bus, true);
    ASSERT_TRUE(tool.grab_and_wait(33001, f1));
    // Known by now: later keys are in force at once, any key.
    EXPECT_TRUE(tool.keys->grab(main_window, 33002, 'A', modifier::none));
    EXPECT_EQ(trigger_from_elsewhere(bus).exit_code, 0);
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    // The single press goes to 33002, the newer grab, not to 33001.
    EXPECT_EQ(tool.presses.front(), (Press{main_window, 33002}));
}

TEST_F(PortalKeysTest, ASecondCopyBindsNothingUntilTheFirstEnds) {
    start_portal();
    // first is a pointer so it can be destroyed partway through the test.
    auto first = std::make_unique<ToolKeys>(bus, true);
    ToolKeys second(bus, true);
    ASSERT_TRUE(first->grab_and_wait(33001, f1));
    // The second copy does not hold the name, so its key never comes into force and no second
    // session is made.
    EXPECT_FALSE(second.grab_and_wait(33001, f1));
    EXPECT_EQ(portal->sessions().size(), 1);
    press(QStringLiteral("one-click-F1"));
    ASSERT_TRUE(spin_until([&] { return first->presses.size() == 1; }));
    EXPECT_TRUE(second.presses.empty());

    first.reset();  // the bus hands the name to the second, which binds its key then
    ASSERT_TRUE(spin_until([&] { return second.keys->in_force(); }));
    press(QStringLiteral("one-click-F1"));
    ASSERT_TRUE(spin_until([&] { return second.presses.size() == 1; }));
}

// No portal here: only a private bus, with copies built with with_portal false.
class TriggerTest : public ::testing::Test {
protected:
    PrivateBus bus;
};

TEST_F(TriggerTest, ATriggerIsOnePressOfTheKeyInForce) {
    // Without a portal, grab puts the key in force at once, so no wait is needed before the
    // trigger.
    ToolKeys tool(bus, false);
    EXPECT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));
    TriggerOutcome sent = trigger_from_elsewhere(bus);
    EXPECT_EQ(sent.exit_code, 0) << sent.message;
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    EXPECT_EQ(tool.presses.front(), (Press{main_window, 33001}));

    // The key the desktop runs the trigger on is the desktop's; any key is taken.
    EXPECT_TRUE(tool.keys->grab(main_window, 33002, 'A', modifier::none));
    // The outcome is not checked here; the press that follows shows it arrived.
    trigger_from_elsewhere(bus);
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 2; }));
    EXPECT_EQ(tool.presses.back(), (Press{main_window, 33002}));
}

TEST_F(TriggerTest, WithoutAKeyInForceATriggerIsDeliveredButPressesNothing) {
    ToolKeys tool(bus, false);
    ASSERT_TRUE(tool.keys->grab(main_window, 33001, f1, modifier::none));
    // After the release nothing is in force, yet the trigger call itself succeeds.
    ASSERT_TRUE(tool.keys->release(main_window, 33001));
    EXPECT_EQ(trigger_from_elsewhere(bus).exit_code, 0);
    let_presses_arrive();
    EXPECT_TRUE(tool.presses.empty());
}

TEST_F(TriggerTest, ASecondCopyIsRefusedAndTheFirstGetsTheTriggers) {
    ToolKeys first(bus, false);
    ToolKeys second(bus, false);
    EXPECT_TRUE(first.keys->grab(main_window, 33001, f1, modifier::none));
    // The second copy does not hold the name, so its grab is refused and triggers reach only the
    // first.
    EXPECT_FALSE(second.keys->grab(main_window, 33001, f1, modifier::none));
    EXPECT_EQ(trigger_from_elsewhere(bus).exit_code, 0);
    ASSERT_TRUE(spin_until([&] { return first.presses.size() == 1; }));
    EXPECT_TRUE(second.presses.empty());
}

TEST_F(TriggerTest, WithNoToolRunningTheTriggerFailsWithAMessage) {
    {
        // Its destruction at the end of this block frees the bus name, so no copy is running when
        // the trigger is sent.
        ToolKeys ended(bus, false);  // a copy that ran and ended frees the name
    }
    TriggerOutcome sent = trigger_from_elsewhere(bus);
    EXPECT_EQ(sent.exit_code, trigger_exit::no_tool);
    EXPECT_NE(sent.message.find("no Zurvane is running"), std::string::npos) << sent.message;

    // A connection to a bus address that does not exist: send_trigger must report no_tool with a
    // message about the session bus, not hang.
    TriggerOutcome no_bus = send_trigger(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus")));
    EXPECT_EQ(no_bus.exit_code, trigger_exit::no_tool);
    EXPECT_NE(no_bus.message.find("D-Bus session bus"), std::string::npos) << no_bus.message;
}

// Another program that holds the tool's name on the bus and never reads its messages.
class NameSquatter {
public:
    explicit NameSquatter(PrivateBus& bus) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the child's session bus at the private bus, so it takes the name there.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        process_.setProcessEnvironment(environment);
        // %1 becomes the app id, the name the child asks the bus for.
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"),
                        QStringLiteral("import dbus, sys, time\n"
                                       "bus = dbus.SessionBus()\n"
                                       "bus.request_name('%1')\n"
                                       "print('held', flush=True)\n"
                                       "sys.stdin.read()\n")
                            .arg(QLatin1String(product::app_id.data(), product::app_id.size()))});
        // The child prints only after asking for the name, so output within 10000 ms means it
        // holds it.
        held_ = process_.waitForReadyRead(10000);
    }
    ~NameSquatter() { end(); }
    bool held() const { return held_; }
    void end() {
        // Closing stdin ends the child's blocking read, so the script exits and frees the name.
        process_.closeWriteChannel();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
    bool held_ = false;
};

TEST_F(TriggerTest, EachFailureHasItsOwnExitCodeAndMessage) {
    NameSquatter squatter(bus);
    ASSERT_TRUE(squatter.held());
    // Patience of 500 ms: the child never answers, so send_trigger gives up with no_answer and a
    // message naming the holder as (python3).
    TriggerOutcome silent = trigger_from_elsewhere(bus, std::chrono::milliseconds(500));
    EXPECT_EQ(silent.exit_code, trigger_exit::no_answer);
    EXPECT_NE(silent.message.find("did not answer"), std::string::npos) << silent.message;
    EXPECT_NE(silent.message.find("(python3)"), std::string::npos) << silent.message;
    // Ending the child frees the name for the next holder.
    squatter.end();

    // A program that holds the name and answers every call with an error.
    QDBusConnection other = bus.connect();
    ASSERT_TRUE(
        other.registerService(QLatin1String(product::app_id.data(), product::app_id.size())));
    TriggerOutcome refused = trigger_from_elsewhere(bus);
    EXPECT_EQ(refused.exit_code, trigger_exit::failed);
    EXPECT_NE(refused.message.find("refused the call"), std::string::npos) << refused.message;
}

TEST_F(TriggerTest, TheToolTakesItsNameWhenTheProgramHoldingItEnds) {
    NameSquatter squatter(bus);
    ASSERT_TRUE(squatter.held());
    ToolKeys tool(bus, false);
    // The name is held by another program, so the grab is refused.
    EXPECT_FALSE(tool.keys->grab(main_window, 33001, f1, modifier::none));
    squatter.end();
    // Once the holder ends, the tool takes the name and the refused key comes into force with no
    // further grab.
    ASSERT_TRUE(spin_until([&] { return tool.keys->in_force(); }));
    EXPECT_EQ(trigger_from_elsewhere(bus).exit_code, trigger_exit::delivered);
    ASSERT_TRUE(spin_until([&] { return tool.presses.size() == 1; }));
    EXPECT_EQ(tool.presses.front(), (Press{main_window, 33001}));
}

// Keys become the trigger names asked of the portal: letters in lower case, named keys by their
// XKB names, and an empty string for codes without one, such as 0 and 255.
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

// Matching ignores case and accepts other spellings of a key, such as PgUp and Page Up; a modifier
// prefix, an empty description or a code without a name never matches.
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
