/*
 * Tests HotkeyService against FakePlatform. Each registration attempt takes the next id from
 * 33001, even when it is refused. Presses are forwarded as feedback events to the latest attempt's
 * receiver, but only for ids in the issued range. Unregistering needs the matching window and id.
 * Destroying the service gives back the press handler.
 */
#include "hotkey/hotkey_service.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/fake_platform.h"

namespace zurvane {
namespace {

using testing::FakePlatform;

// A window with a label that records its feedback events.
struct Receiver {
    // Opens a modeless window with one hidden label, "标签3", whose feedback binding appends each
    // (first, second) pair to received and returns 0.
    WindowId open(FakePlatform& platform) {
        WindowDefinition definition;
        definition.controls = {
            {.name = "标签3", .kind = ControlKind::label, .box = {0, 0, 16, 16}, .shown = false}};
        definition.bindings.on_feedback("标签3", [this](Window&, int first, int second) {
            received.emplace_back(first, second);
            return 0;
        });
        return platform.open_window(definition, WindowMode::modeless);
    }
    std::vector<std::pair<int, int>> received;
};

class HotkeyServiceTest : public ::testing::Test {
protected:
    FakePlatform platform;
    HotkeyService service{platform};
    Receiver receiver;
    // Members initialize in declaration order, so platform, service and receiver already exist
    // when this window opens.
    WindowId window = receiver.open(platform);

    int register_key(int key) {
        // Uses the same window as both owner and receiver.
        return service.register_hotkey(window, window, "标签3", modifier::none, key);
    }
};

// Worked ids: 112 gets 33001, refused 113 uses 33002, 114 gets 33003, and 112 again is refused but
// uses 33004. 115 then gets 33005, so the three grabs left are 112, 114 and 115.
TEST_F(HotkeyServiceTest, EveryAttemptTakesTheNextIdRefusalsIncluded) {
    platform.keys_held_elsewhere = {113};
    EXPECT_EQ(register_key(112), 33001);
    EXPECT_EQ(register_key(113), 0);  // held by another program
    EXPECT_EQ(service.last_id_issued(), 33002);
    EXPECT_EQ(register_key(114), 33003);
    EXPECT_EQ(register_key(112), 0);  // held by this tool under 33001
    EXPECT_EQ(service.last_id_issued(), 33004);
    EXPECT_EQ(register_key(115), 33005);
    ASSERT_EQ(platform.grabs.size(), 3u);
    EXPECT_EQ(platform.grabs[2].id, 33005);
    EXPECT_EQ(platform.grabs[2].key_code, 115);
    EXPECT_EQ(platform.grabs[2].modifiers, modifier::none);
}

TEST_F(HotkeyServiceTest, ForwardsOnlyIdsFromTheFirstToTheLastIssued) {
    register_key(112);
    register_key(113);
    register_key(114);  // ids 33001..33003
    struct Case {
        int id;
        bool forwarded;
    };
    // Covers the ids just outside the issued range on both sides, plus zero, a negative id and a
    // small positive one.
    for (Case c : {Case{33001, true}, Case{33003, true}, Case{33002, true}, Case{33000, false},
                   Case{33004, false}, Case{0, false}, Case{-33001, false}, Case{1, false}}) {
        receiver.received.clear();
        platform.deliver_press(window, c.id);
        if (c.forwarded) {
            ASSERT_EQ(receiver.received.size(), 1u) << "id " << c.id;
            EXPECT_EQ(receiver.received[0], std::make_pair(c.id, 0));
        } else {
            EXPECT_TRUE(receiver.received.empty()) << "id " << c.id;
        }
    }
}

TEST_F(HotkeyServiceTest, NothingIsForwardedBeforeTheFirstAttempt) {
    platform.deliver_press(window, 33001);
    EXPECT_TRUE(receiver.received.empty());
}

TEST_F(HotkeyServiceTest, PressesGoToTheReceiverOfTheLatestAttempt) {
    Receiver second;
    WindowId other = second.open(platform);
    register_key(112);
    platform.keys_held_elsewhere = {113};
    // The refused attempt still switches the receiver, so the press on 112 (id 33001) reaches
    // second, not receiver.
    service.register_hotkey(window, other, "标签3", modifier::none,
                            113);  // refused, yet names the receiver
    EXPECT_TRUE(platform.press_hotkey(112));
    EXPECT_TRUE(receiver.received.empty());
    EXPECT_EQ(second.received, (std::vector<std::pair<int, int>>{{33001, 0}}));
}

TEST_F(HotkeyServiceTest, ReleasesOnlyWhatIsRegisteredForTheWindow) {
    int id = register_key(112);
    // Neither id 0 nor the wrong window releases anything; the grab count stays at one.
    EXPECT_FALSE(service.unregister_hotkey(window, 0));
    EXPECT_FALSE(service.unregister_hotkey(window + 1, id));
    EXPECT_EQ(platform.grabs.size(), 1u);
    EXPECT_TRUE(service.unregister_hotkey(window, id));
    EXPECT_TRUE(platform.grabs.empty());
    EXPECT_FALSE(service.unregister_hotkey(window, id));
    EXPECT_FALSE(platform.press_hotkey(112));
}

TEST(HotkeyServiceLifetime, GivesThePressHandlerBackWhenGone) {
    FakePlatform platform;
    { HotkeyService service(platform); }
    EXPECT_FALSE(platform.has_press_handler());
}

}  // namespace
}  // namespace zurvane
