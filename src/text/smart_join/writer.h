// The writer of the smart line joiner: writes the lines and applies each decision to the
// result. It knows no rules: what to put, and what to take off, comes with the decision.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/gbk.h"
#include "text/line_shapes.h"
#include "text/line_spaces.h"
#include "text/output_buffer.h"
#include "text/smart_join/joint_decision.h"
#include "text/smart_join/joint_rules.h"
#include "text/smart_join/line_reader.h"
#include "text/smart_join/marks.h"

namespace zurvane::smart_join {

class Writer {
public:
    Writer(std::string_view s, bool remove_spaces) : s_(s), remove_spaces_(remove_spaces) {}

    // Puts what was decided between the last line written and the next.
    void apply(OutputBuffer& out, const Decision& decision) {
        if (decision.trim == Trim::kHyphen) {
            out.resize(out.size() - decision.hyphen_bytes);
        } else if (decision.trim == Trim::kSoftHyphen) {
            drop_soft_hyphen(out, line_in_out_);
        }
        if (decision.joint == Joint::kParagraphBreak) {
            out += marks::kParagraphBreak;
        } else if (decision.joint == Joint::kSpace) {
            out += ' ';
        }
    }

    // What a plain joint puts: nothing or a space, by the characters that meet.
    static void put_plain_joint(OutputBuffer& out, JointClasses classes,
                                bool space_between_wide_and_latin) {
        if (!nothing_between(classes.before, classes.after, space_between_wide_and_latin)) {
            out += ' ';
        }
    }

    // Notes the line about to be written, whose joint was put from joint_at on. A line that ends
    // in a lone lead byte may come to nothing at the end of the result (see put_end), and is
    // then taken back with its joint.
    void note_line(const OutputBuffer& out, const Line& line, std::size_t joint_at) {
        if (line.last_length == 1 && gbk::is_lead(gbk::byte_at(s_, line.end - 1))) {
            // A joint that took a soft hyphen away ends before joint_at.
            lead_byte_lines_.push_back({std::min(joint_at, out.size()), out.size()});
        } else {
            lead_byte_lines_.clear();
        }
    }

    // After plain joints, whose lines start with a letter, a digit or a whole character, and
    // never come to nothing.
    void forget_lead_byte_lines() { lead_byte_lines_.clear(); }

    // The line's characters; with remove_spaces, a run of spaces inside it becomes nothing or
    // one 0x20 by the same rule as a joint.
    [[gnu::always_inline]] void put_line(OutputBuffer& out, const Line& line) {
        line_in_out_ = out.size();
        if (!remove_spaces_) {
            out.append(s_.data() + line.begin, line.width(), s_.size() - line.begin);
            return;
        }
        // Most lines are short enough for their spaces to be found a block of bytes at a time;
        // most of those have none, and are copied whole.
        if (line.width() <= line_spaces::kMappedLine &&
            s_.size() - line.begin >= line_spaces::kMappedLine) {
            const auto spaces = line_spaces::space_mask(s_.data() + line.begin, line.width());
            if (spaces == 0u) {
                out.append(s_.data() + line.begin, line.width(), s_.size() - line.begin);
                return;
            }
            if (spaces) {
                put_mapped_line(out, line, *spaces);
                return;
            }
        }
        if (line_spaces::stay_as_they_are(s_.substr(line.begin, line.width()))) {
            out.append(s_.data() + line.begin, line.width());
            return;
        }
        put_line_by_characters(out, line);
    }

    // What goes at the end of the result, so that joining it again finds the same end. A soft
    // hyphen that ends the text ends a line, and goes. A lone lead byte that a line end
    // followed is a character of its own only while a line end follows it; at the end of the
    // result it is an incomplete character, and goes. The spaces before either end the last line
    // then, and go too; and a line that comes to nothing goes with the joint before it.
    void put_end(OutputBuffer& out);

private:
    static bool ends_in_soft_hyphen(std::string_view out, std::size_t from = 0);
    static void trim_end(OutputBuffer& out, std::size_t from = 0);
    static void drop_soft_hyphen(OutputBuffer& out, std::size_t from);
    [[gnu::noinline]] void put_mapped_line(OutputBuffer& out, const Line& line,
                                           std::uint64_t spaces);
    [[gnu::noinline]] void put_line_by_characters(OutputBuffer& out, const Line& line);

    const std::string_view s_;
    const bool remove_spaces_;
    std::size_t line_in_out_ = 0;  // where the last written line starts in the result
    // The last lines written, one after another, that end in a lone lead byte: where their joint
    // and they start in the result.
    struct LeadByteLine {
        std::size_t joint_at;
        std::size_t line_at;
    };
    std::vector<LeadByteLine> lead_byte_lines_;
};

}  // namespace zurvane::smart_join
