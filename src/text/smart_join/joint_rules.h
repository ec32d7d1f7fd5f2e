// The joint rules of the smart line joiner: what joins two lines of running text, a space or
// nothing, by the characters that meet there; and the fast path for plain lines of prose, whose
// joints only those two characters decide.
#pragma once

#include <array>
#include <string_view>

#include "text/join_classes.h"
#include "text/line_shapes.h"
#include "text/smart_join/line_questions.h"
#include "text/smart_join/profile.h"
#include "text/smart_join/rules.h"

namespace zurvane::smart_join {

// Which joint rule decides between a and b, where they meet inside a line or at a line end.
constexpr Rule joint_rule(JoinClass a, JoinClass b) {
    if (a == JoinClass::kPunctuation || b == JoinClass::kPunctuation) {
        return Rule::kBesidePunctuation;
    }
    if (a == JoinClass::kWide) {
        return b == JoinClass::kOther ? Rule::kWideAndLatinByHabit : Rule::kBetweenWideCharacters;
    }
    if (b == JoinClass::kWide) {
        return a == JoinClass::kAmbiguous ? Rule::kBetweenWideCharacters
                                          : Rule::kWideAndLatinByHabit;
    }
    return Rule::kBetweenWords;
}

// Whether nothing goes between a and b; otherwise one space does. Between a wide character and
// a Latin one, the passage's habit.
constexpr bool nothing_between_by_rule(JoinClass a, JoinClass b,
                                       bool space_between_wide_and_latin) {
    switch (joint_rule(a, b)) {
        case Rule::kBesidePunctuation:
        case Rule::kBetweenWideCharacters:
            return true;
        case Rule::kWideAndLatinByHabit:
            return !space_between_wide_and_latin;
        default:
            return false;
    }
}

// The same as a table by a, b and the habit: asked at nearly every joint, where which classes
// meet follows no pattern that a processor's branch prediction could learn.
constexpr std::array<bool, 32> make_nothing_between_table() {
    std::array<bool, 32> table{};
    for (unsigned i = 0; i < 32; ++i) {
        table[i] = nothing_between_by_rule(static_cast<JoinClass>(i >> 3),
                                           static_cast<JoinClass>(i >> 1 & 3), (i & 1) != 0);
    }
    return table;
}

static_assert(static_cast<unsigned>(JoinClass::kAmbiguous) == 3, "four classes, two bits");
inline constexpr std::array<bool, 32> kNothingBetween = make_nothing_between_table();

inline bool nothing_between(JoinClass a, JoinClass b, bool space_between_wide_and_latin) {
    return kNothingBetween[static_cast<unsigned>(a) << 3 | static_cast<unsigned>(b) << 1 |
                           static_cast<unsigned>(space_between_wide_and_latin)];
}

// The classes of the last character of line and the first of next, for a plain joint (whose
// characters are one or two bytes).
struct JointClasses {
    JoinClass before;
    JoinClass after;
};

inline JointClasses plain_joint_classes(const LineQuestions& q, const Line& line,
                                        const Line& next) {
    const std::string_view s = q.source();
    return {line.last_length == 2 ? join_class(std::string_view(s.data() + line.end - 2, 2))
                                  : JoinClass::kOther,
            byte_at(s, next.begin) < 0x80 ? JoinClass::kOther
                                          : join_class(std::string_view(s.data() + next.begin, 2))};
}

// Whether a line that ends in ASCII or in a letter of another alphabet (rows A6-A8) is a file
// name or a name with an option on a line of its own (at most two words) that the next line
// describes, as the paragraph rule term_before_sentence reads them. Seldom asked (see
// plain_joint), and kept out of the loop that writes plain lines.
[[gnu::noinline]] inline bool is_term_before(const LineQuestions& q, const Line& line,
                                             const Line& next) {
    const std::string_view t = q.text(line);
    const std::size_t space = t.find(' ');
    if (space != std::string_view::npos && t.find(' ', space + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view n = q.text(next);
    return (starts_like_sentence(n) ||
            (t.size() <= thresholds::kWidestTerm && starts_in_chinese(n))) &&
           (starts_with_name_of_file(t) || is_name_with_option(t));
}

// Two lines of running text: the line is as wide as the passage's lines, ends no sentence and
// ends in a letter, a digit, a comma or a two-byte character other than a closing quote, and
// the next starts with a letter, a digit or a two-byte character (not a four-byte one, nor a
// closing quote, nor a word that starts sentences); neither starts a list item or a heading,
// and the line is not one in lower case before one that starts as sentences start, nor a
// short one that ends in ASCII before such a line or one of Chinese, nor a name that may be
// the term the next line describes. No rule but the joint rules applies, and only the two
// characters at the joint decide what goes between them: the full decision
// (joint_decision.h) gives the same there, which the tests hold it to.
[[gnu::always_inline]] inline bool plain_joint(const LineQuestions& q, const Widths& widths,
                                               const Line& line, const Line& next) {
    if (line.sentence || line.start != line_shapes::Start::kText ||
        next.start != line_shapes::Start::kText || widths.is_short(line)) {
        return false;
    }
    const std::string_view s = q.source();
    const unsigned char end = byte_at(s, line.end - 1);
    const bool plain_end = line.last_length == 2
                               ? end >= 0x80 && end != marks::kClosingSingleQuoteSecond  // ’
                               : line.last_length == 1 && (gbk::is_ascii_alnum(end) || end == ',');
    const unsigned char first = byte_at(s, next.begin);
    const bool plain_start = first >= 0x80 ? gbk::is_lead(first) && next.width() >= 2 &&
                                                 byte_at(s, next.begin + 1) >= 0x40 &&
                                                 !q.starts_with_closing_quote(next)
                                           : gbk::is_ascii_alnum(first);
    const bool short_ascii_end = end < 0x80 && line.width() <= thresholds::kWidestTerm;
    const bool term_before_sentence =
        ((is_lower(byte_at(s, line.begin)) || short_ascii_end) &&
         (is_upper(first) || first >= 0x80)) ||
        (short_ascii_end && is_lower(first) && starts_in_chinese(q.text(next)));
    if (!plain_end || !plain_start || term_before_sentence ||
        (is_upper(first) && line_shapes::starts_with_sentence_opener(q.text(next)))) {
        return false;
    }
    // A name ends in ASCII or in a letter of another alphabet, never in an ideograph; and the
    // line after it starts as a sentence does, or, after a short one, holds Chinese. In English
    // prose a line seldom goes on with a capital, in Chinese it seldom ends in a letter: most
    // lines are ruled out here.
    const bool may_be_name =  // (a high last byte ends a two-byte character here)
        end < 0x80 || (byte_at(s, line.end - 2) >= marks::kAlphabetRowsFirst &&
                       byte_at(s, line.end - 2) <= marks::kAlphabetRowsLast);
    const bool may_be_described =
        is_upper(first) || first >= 0x80 || line.width() <= thresholds::kWidestTerm;
    return !(may_be_name && may_be_described && is_term_before(q, line, next));
}

}  // namespace zurvane::smart_join
