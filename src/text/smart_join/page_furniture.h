// The page furniture rules of the smart line joiner: which lines between the passage's text are
// page numbers and running heads, and go. A line of the passage's text is worth more than the
// few characters of a page number left in it: a line goes only where it surely is page
// furniture, by evidence beyond its shape.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "text/join_classes.h"
#include "text/line_shapes.h"
#include "text/smart_join/line_questions.h"
#include "text/smart_join/profile.h"
#include "text/smart_join/rules.h"
#include "text/smart_join/thresholds.h"

namespace zurvane::smart_join {

// Only page furniture, or a line that ends in a page number, is ever dropped: most lines are
// ruled out before the lines around them are looked at.
inline bool may_be_dropped(const LineQuestions& q, const Line& line) {
    return !line.gap_before && (line.furniture || marks::is_digit(q.last_byte(line)));
}

// The lines around a line that may be page furniture, window[1]: window[0] before it, the lines
// after it as far as a page turn reaches, and the last line taken out of the window before
// window[0], written or dropped (previous, or none at the passage's start).
struct PageTurn {
    LineWindow window;
    const Line* previous;
    bool at_end;  // window's last line is the passage's last
};

class PageFurniture {
public:
    PageFurniture(const LineQuestions& q, const PassageProfile& profile)
        : q_(q), widths_(profile.widths), heads_(profile.heads) {}

    // Page turns, looked at for window[1]: a page number or running head between two lines of
    // running text goes, and the running heads in capitals right after it; in a run of numbers
    // (a list of them) they all stay. A running head on a line of its own before a page number
    // goes too, where the sentence plainly runs on across it. The lines that go are marked
    // with the rule that dropped them.
    void drop(PageTurn turn) const {
        LineWindow& window = turn.window;
        const std::size_t i = 1;
        Line& here = window[i];
        if (here.gap_before) return;
        if (const Rule rule = head_with_page_number(window); rule != Rule::kNone) {
            here.dropped_by = rule;
            return;
        }
        if (!here.furniture || window[i - 1].furniture) return;
        std::size_t next = i + 1;
        // A book's running heads after its page number start with the chapter's, which names it
        // ("CHAPTER 7. TIPS"); a line in capitals that follows no such head is the text's.
        std::string_view chapter;
        if (next < window.size() && !window[next].gap_before) {
            chapter = line_shapes::chapter_of_running_head(q_.text(window[next]));
        }
        while (!chapter.empty() && next < window.size() &&
               next - i <= thresholds::kMostRunningHeadsAfterNumber && !window[next].gap_before &&
               line_shapes::is_running_head(q_.text(window[next]))) {
            ++next;
        }
        // A book's running head names its chapter, and then the section the page is in, whose
        // title need not be in capitals ("CHAPTER 7. TIPS" + "7.21. 除错"). Where nothing
        // follows them, the last line numbered as a section is the text's own heading.
        if (!chapter.empty() && next + 1 < window.size() && !window[next].gap_before &&
            line_shapes::is_section_of(q_.text(window[next]), chapter)) {
            ++next;
        } else if (!chapter.empty() && next == window.size() && turn.at_end &&
                   next - i >= thresholds::kMostRunningHeadsAfterNumber &&
                   line_shapes::is_section_of(q_.text(window[next - 1]), chapter)) {
            --next;
        }
        if (next == window.size()) return;
        const Line& after = window[next];
        if (after.gap_before || after.furniture) return;
        const bool head_before = head_before_page_number(window, turn.previous, after);
        const Line& before = head_before ? *turn.previous : window[i - 1];
        const Rule rule = surely_page_furniture(before, here, after, next > i + 1);
        if (rule == Rule::kNone) return;
        // Around a book's running head, short lines too: no list has its number and head.
        if (chapter.empty() &&
            thresholds::less_than(std::max(before.width(), after.width()),
                                  thresholds::kShortAroundShare, widths_.full) &&
            !title_between_paragraphs(head_before ? window[0] : here, before, after)) {
            return;
        }
        if (head_before) window[i - 1].dropped_by = Rule::kRunningHeadBeforePageNumber;
        here.dropped_by = rule;
        for (std::size_t j = i + 1; j < next; ++j) {
            window[j].dropped_by = Rule::kRunningHeadAfterPageNumber;
        }
    }

    // Whether the text runs on across the lines between before and after: before is a full line
    // that ends no sentence, and after goes on with a lower-case word.
    bool runs_on_across(const Line& before, const Line& after) const {
        if (after.gap_before || before.sentence ||
            thresholds::less_than(before.width(), thresholds::kRunsOnFromShare, widths_.full)) {
            return false;
        }
        // A line of Chinese that ends in no punctuation goes on with the next line of Chinese.
        const unsigned char first = q_.first_byte(after);
        const bool chinese_goes_on =
            first >= 0x80 && before.last_length == 2 &&
            byte_at(q_.source(), before.last()) >= marks::kIdeographRowsFirst &&
            after.start == line_shapes::Start::kText;
        return is_lower(first) || first == '/' || chinese_goes_on;  // "/etc/inittab)."
    }

    // A page's title, with its number or before it, between a sentence's end and a line that
    // starts as paragraphs start: page furniture even where the lines around it are short (the
    // last line of a paragraph, a heading), as no list has such a line among its items. A title
    // of one word with a number ("Chapter 9") may be a heading of the text, and stays.
    bool title_between_paragraphs(const Line& head, const Line& before, const Line& after) const {
        if (!before.sentence || !q_.starts_after_sentence(after) || !q_.looks_like_title(head)) {
            return false;
        }
        const std::size_t words = thresholds::kWordsOfATitle;
        return words_in(q_.text(head)) >= (marks::is_digit(q_.last_byte(head)) ? words + 1 : words);
    }

private:
    // Which rule makes the line surely page furniture, or kNone:
    // - A page number alone on its line, unless the next line's first word would not have
    //   fitted after it (a number of a sentence is left alone on its line only so), or running
    //   heads in capitals follow it.
    // - A line that reads as a running head with its page number (a title, not a piece of a
    //   sentence: see line_shapes::reads_as_running_head), not a list item or a numbered
    //   heading, that is clearly narrower than the lines around it and not for want of room;
    //   or as wide as they are, with the words of a book's title, where a page set in two
    //   columns turns.
    // - Any other line with a page number at one end where it comes back as a running head
    //   does: the same words, the number on the same side, on another line of the passage
    //   numbered as a page or two before or after it.
    Rule surely_page_furniture(const Line& before, const Line& line, const Line& next,
                               bool heads_follow = false) const {
        const std::string_view t = q_.text(line);
        if (line_shapes::is_page_number_only(t)) {
            if (heads_follow) return Rule::kPageNumberBeforeHeads;
            return room_to_spare(before, line, next) ? Rule::kPageNumberAlone : Rule::kNone;
        }
        if (line.start != line_shapes::Start::kText) return Rule::kNone;  // an item or heading
        if (line_shapes::reads_as_running_head(t)) {
            if (widths_.is_narrow(line) && room_to_spare(before, line, next)) {
                return Rule::kRunningHeadNarrow;
            }
            return spans_the_columns(t, before, next) ? Rule::kRunningHeadAcrossColumns
                                                      : Rule::kNone;
        }
        return heads_.comes_back(t) ? Rule::kRunningHeadComesBack : Rule::kNone;
    }

    // A short line of words that ends in a page number, where the text runs on across it: the
    // rule that makes it page furniture, or kNone.
    Rule head_with_page_number(const LineWindow& window) const {
        const std::size_t i = 1;
        const Line& head = window[i];
        if (i + 1 >= window.size() || head.width() > thresholds::kWidestHeadWithNumber ||
            !thresholds::at_most(head.width(), thresholds::kNarrowHeadShare, widths_.full)) {
            return Rule::kNone;
        }
        if (!line_shapes::ends_with_page_number(q_.text(head))) return Rule::kNone;
        const Rule rule = surely_page_furniture(window[i - 1], head, window[i + 1]);
        if (rule == Rule::kNone || !runs_on_across(window[i - 1], window[i + 1])) {
            return Rule::kNone;
        }
        return rule;
    }

    // Whether the line before the page number window[1] is a running head: a short line that
    // ends no sentence, between running text that does not end a sentence and text that goes
    // on with a lower-case word, or between a sentence's end and a new paragraph (a heading
    // of the text is not followed by a lone number).
    bool head_before_page_number(const LineWindow& window, const Line* previous,
                                 const Line& after) const {
        const Line& number = window[1];
        const Line& head = window[0];
        if (previous == nullptr || head.gap_before) return false;
        if (!line_shapes::is_page_number_only(q_.text(number))) return false;
        if (previous->furniture || previous->dropped()) return false;
        if (head.width() > thresholds::kWidestHeadBeforeNumber) return false;
        // In a passage of a few lines, a page's title may be as wide as its lines are counted.
        if (head.width() >= widths_.full && !title_between_paragraphs(head, *previous, after)) {
            return false;
        }
        const unsigned char end = q_.last_byte(head);
        if (head.sentence || end == ',' || end == '-') return false;
        if (head.start != line_shapes::Start::kText) return false;  // a list item or heading
        if (line_shapes::reads_as_running_text(q_.text(head))) return false;
        if (runs_on_across(*previous, after)) return true;
        if (!q_.starts_after_sentence(after)) return false;
        // After a list item, the head must look like a title, not like the item's last line.
        return previous->sentence ||
               (previous->start != line_shapes::Start::kText && q_.looks_like_title(head));
    }

    // A head as wide as the lines, with the words of a book's whole title, where a page set in
    // two columns turns: in the middle of a sentence that goes on in lower case, or after a
    // sentence's end.
    bool spans_the_columns(std::string_view head, const Line& before, const Line& next) const {
        return words_in(line_shapes::head_words(head)) >= thresholds::kWordsOfAWideHead &&
               (runs_on_across(before, next) || before.sentence);
    }

    // Whether the next line's first word would have fitted after the line, as wide as the lines
    // around it are: a line of a sentence is cut short only before a word too long for the rest
    // of it. Counted in columns, as a page sets them (a Cyrillic letter takes one, a Chinese
    // character two). A word is what runs to the first space or Chinese character, where a
    // line may break too (marks and quotes stay with the word they stand by); before an
    // ideograph, three of them, as in Widths::ends_before_the_margin.
    bool room_to_spare(const Line& before, const Line& line, const Line& next) const {
        const std::string_view n = q_.text(next);
        std::size_t word = 0;
        while (word < n.size() && byte_at(n, word) != ' ') {
            const std::size_t length = character_length(n, word, n.size());
            if (join_class(n.substr(word, length)) == JoinClass::kWide) break;
            word += length;
        }
        const std::size_t word_columns = word == 0 && starts_with_ideograph(n)
                                             ? thresholds::kIdeographWordColumns
                                             : columns(n.substr(0, word));
        const std::size_t width = std::max(columns(q_.text(before)), columns(n));
        return columns(q_.text(line)) + 1 + word_columns <= width;
    }

    const LineQuestions& q_;
    const Widths& widths_;
    const RunningHeads& heads_;
};

}  // namespace zurvane::smart_join
