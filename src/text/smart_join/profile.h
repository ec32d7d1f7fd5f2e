// The passage profile: what the smart line joiner measures of the whole passage before it
// decides anything (the width of its full lines, its habit between Chinese and Latin, its own
// words, its running heads). Computed once, then only read.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/smart_join/line_questions.h"
#include "text/smart_join/line_store.h"
#include "text/smart_join/running_heads.h"
#include "text/smart_join/thresholds.h"
#include "text/smart_join/word_rules.h"

namespace zurvane::smart_join {

// The widths of the passage's lines, from its continuation lines: lines with a line of the same
// paragraph after them that do not end a sentence.
struct Widths {
    std::size_t full = 0;         // the median continuation line
    std::size_t text_width = 0;   // of the full lines, where they are too few to be measured
    std::size_t short_below = 0;  // a line narrower than this is short
    std::size_t sentence_short_below = 0;  // the same for a line that ends a sentence
    bool too_short_to_tell = false;        // two or three lines tell little of a full line's width

    bool is_short(const Line& line) const {
        return full >= thresholds::kNarrowestFullLine && line.width() < short_below;
    }

    // Clearly narrower than the passage's lines.
    bool is_narrow(const Line& line) const {
        return thresholds::at_most(line.width(), thresholds::kNarrowHeadShare,
                                   std::max(full, text_width));
    }

    // Whether the line stops clearly short of the passage's full width, by more than the next
    // line's first word and a space. A word is what runs to the first space; before an
    // ideograph, where a line may break anywhere, three ideographs.
    bool ends_before_the_margin(const Line& line, std::string_view next) const {
        if (full < thresholds::kNarrowestFullLine || line.width() >= sentence_short_below) {
            return false;
        }
        const std::size_t word = starts_with_ideograph(next)
                                     ? thresholds::kIdeographWordColumns
                                     : std::min(next.find(' '), next.size());
        return line.width() + 1 + word <= full;
    }
};

struct PassageProfile {
    Widths widths;
    bool space_between_wide_and_latin = true;
    bool cut_sequences = false;             // a line end cuts a four-byte sequence in two
    bool may_hold_mangled_pairs = false;    // a ligature, a Kangxi radical or a mark, perhaps
    bool may_hold_copier_controls = false;  // a tab, form feed or U+0002 at a line's end
    WordEvidence words;  // found only once the passage is known to be joined as it is
    RunningHeads heads;
};

// Where the passage writes Chinese and Latin side by side inside its lines, with a space
// between them (true) or without.
bool reads_space_between_wide_and_latin(std::string_view s);

// Reads every line of s into store and measures the passage (all but its words, which
// profile.words.find_in reads when they are needed).
PassageProfile measure_passage(std::string_view s, LineStore& store);

}  // namespace zurvane::smart_join
