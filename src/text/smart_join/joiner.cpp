// The smart line joiner's driver (join_lines_smart in line_joining.h). Three passes: the
// passage is measured (profile.h: every line read once and kept, its widths, habit, words and
// running heads); then, a line at a time, page furniture is dropped (page_furniture.h) and what
// goes at each line end is decided (joint_decision.h), or, for plain lines of prose, by the
// characters that meet alone (joint_rules.h); the writer (writer.h) puts it. With a trace, each
// decision is noted with its rule; the join without one pays nothing for that.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/line_joining.h"
#include "text/output_buffer.h"
#include "text/smart_join/characters.h"
#include "text/smart_join/copier_marks.h"
#include "text/smart_join/fast_path_check.h"
#include "text/smart_join/joint_decision.h"
#include "text/smart_join/joint_rules.h"
#include "text/smart_join/line_questions.h"
#include "text/smart_join/line_reader.h"
#include "text/smart_join/line_store.h"
#include "text/smart_join/page_furniture.h"
#include "text/smart_join/profile.h"
#include "text/smart_join/scans.h"
#include "text/smart_join/thresholds.h"
#include "text/smart_join/trace.h"
#include "text/smart_join/writer.h"

namespace zurvane {
namespace smart_join {
namespace {

using thresholds::kWindowLines;

// What may still be done to the text before its lines are read: each is done once, and then
// the text made is joined in its place.
struct Undone {
    bool stitching = true;            // line ends that cut four-byte sequences taken out
    bool copier_marks = true;         // marks that copiers leave made plain
    bool ordinary_characters = true;  // ligatures and Kangxi radicals made ordinary
};

class Passage {
public:
    // trace and check may be null: then nothing is noted.
    Passage(std::string_view source, bool remove_spaces, Trace* trace, FastPathCheck* check)
        : s_(source),
          remove_spaces_(remove_spaces),
          trace_(trace),
          check_(check),
          q_(source),
          store_(source),
          writer_(source, remove_spaces) {}

    Text join() {
        profile_ = measure_passage(s_, store_);
        const bool mangled_pairs = profile_.may_hold_mangled_pairs && holds_mangled_pairs(s_);
        if ((mangled_pairs || profile_.may_hold_copier_controls) && undone_.copier_marks) {
            // Joined with the marks that copiers leave made plain, where it has any.
            const std::string plain = without_copier_marks(s_);
            if (!plain.empty()) {
                return join_instead(plain,
                                    Undone{undone_.stitching, false, undone_.ordinary_characters});
            }
        }
        if (mangled_pairs && undone_.ordinary_characters) {
            // Joined with its ligatures and Kangxi radicals made ordinary, where it has any.
            const std::string ordinary = ordinary_characters(s_);
            if (!ordinary.empty())
                return join_instead(ordinary, Undone{undone_.stitching, false, false});
        }
        if (profile_.cut_sequences && undone_.stitching) {
            // Joined as if the line ends inside them were not there: then every decision reads
            // them as the characters they are, as joining the result again does. (Two halves
            // of a ligature make a whole one there, which that join makes ordinary; so do two
            // halves of a mark.)
            return join_instead(stitched_sequences(s_), Undone{false, true, true});
        }
        profile_.words.find_in(s_);
        return noting() ? join_lines<true>() : join_lines<false>();
    }

private:
    bool noting() const { return trace_ != nullptr || check_ != nullptr; }

    template <bool kNoting>
    Text join_lines() {
        OutputBuffer out(s_.size() + s_.size() / 8 + 16);
        bool have_last = false;
        bool gap = false;  // since the last written line
        for (;;) {
            if (have_last && !gap) put_running_text<kNoting>(out);
            // The lines not written yet; window_[1] is looked at as page furniture before
            // window_[0] is written, with the lines after it as far as a page turn reaches.
            store_.fill_window(at_);
            std::vector<Line>& lines = store_.lines();
            if (at_ == lines.size()) break;
            window_ = LineWindow(&lines[at_], std::min(kWindowLines, lines.size() - at_));
            if (window_.size() >= 2 && may_be_dropped(q_, window_[1])) drop_page_furniture();
            const Line current = lines[at_++];
            gap = gap || current.gap_before;
            state_.page_turned = state_.page_turned || current.dropped();
            if (!current.dropped()) {
                const std::size_t joint_at = out.size();
                if (have_last) {
                    if (!gap && plain_joint(q_, profile_.widths, last_, current)) {
                        put_plain_joint<kNoting>(out, last_, current, after(window_, 0));
                    } else {
                        put_decided_joint<kNoting>(out, last_, current, gap);
                    }
                }
                writer_.note_line(out, current, joint_at);
                writer_.put_line(out, current);
                last_ = current;
                have_last = true;
                gap = false;
                state_.page_turned = false;
            } else if (kNoting && trace_ != nullptr) {
                trace_->dropped_lines.push_back({current.begin, current.end, current.dropped_by});
            }
            previous_ = current;
            have_previous_ = true;
        }
        writer_.put_end(out);
        return std::move(out).take();
    }

    // The join of a text made of this passage's (its ligatures made ordinary, or its cut
    // sequences stitched), in its place; what was done to it is not done again.
    Text join_instead(const std::string& text, Undone undone) {
        store_.let_go();  // the lines of this reading are not needed again
        Passage whole(text, remove_spaces_, trace_, check_);
        whole.undone_ = undone;
        Text joined = whole.join();
        // The innermost join read its lines from the last text made.
        if (trace_ != nullptr && trace_->text_read.empty()) trace_->text_read = text;
        return joined;
    }

    // The line after lines[at] in a window, or null.
    static const Line* after(const LineWindow& window, std::size_t at) {
        return at + 1 < window.size() ? &window[at + 1] : nullptr;
    }

    // Writes the lines from at_ on for as long as each is running text after the last written
    // line (a plain joint, no gap) and the line after it may not be page furniture: what the
    // loop in join_lines does for such lines, without its window. Most lines of prose go here.
    template <bool kNoting>
    void put_running_text(OutputBuffer& out) {
        std::vector<Line>& all = store_.lines();
        // The line after each, and with the rest of the text still to read, a whole window.
        const std::size_t ahead = store_.rest_unread() ? kWindowLines : 2;
        if (all.size() - at_ < ahead) return;
        const std::size_t end = all.size() - ahead + 1;
        // Locals, which writing the result (to memory that may be anything's) does not make
        // the compiler read again.
        const Line* const lines = all.data();
        std::size_t at = at_;
        const Line* last = &last_;
        for (; at < end; ++at) {
            const Line& current = lines[at];
            prefetch_ahead(s_, current.end);
            if (current.gap_before || current.dropped() || may_be_dropped(q_, lines[at + 1]) ||
                !plain_joint(q_, profile_.widths, *last, current)) {
                break;
            }
            const JointClasses classes = plain_joint_classes(q_, *last, current);
            Writer::put_plain_joint(out, classes, profile_.space_between_wide_and_latin);
            if constexpr (kNoting) {
                note_plain_joint(out, *last, current, &lines[at + 1], classes);
                state_.paragraph_started = false;
            }
            writer_.put_line(out, current);
            last = &current;
        }
        at_ = at;
        if (last == &last_) return;
        last_ = *last;
        previous_ = *last;
        state_.page_turned = false;
        state_.paragraph_started = false;
        writer_.forget_lead_byte_lines();
    }

    template <bool kNoting>
    void put_plain_joint(OutputBuffer& out, const Line& line, const Line& next,
                         const Line* after_next) {
        const JointClasses classes = plain_joint_classes(q_, line, next);
        Writer::put_plain_joint(out, classes, profile_.space_between_wide_and_latin);
        if constexpr (kNoting) note_plain_joint(out, line, next, after_next, classes);
        state_.paragraph_started = false;
    }

    template <bool kNoting>
    void put_decided_joint(OutputBuffer& out, const Line& line, const Line& next, bool gap) {
        const Decision decision =
            JointDecision(q_, profile_, state_, after(window_, 0)).decide(line, next, gap);
        state_.paragraph_started = decision.joint == Joint::kParagraphBreak;
        if constexpr (!kNoting) {
            writer_.apply(out, decision);
        } else {
            const std::size_t before = out.size();
            writer_.apply(out, decision);
            note(out, line, next, decision, before);
        }
    }

    // Notes a plain joint just put, as the full decision's would be; and with a check, whether
    // the full decision puts the same.
    void note_plain_joint(const OutputBuffer& out, const Line& line, const Line& next,
                          const Line* after_next, JointClasses classes) {
        const Decision plain = joint_by_characters(classes.before, classes.after,
                                                   profile_.space_between_wide_and_latin);
        if (check_ != nullptr) {
            const Decision full =
                JointDecision(q_, profile_, state_, after_next).decide(line, next, false);
            ++check_->plain_joints;
            if (full.joint != plain.joint || full.trim != plain.trim || full.rule != plain.rule) {
                ++check_->disagreements;
                check_->full_rules.push_back(full.rule);
            }
        }
        const std::size_t before = out.size() - (plain.joint == Joint::kSpace ? 1 : 0);
        note(out, line, next, plain, before);
    }

    // Notes a decision just applied: before, the result's size before it.
    void note(const OutputBuffer& out, const Line& line, const Line& next, const Decision& decision,
              std::size_t before) {
        if (trace_ == nullptr) return;
        const std::size_t joint_bytes = decision.joint == Joint::kParagraphBreak ? 4
                                        : decision.joint == Joint::kSpace        ? 1
                                                                                 : 0;
        LineEnd end;
        end.line_end = line.end;
        end.next_begin = next.begin;
        end.result_at = out.size() - joint_bytes;
        end.joint = decision.joint;
        end.dropped_bytes = static_cast<std::uint8_t>(before - end.result_at);
        end.rule = decision.rule;
        end.runs_on_rule = decision.runs_on;
        trace_->line_ends.push_back(end);
    }

    void drop_page_furniture() {
        const bool at_end = !store_.rest_unread() && at_ + window_.size() == store_.lines().size();
        PageFurniture(q_, profile_).drop({window_, have_previous_ ? &previous_ : nullptr, at_end});
    }

    const std::string_view s_;
    const bool remove_spaces_;
    Trace* const trace_;
    FastPathCheck* const check_;
    const LineQuestions q_;
    // Every line of the passage, or as many as fit in as many bytes as the text has.
    LineStore store_;
    PassageProfile profile_;
    JoinState state_;
    Writer writer_;
    std::size_t at_ = 0;  // the first line not written or dropped yet
    LineWindow window_;
    Line last_;      // the last line written
    Line previous_;  // the last line taken out of the window, written or dropped
    bool have_previous_ = false;
    Undone undone_;
};

}  // namespace

Text join_lines_smart_traced(std::string_view source, bool remove_spaces, Trace& trace) {
    trace = {};
    return Passage(source, remove_spaces, &trace, nullptr).join();
}

FastPathCheck check_fast_path(std::string_view source, bool remove_spaces) {
    FastPathCheck check;
    Passage(source, remove_spaces, nullptr, &check).join();
    return check;
}

}  // namespace smart_join

Text join_lines_smart(std::string_view source, bool remove_spaces) {
    return smart_join::Passage(source, remove_spaces, nullptr, nullptr).join();
}

}  // namespace zurvane
