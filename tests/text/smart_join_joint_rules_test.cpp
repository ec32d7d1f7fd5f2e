// The joint rules of the smart line joiner (smart_join/joint_rules.h): what goes between two
// characters that meet at a joint, by their classes and the passage's habit between Chinese and
// Latin. The table below is written from what the classes say of themselves (join_classes.h),
// not from the code; the joiner's lookup table, the rules it names and the rule-by-rule answer
// must all give it.
#include "text/smart_join/joint_rules.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "text/join_classes.h"
#include "text/smart_join/rules.h"

namespace zurvane::smart_join {
namespace {

constexpr JoinClass kOther = JoinClass::kOther;
constexpr JoinClass kWide = JoinClass::kWide;
constexpr JoinClass kPunctuation = JoinClass::kPunctuation;
constexpr JoinClass kAmbiguous = JoinClass::kAmbiguous;

// What goes between two characters.
enum class Between { kSpace, kNothing, kByHabit };

struct Row {
    JoinClass before;
    JoinClass after;
    Between between;
    Rule rule;
};

// Two letters keep a space; nothing between two wide characters, nor beside punctuation on
// either side; an ambiguous character takes nothing next to a wide one and a space next to
// anything else; a wide character and a Latin one as the passage writes them.
constexpr Row kTable[] = {
    {kOther, kOther, Between::kSpace, Rule::kBetweenWords},
    {kOther, kWide, Between::kByHabit, Rule::kWideAndLatinByHabit},
    {kOther, kPunctuation, Between::kNothing, Rule::kBesidePunctuation},
    {kOther, kAmbiguous, Between::kSpace, Rule::kBetweenWords},
    {kWide, kOther, Between::kByHabit, Rule::kWideAndLatinByHabit},
    {kWide, kWide, Between::kNothing, Rule::kBetweenWideCharacters},
    {kWide, kPunctuation, Between::kNothing, Rule::kBesidePunctuation},
    {kWide, kAmbiguous, Between::kNothing, Rule::kBetweenWideCharacters},
    {kPunctuation, kOther, Between::kNothing, Rule::kBesidePunctuation},
    {kPunctuation, kWide, Between::kNothing, Rule::kBesidePunctuation},
    {kPunctuation, kPunctuation, Between::kNothing, Rule::kBesidePunctuation},
    {kPunctuation, kAmbiguous, Between::kNothing, Rule::kBesidePunctuation},
    {kAmbiguous, kOther, Between::kSpace, Rule::kBetweenWords},
    {kAmbiguous, kWide, Between::kNothing, Rule::kBetweenWideCharacters},
    {kAmbiguous, kPunctuation, Between::kNothing, Rule::kBesidePunctuation},
    {kAmbiguous, kAmbiguous, Between::kSpace, Rule::kBetweenWords},
};

std::string name_of(JoinClass c) {
    switch (c) {
        case JoinClass::kOther:
            return "other";
        case JoinClass::kWide:
            return "wide";
        case JoinClass::kPunctuation:
            return "punctuation";
        case JoinClass::kAmbiguous:
            return "ambiguous";
    }
    return "?";
}

bool expect_nothing(const Row& row, bool space_between_wide_and_latin) {
    switch (row.between) {
        case Between::kNothing:
            return true;
        case Between::kSpace:
            return false;
        case Between::kByHabit:
            return !space_between_wide_and_latin;
    }
    return false;
}

TEST(SmartJoinJointRules, EveryPairOfClassesHasOneRowInTheTable) {
    int rows[4][4] = {};
    for (const Row& row : kTable) {
        ++rows[static_cast<int>(row.before)][static_cast<int>(row.after)];
    }
    for (const auto& by_after : rows) {
        for (int count : by_after) EXPECT_EQ(count, 1);
    }
}

TEST(SmartJoinJointRules, EachPairIsJoinedAsTheClassesSay) {
    for (const Row& row : kTable) {
        SCOPED_TRACE(name_of(row.before) + " before " + name_of(row.after));
        EXPECT_EQ(joint_rule(row.before, row.after), row.rule)
            << info(joint_rule(row.before, row.after)).name;
        for (bool habit : {false, true}) {
            SCOPED_TRACE(habit ? "a space between wide and Latin" : "nothing between them");
            EXPECT_EQ(nothing_between_by_rule(row.before, row.after, habit),
                      expect_nothing(row, habit));
            EXPECT_EQ(nothing_between(row.before, row.after, habit), expect_nothing(row, habit));
        }
    }
}

// The lookup table by class, class and habit has nothing in it that the table above lacks:
// every one of its 32 entries is one of the pairs.
TEST(SmartJoinJointRules, TheLookupTableIsTheRulesTable) {
    for (const Row& row : kTable) {
        for (bool habit : {false, true}) {
            const unsigned index = static_cast<unsigned>(row.before) << 3 |
                                   static_cast<unsigned>(row.after) << 1 |
                                   static_cast<unsigned>(habit);
            EXPECT_EQ(kNothingBetween[index], expect_nothing(row, habit))
                << name_of(row.before) << " before " << name_of(row.after) << ", habit " << habit;
        }
    }
    EXPECT_EQ(kNothingBetween.size(), 2 * std::size(kTable));
}

// The rules the table names are the joint family's, and only they.
TEST(SmartJoinJointRules, TheRulesNamedAreTheJointFamily) {
    for (const Row& row : kTable) {
        EXPECT_EQ(info(row.rule).family, Family::kJoint) << info(row.rule).name;
    }
    for (const RuleInfo& rule : all_rules()) {
        if (rule.family != Family::kJoint) continue;
        bool named = false;
        for (const Row& row : kTable) named = named || row.rule == rule.rule;
        EXPECT_TRUE(named) << rule.name << " decides no pair of classes";
    }
}

}  // namespace
}  // namespace zurvane::smart_join
