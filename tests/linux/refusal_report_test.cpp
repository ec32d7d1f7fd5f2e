// Why a global key was refused, on standard error: one line for each key and reason, however
// often the tool asks for the key again.
#include "refusal_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/window/keys.h"

namespace zurvane {
namespace {

// A source that refuses every key for the reason it is given, and accepts once told to; and
// refuses later what it accepted, as a desktop's portal does, when told to.
class RefusingKeys final : public GlobalKeys {
public:
    bool grab(WindowId, int, int, Modifiers) override {
        ++grabs;
        return accept;
    }
    bool release(WindowId, int) override { return false; }
    void set_press_handler(GlobalKeyPress) override {}
    KeyRefusal last_refusal() const override { return why; }
    void set_late_refusal_handler(LateRefusal handler) override {
        refuse_later = std::move(handler);
    }

    KeyRefusal why = KeyRefusal::taken;
    LateRefusal refuse_later;
    bool accept = false;
    int grabs = 0;
};

class RefusalReportTest : public ::testing::Test {
protected:
    RefusalReportTest() {
        auto source = std::make_unique<RefusingKeys>();
        refusing = source.get();
        keys = std::make_unique<ReportedGlobalKeys>(
            std::move(source), [this](const std::string& line) { lines.push_back(line); });
    }
    bool grab(int key_code) { return keys->grab(1, 33001, key_code, modifier::none); }

    RefusingKeys* refusing = nullptr;
    std::unique_ptr<ReportedGlobalKeys> keys;
    std::vector<std::string> lines;
};

TEST_F(RefusalReportTest, SaysEachKeyAndReasonOnceAcrossRetries) {
    EXPECT_FALSE(grab(key_code::f1));
    EXPECT_FALSE(grab(key_code::f1));  // the hotkey window registers the named key again
    refusing->why = KeyRefusal::not_first_copy;
    EXPECT_FALSE(grab(key_code::f1));
    EXPECT_FALSE(grab(key_code::f1));
    refusing->why = KeyRefusal::taken;
    EXPECT_FALSE(grab(key_code::function_key(2)));
    EXPECT_EQ(refusing->grabs, 5);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "zurvane: the global key F1 is not registered: another program holds it",
                  "zurvane: the global key F1 is not registered: another copy of zurvane "
                  "runs and takes the key",
                  "zurvane: the global key F2 is not registered: another program holds it"}));
}

TEST_F(RefusalReportTest, AnAcceptedKeySaysNothing) {
    refusing->accept = true;
    EXPECT_TRUE(grab(key_code::f1));
    EXPECT_TRUE(lines.empty());
}

TEST_F(RefusalReportTest, ARefusalThatComesLaterIsSaidOnceToo) {
    refusing->accept = true;
    EXPECT_TRUE(grab(key_code::f1));
    ASSERT_TRUE(refusing->refuse_later);
    refusing->refuse_later(key_code::f1, KeyRefusal::refused_by_desktop);
    refusing->accept = false;
    refusing->why = KeyRefusal::refused_by_desktop;
    EXPECT_FALSE(grab(key_code::f1));  // the same reason again, now at once
    refusing->refuse_later(key_code::f1, KeyRefusal::refused_by_desktop);
    EXPECT_EQ(lines, (std::vector<std::string>{"zurvane: the global key F1 is not registered: "
                                               "the desktop did not bind it"}));
}

TEST(RefusalMessage, NamesEveryReasonAndKeysWithoutAName) {
    struct Case {
        int key_code;
        KeyRefusal why;
        const char* line;
    };
    const Case cases[] = {
        {key_code::f1, KeyRefusal::no_service,
         "zurvane: the global key F1 is not registered: no source of global keys serves this "
         "desktop"},
        {'A', KeyRefusal::no_such_key,
         "zurvane: the global key a is not registered: no key of this keyboard or desktop gives "
         "it"},
        {key_code::f1, KeyRefusal::turned_off,
         "zurvane: the global key F1 is not registered: global keys are turned off "
         "(ZURVANE_GLOBAL_KEYS=none)"},
        {key_code::space, KeyRefusal::refused_by_desktop,
         "zurvane: the global key space is not registered: the desktop did not bind it"},
        {255, KeyRefusal::taken,
         "zurvane: the global key with key code 255 is not registered: another program holds it"},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal_message(c.key_code, c.why), c.line);
}

}  // namespace
}  // namespace zurvane
