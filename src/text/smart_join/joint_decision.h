// The joint decision of the smart line joiner: what goes at one line end, and the rule that
// says so. The families are asked in a fixed order, the first that decides wins:
//   1. characters: an empty line or indent, half a character, a cut four-byte character, a
//      soft hyphen;
//   2. word rules that come first: a path's hyphen after a slash, a URL or path that goes on;
//   3. the paragraph rules (paragraph_rules.h): a break, or the paragraph runs on;
//   4. word rules: a hyphen after letters (by words), after a digit or mark, an option's; an
//      en dash before a digit; closing marks, cut contractions, closing quotes;
//   5. the joint rules (joint_rules.h): a space or nothing, by the characters that meet.
// The decision is pure: it reads the lines and the passage's profile, never the result.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/smart_join/joint_rules.h"
#include "text/smart_join/line_questions.h"
#include "text/smart_join/paragraph_rules.h"
#include "text/smart_join/profile.h"
#include "text/smart_join/trace.h"
#include "text/smart_join/word_rules.h"

namespace zurvane::smart_join {

// What is taken off the end of the line before the joint is put.
enum class Trim : std::uint8_t {
    kNone,
    kHyphen,      // hyphen_bytes bytes
    kSoftHyphen,  // a soft hyphen, and the spaces and soft hyphens it leaves at the end
};

struct Decision {
    Joint joint = Joint::kNothing;
    Trim trim = Trim::kNone;
    std::uint8_t hyphen_bytes = 0;
    Rule rule = Rule::kNone;
    Rule runs_on = Rule::kNone;  // where the paragraph rules said the paragraph goes on
};

// The decision of the joint rules alone, by the classes of the characters that meet.
inline Decision joint_by_characters(JoinClass before, JoinClass after,
                                    bool space_between_wide_and_latin) {
    return {nothing_between(before, after, space_between_wide_and_latin) ? Joint::kNothing
                                                                         : Joint::kSpace,
            Trim::kNone, 0, joint_rule(before, after), Rule::kNone};
}

class JointDecision {
public:
    // after_next: the line after next, where it is known (nullptr otherwise).
    JointDecision(const LineQuestions& q, const PassageProfile& profile, const JoinState& state,
                  const Line* after_next)
        : q_(q), profile_(profile), state_(state), after_next_(after_next) {}

    // What goes between line and next; gap: an empty line or an indent between them.
    [[gnu::always_inline]] Decision decide(const Line& line, const Line& next, bool gap) const {
        using enum Rule;
        const bool soft_hyphen = q_.ends_with(line, marks::kSoftHyphen);
        if (gap) {
            return {Joint::kParagraphBreak, soft_hyphen ? Trim::kSoftHyphen : Trim::kNone, 0,
                    kGapBefore, kNone};
        }
        const std::string_view last = q_.last_character(line);
        // A lone lead byte keeps its line end: whatever followed it would make one character
        // with it, and a second join would read the text differently.
        if (last.size() == 1 && gbk::is_lead(byte_at(last, 0))) return paragraph(kLoneLeadByte);
        // Half of a four-byte sequence at each side: the sequence cut by the line end (where
        // stitching it whole left it cut). Halves that meet across a dropped page number were
        // never stitched, and the spaces before them were decided as they stand: joined, they
        // would make another character, which a second join reads differently. They keep the
        // line end, as a lone lead byte does.
        if (q_.cuts_sequence(line, next)) {
            return state_.page_turned ? paragraph(kCutSequenceAcrossPage) : nothing(kCutSequence);
        }
        if (soft_hyphen) return {Joint::kNothing, Trim::kSoftHyphen, 0, kSoftHyphen, kNone};
        if (hyphen_after_slash(q_, line, next)) return dropped_hyphen(1, kHyphenAfterSlash);
        if (may_break_url_or_path(q_, line, next) &&
            line_shapes::url_or_path_goes_on(q_.text(line), q_.text(next))) {
            // A hyphen that starts a path segment is the mark of a line break; one after letters
            // is decided by words ("/usr/lo-" + "cal/").
            if (!q_.ends_with(line, "-")) return nothing(kUrlOrPathGoesOn);
            const std::string_view t = q_.text(line);
            if (t.size() >= 2 && t[t.size() - 2] == '/')
                return dropped_hyphen(1, kHyphenAfterSlash);
            const HyphenVerdict verdict =
                hyphen_verdict(hyphen_parts(q_, line, next), profile_.words);
            return verdict.goes ? dropped_hyphen(1, verdict.rule) : nothing(verdict.rule);
        }
        const ParagraphVerdict verdict =
            ParagraphRules(q_, profile_.widths, state_, after_next_).ask(line, next);
        if (verdict.breaks) return paragraph(verdict.rule);
        Decision decision = joint(line, next, last);
        decision.runs_on = verdict.rule;
        return decision;
    }

private:
    // Where the paragraph goes on: the word rules at the joint, then the joint rules.
    [[gnu::always_inline]] Decision joint(const Line& line, const Line& next,
                                          std::string_view last) const {
        using enum Rule;
        if (may_end_in_hyphen(q_, line)) {
            const HyphenParts hyphen = hyphen_parts(q_, line, next);
            if (hyphen.hyphen_bytes != 0) {
                const HyphenVerdict verdict = hyphen_verdict(hyphen, profile_.words);
                return verdict.goes ? dropped_hyphen(hyphen.hyphen_bytes, verdict.rule)
                                    : nothing(verdict.rule);
            }
        }
        if (last == "-" && hyphen_after_ascii_character(q_, line)) {
            return nothing(kHyphenAfterAsciiCharacter);
        }
        if (last == "-" && starts_option(q_, line, next)) return nothing(kHyphenStartsOption);
        // "10–" + "20": a range of numbers, cut at its dash.
        if (last == marks::kEnDash && marks::is_digit(q_.first_byte(next))) {
            return nothing(kEnDashBeforeDigit);
        }
        // Nothing before punctuation that follows a word (", as needed"), nor inside a
        // contraction cut at its apostrophe ("Let’" + "s create").
        const unsigned char next_first = q_.first_byte(next);
        if (next_first != 0 &&
            marks::kClosingMarks.find(static_cast<char>(next_first)) != std::string_view::npos) {
            return nothing(kBeforeClosingMark);
        }
        const unsigned char end_byte = q_.last_byte(line);
        if ((end_byte == '\'' || end_byte == marks::kClosingSingleQuoteSecond) &&
            cut_contraction(q_, line, next)) {
            return nothing(kCutContraction);
        }
        // Nor before a closing quote, which closes what comes before it ("“python3”" + "”"),
        // unless a word follows it: then it opens one, as some documents write them
        // ("the" + "’postinst’ script").
        if (q_.starts_with_closing_quote(next) && !q_.starts_word_after(next, 2)) {
            return nothing(kBeforeClosingQuote);
        }
        return joint_by_characters(join_class(last), join_class(q_.first_character(next)),
                                   profile_.space_between_wide_and_latin);
    }

    static Decision paragraph(Rule rule) {
        return {Joint::kParagraphBreak, Trim::kNone, 0, rule, Rule::kNone};
    }
    static Decision nothing(Rule rule) {
        return {Joint::kNothing, Trim::kNone, 0, rule, Rule::kNone};
    }
    static Decision dropped_hyphen(std::size_t bytes, Rule rule) {
        return {Joint::kNothing, Trim::kHyphen, static_cast<std::uint8_t>(bytes), rule,
                Rule::kNone};
    }

    const LineQuestions& q_;
    const PassageProfile& profile_;
    const JoinState& state_;
    const Line* after_next_;
};

}  // namespace zurvane::smart_join
