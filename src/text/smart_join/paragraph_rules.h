// The paragraph rules of the smart line joiner: whether a line end between two lines of the
// same block (no empty line or indent between them) is a paragraph break. The rules are asked
// in the order below and the first that holds decides: a paragraph rule makes a break, a
// runs-on rule says the paragraph goes on. Each returns with the rule's name (rules.h).
#pragma once

#include <cstddef>
#include <string_view>

#include "text/line_shapes.h"
#include "text/smart_join/line_questions.h"
#include "text/smart_join/profile.h"
#include "text/smart_join/rules.h"
#include "text/smart_join/thresholds.h"

namespace zurvane::smart_join {

struct ParagraphVerdict {
    bool breaks;
    Rule rule;
};

// What the paragraph rules know of the join so far.
struct JoinState {
    // After a paragraph break that the joiner made or found; a copy may start inside a
    // paragraph, so not at the start.
    bool paragraph_started = false;
    bool page_turned = false;  // page furniture was dropped since the last written line
};

class ParagraphRules {
public:
    // after_next: the line after next, where it is known (nullptr otherwise).
    ParagraphRules(const LineQuestions& q, const Widths& widths, const JoinState& state,
                   const Line* after_next)
        : q_(q), w_(widths), state_(state), after_next_(after_next) {}

    [[gnu::always_inline]] ParagraphVerdict ask(const Line& line, const Line& next) const {
        using enum Rule;
        const std::string_view t = q_.text(line);
        const std::string_view n = q_.text(next);
        const line_shapes::Start next_start = next.start;
        const bool sentence = line.sentence;
        if (next_start == line_shapes::Start::kBullet) return breaks(kBulletNext);
        // Only punctuation in rows A1-A3 starts inside a sentence: one byte rules out most
        // lines. A closing quote right before a capital after a sentence's end opens a quote,
        // as some copies write them ("... debhello-1.1.tar.gz." + "”Installing Python
        // Modules”").
        const unsigned char next_first = byte_at(n, 0);
        const bool opens_quote = sentence && n.size() > 2 && q_.starts_with_closing_quote(next) &&
                                 is_upper(byte_at(n, 2));
        if (next_first >= marks::kPunctuationRowsFirst &&
            next_first <= marks::kPunctuationRowsLast && line_shapes::starts_inside_sentence(n) &&
            !opens_quote) {
            return runs_on(kStartsInsideSentence);
        }
        // A sentence in one alphabet and a line in another: a translation's paragraph next to
        // one left in the original ("... лицензии." + "This option affects ...").
        if (sentence && changes_alphabet(t, n)) return breaks(kChangesAlphabet);
        // A path with a colon on a line of its own after a sentence is a term that its
        // description follows.
        if ((sentence && line_shapes::is_path_term(n)) ||
            (state_.paragraph_started && line_shapes::is_path_term(t))) {
            return breaks(kPathTerm);
        }
        const bool is_short_line = w_.is_short(line);
        // A list item or heading after a sentence, a short line, or another item; a short
        // heading at the top of a page after anything.
        if (next_start != line_shapes::Start::kText &&
            (sentence || is_short_line || line.start != line_shapes::Start::kText ||
             (state_.page_turned && next_start == line_shapes::Start::kHeading &&
              w_.is_short(next)))) {
            return breaks(kItemOrHeadingNext);
        }
        // A lower-case word after a line that ends in ASCII: an English sentence goes on. After
        // Chinese, or before it, a paragraph may start with a lower-case name ("testing 中的软件
        // 包"), unless a quote is still open ("“Architecture:" + "all”的情况").
        const bool goes_on = is_lower(byte_at(n, 0)) && q_.ends_in_ascii_word(line) &&
                             (!starts_in_chinese(n) || ends_inside_quotes(t));
        // A short heading ends its line even before a lower-case word: "3.2. mc" + "mc is...".
        if (line.start == line_shapes::Start::kHeading && (!goes_on || is_short_line)) {
            return breaks(kHeadingLine);
        }
        if (line.start == line_shapes::Start::kOptions) return breaks(kOptionsLine);
        // A sentence that ends a page, and a next page that starts the way paragraphs start: the
        // width of a page's last line says little, as a page may cut a paragraph anywhere, and
        // a paragraph break kept where none was costs the reader less than two run together.
        // After a full stop of Chinese, a lower-case name starts a paragraph too ("debuild 命令").
        if (state_.page_turned && sentence && !goes_on &&
            (q_.starts_like_paragraph(next) || is_lower(next_first))) {
            return breaks(kSentenceEndsPage);
        }
        // A file name, or a name with an option, after a full stop starts what it names ("... as
        // follows." + "src/hello.c (v=1.5):", "See dh_clean(1)." + "compat -x3"), whatever the
        // width of the line before; after a colon, where a sentence may go on with it, only a
        // file name alone or a caption that ends in a colon too ("Notably:" + "pkg-info.mk").
        if (sentence && is_lower(byte_at(n, 0)) &&
            (line_shapes::starts_with_file_name(n) || is_name_with_option(n)) &&
            (line_shapes::ends_with_stop(t) ||
             (q_.ends_with_colon(line) && (words_in(n) == 1 || q_.ends_with_colon(next))))) {
            return breaks(kFileNameAfterStop);
        }
        // A caption in lower case after a full stop ("... under the po/ directory." + "files in
        // po (i18n):"): it names what follows, as a file name there does.
        if (sentence && is_lower(byte_at(n, 0)) && q_.ends_with_colon(next) && w_.is_short(next) &&
            line_shapes::ends_with_stop(t)) {
            return breaks(kCaptionAfterStop);
        }
        // A file name with at most one word after it ("gbp.conf", "README.Debian -x1"), or a name
        // and an option ("compat -x3"), before a sentence: the term that the sentence describes,
        // however wide the passage's lines are. A sentence of Chinese may start with a name in
        // lower case.
        if (!sentence && !q_.ends_clause(line) && words_in(t) <= 2 &&
            (starts_like_sentence(n) ||
             (t.size() <= thresholds::kWidestTerm && starts_in_chinese(n))) &&
            (starts_with_name_of_file(t) || is_name_with_option(t))) {
            return breaks(kTermBeforeSentence);
        }
        // In a passage of two or three lines, a sentence's end before a sentence that does not
        // go on from it.
        if (w_.too_short_to_tell && sentence && !q_.ends_clause(line) && !goes_on &&
            starts_like_sentence(n) && !line_shapes::starts_with_connective(n)) {
            return breaks(kFewLinesSentenceEnd);
        }
        // A sentence's end on a line that the next one's first word would have fitted on: the
        // line did not end for want of room.
        if (sentence && !is_short_line && w_.ends_before_the_margin(line, n) &&
            !q_.ends_clause(line) && !goes_on && starts_like_sentence(n) &&
            !line_shapes::starts_with_connective(n) && !splits_its_line(line, next)) {
            return breaks(kSentenceBeforeMargin);
        }
        // A line that ends in no sentence or clause mark before a new English sentence: it
        // ended what a heading or a list item says ("... (detached signature)" + "Let's pick
        // ...", "...的默认值）" + "Let's inspect ...").
        if (!sentence && !q_.ends_clause(line) && !q_.ends_in_opening_bracket(line) &&
            line_shapes::starts_with_sentence_opener(n)) {
            return breaks(kEndsBeforeSentenceOpener);
        }
        // A list item that ends in no mark before a line that starts with a capital and ends in
        // a colon, which introduces what follows ("• ... after the debuild command: the test
        // directory" + "Notable examples are:"): the item is done, however wide its line. (A
        // line of Chinese that ends in a colon goes on a cut item as often: "请运" + "行：".)
        if (!sentence && is_list_item(line) && !q_.ends_clause(line) &&
            !q_.ends_in_opening_bracket(line) && starts_with_capital(n) &&
            q_.ends_with_colon(next)) {
            return breaks(kItemBeforeCaption);
        }
        // A list item that ends in a remark in brackets, before a sentence that starts with a
        // capital: the item is done ("• hello-1.0.tar.gz.sig (detached signature)" + "Let's
        // pick the latest version."), however wide its line.
        if (!sentence && q_.ends_with(line, ")") && words_in(t) >= 2 && is_list_item(line) &&
            starts_with_capital(n) && words_in(n) >= 3) {
            return breaks(kItemEndsInRemark);
        }
        if (!is_short_line) return runs_on(kFullLine);
        // A lower-case word may start a paragraph after a short line's full stop ("...
        // command." + "debian/rules holds..."), but not after a colon or an abbreviation.
        if (goes_on && !line_shapes::ends_with_full_stop(t)) return runs_on(kShortLineGoesOn);
        if (sentence) {
            return splits_its_line(line, next) ? runs_on(kSplitLine) : breaks(kShortSentenceEnd);
        }
        // A heading or a list item that fits its line, unless it stops at a clause mark or an
        // opening bracket ("• 如果软件包 B 的文件被删除，" + "那么 A 替代").
        if (line.start != line_shapes::Start::kText) {
            return !q_.ends_clause(line) && !q_.ends_in_opening_bracket(line)
                       ? breaks(kShortItem)
                       : runs_on(kItemEndsInClause);
        }
        // A short line that starts a paragraph and does not end a sentence or a clause, before
        // a line that starts as paragraphs start: a heading. Before a path ("...kept in the" +
        // "/etc/modprobe.d/ directory"), an ideograph or a lower-case Cyrillic letter, which
        // go on a sentence as often, the sentence goes on.
        const unsigned char first = byte_at(t, 0);
        if (q_.ends_clause(line)) return runs_on(kShortLineEndsClause);
        // A file name on a short line of its own, before a sentence that starts as sentences
        // start: the term that the sentence describes ("gbp.conf" + "If this file exists...").
        if (starts_like_sentence(n) && names_a_file(t)) return breaks(kShortFileName);
        return state_.paragraph_started && (is_upper(first) || first >= 0x80) &&
                       q_.starts_like_paragraph(next) && !starts_with_ideograph(n) &&
                       !starts_with_small_cyrillic(n) && !holds_chinese_clause_mark(t)
                   ? breaks(kShortHeading)
                   : runs_on(kShortLineRunsOn);
    }

private:
    static ParagraphVerdict breaks(Rule rule) { return {true, rule}; }
    static ParagraphVerdict runs_on(Rule rule) { return {false, rule}; }

    // Whether a short line that ends a sentence and the short line after it are the two parts
    // of one line that the copy cut at the sentence's end: together they fit in a full line,
    // and the sentence that starts after the cut goes on past the second part, in lower case
    // or after a clause mark. A heading after a paragraph's end is followed by a paragraph.
    bool splits_its_line(const Line& line, const Line& next) const {
        if (next.start != line_shapes::Start::kText || next.sentence || next.gap_before ||
            !w_.is_short(next) || line.width() + 1 + next.width() > w_.full ||
            after_next_ == nullptr) {
            return false;
        }
        const Line& after = *after_next_;
        if (after.gap_before || after.dropped()) return false;
        return is_lower(q_.first_byte(after)) || q_.ends_clause(next);
    }

    const LineQuestions& q_;
    const Widths& w_;
    const JoinState& state_;
    const Line* after_next_;
};

}  // namespace zurvane::smart_join
