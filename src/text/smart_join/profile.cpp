#include "text/smart_join/profile.h"

#include <algorithm>
#include <vector>

#include "text/join_classes.h"

namespace zurvane::smart_join {

bool reads_space_between_wide_and_latin(std::string_view s) {
    const std::size_t end = std::min(s.size(), thresholds::kHabitSampleBytes);
    std::size_t spaced = 0;
    std::size_t unspaced = 0;
    JoinClass before = JoinClass::kPunctuation;  // of the last character that was no space
    bool space = false;
    bool last_was_latin = false;
    for (std::size_t pos = 0; pos < end;) {
        if (byte_at(s, pos) == gbk::kCr || byte_at(s, pos) == gbk::kLf) {
            before = JoinClass::kPunctuation;
            space = false;
            ++pos;
            continue;
        }
        const std::size_t length = character_length(s, pos, end);
        if (gbk::is_space_at(s, pos)) {
            space = true;
            pos += length;
            continue;
        }
        const std::string_view c = s.substr(pos, length);
        const JoinClass now = join_class(c);
        const bool latin = length == 1 && gbk::is_ascii_alnum(byte_at(s, pos));
        const bool wide_latin =
            (before == JoinClass::kWide && latin) ||
            (before == JoinClass::kOther && last_was_latin && now == JoinClass::kWide);
        if (wide_latin) ++(space ? spaced : unspaced);
        before = now;
        last_was_latin = latin;
        space = false;
        pos += length;
        // Between two-byte characters that are no spaces, nothing is counted: runs of them go
        // by four at a time, and only the last one's class is kept.
        while (length == 2 && pos + 8 <= end && wide_block(s, pos)) {
            before = join_class(s.substr(pos + 6, 2));
            pos += 8;
        }
    }
    return spaced >= unspaced;
}

namespace {

// The widths from the count of continuation lines by width, the widest line, and how many
// lines there are.
Widths widths_from(const std::vector<std::size_t>& counts, std::size_t continuation_lines,
                   std::size_t widest, std::size_t lines_read) {
    using namespace thresholds;
    Widths w;
    // In a passage of a few lines, what they tell of the full width is seldom more than their
    // widest.
    w.text_width =
        continuation_lines >= kLinesThatTellTheWidth ? 0 : of(kFewLinesTextWidth, widest);
    // Two or three lines say little of how wide a full line is; a sentence's end there ends a
    // paragraph of a line or two far more often than it falls right at the margin.
    w.too_short_to_tell = lines_read <= kMostLinesTooFewToTell;
    if (continuation_lines < 2) {
        w.full = widest;
        w.short_below =
            widest > kShortByAtLeastColumns
                ? widest - std::max(kShortByAtLeastColumns, of(kShortShareOfWidest, widest))
                : 0;
        return w;
    }
    // The width at a rank, counting from the narrowest line of at least from columns.
    const auto width_at = [&](std::size_t rank, std::size_t from) {
        for (std::size_t width = from; width <= kWidestCounted; ++width) {
            if (rank < counts[width]) return width;
            rank -= counts[width];
        }
        return kWidestCounted;
    };
    w.full = width_at(continuation_lines / 2, 0);
    // Full lines of justified text vary a little in how many characters they hold: a line is
    // short when it is shorter than nearly all of the continuation lines. Headings and the
    // like, far narrower, are left out of that count.
    const std::size_t narrowest_full = of_rounded_up(kNarrowestFullShare, w.full);
    std::size_t full_lines = 0;
    for (std::size_t width = narrowest_full; width <= kWidestCounted; ++width) {
        full_lines += counts[width];
    }
    std::size_t low = w.full - std::min(w.full, std::max(kShortByAtLeastColumns,
                                                         of(kShortShareOfWidest, w.full)));
    if (full_lines >= kFullLinesToRank) {
        low = std::min(width_at(of(kShortRankShare, full_lines), narrowest_full),
                       w.full - std::min(w.full, kJustifiedSlackColumns));
    }
    w.short_below = low > 1 ? low - 1 : 0;
    const std::size_t near_margin =
        w.full - std::min(w.full, std::max(kSentenceNearMarginColumns,
                                           of(kSentenceNearMarginShare, w.full)));
    w.sentence_short_below = std::max(w.short_below, near_margin);
    return w;
}

}  // namespace

PassageProfile measure_passage(std::string_view s, LineStore& store) {
    PassageProfile profile;
    profile.space_between_wide_and_latin = reads_space_between_wide_and_latin(s);
    const LineQuestions q(s);
    std::vector<std::size_t> counts(thresholds::kWidestCounted + 1, 0);  // by width
    std::size_t continuation_lines = 0;
    std::size_t widest = 0;
    std::size_t lines_read = 0;
    LineReader reader(s);
    Line line;
    Line before;
    bool have_before = false;
    while (reader.next(line)) {
        store.keep(line, reader);
        ++lines_read;
        if (line.furniture) profile.heads.note(q.text(line));
        widest = std::max(widest, line.width());
        if (have_before && !line.gap_before) {
            profile.cut_sequences = profile.cut_sequences || q.cuts_sequence(before, line);
            // A line before a list item or heading ends its own item, not a wrapped line.
            if (!before.sentence && !q.starts_item(line)) {
                ++counts[std::min(before.width(), thresholds::kWidestCounted)];
                ++continuation_lines;
            }
            if (may_end_in_hyphen(q, before)) {
                const HyphenParts p = hyphen_parts(q, before, line);
                if (word_question(p)) profile.words.want(p);
            }
        }
        before = line;
        have_before = true;
    }
    profile.heads.sort();
    profile.may_hold_mangled_pairs = reader.may_hold_mangled_pairs();
    profile.may_hold_copier_controls = reader.may_hold_copier_controls();
    profile.widths = widths_from(counts, continuation_lines, widest, lines_read);
    return profile;
}

}  // namespace zurvane::smart_join
