// What holds for the smart line joiner's trace of any text: the traced join gives the ordinary
// join's result, the line ends and dropped lines come in the order of the text read, each line
// end frames one line, and its result_at shows its joint in the result. Shared by the random
// texts' test and the real passages' test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "support/hex.h"
#include "text/line_joining.h"
#include "text/smart_join/rules.h"
#include "text/smart_join/trace.h"

namespace zurvane::testing {

inline std::string_view joint_bytes(smart_join::Joint joint) {
    switch (joint) {
        case smart_join::Joint::kParagraphBreak:
            return "\r\n\r\n";
        case smart_join::Joint::kSpace:
            return " ";
        case smart_join::Joint::kNothing:
            return "";
    }
    return "";
}

// Whether the trace of joining source (left in trace) holds together; where not, what is
// wrong, with the source in hex.
inline ::testing::AssertionResult trace_holds(std::string_view source, bool remove_spaces,
                                              smart_join::Trace& trace) {
    using smart_join::Family;
    using smart_join::info;
    const Text result = smart_join::join_lines_smart_traced(source, remove_spaces, trace);
    const auto fault = [&](const std::string& what, std::size_t at) {
        return ::testing::AssertionFailure()
               << what << " (item " << at << ")\n source " << hex(source) << "\n result "
               << hex(result) << "\n text read " << hex(trace.text_read);
    };
    if (result != join_lines_smart(source, remove_spaces)) {
        return fault("the traced join differs from join_lines_smart", 0);
    }
    const std::string_view read = trace.text_read.empty() ? source : trace.text_read;

    // Line ends: each between the end of one written line and the start of the next, in the
    // order of the text; the line between two of them holds no line end of its own.
    std::size_t line_start = 0;  // of the line whose end comes next (0: the first line's)
    for (std::size_t i = 0; i < trace.line_ends.size(); ++i) {
        const smart_join::LineEnd& e = trace.line_ends[i];
        if (e.line_end <= line_start && i > 0) return fault("a line end out of order", i);
        if (e.next_begin <= e.line_end || e.next_begin >= read.size()) {
            return fault("a line end whose next line does not follow it", i);
        }
        if (read.substr(e.line_end, e.next_begin - e.line_end).find("\r\n") ==
            std::string_view::npos) {
            return fault("a line end with no CR LF between the lines", i);
        }
        if (i > 0 && read.substr(line_start, e.line_end - line_start).find("\r\n") !=
                         std::string_view::npos) {
            return fault("a line end after more than one line", i);
        }
        const Family family = info(e.rule).family;
        if (e.rule == smart_join::Rule::kNone || family == Family::kPageFurniture ||
            family == Family::kRunsOn) {
            return fault("a line end decided by " + std::string(info(e.rule).name), i);
        }
        if (e.runs_on_rule != smart_join::Rule::kNone &&
            info(e.runs_on_rule).family != Family::kRunsOn) {
            return fault("a line end said to run on by " + std::string(info(e.runs_on_rule).name),
                         i);
        }
        line_start = e.next_begin;
    }

    // Dropped lines: page furniture, in the order of the text, each between the two lines of
    // one line end.
    std::size_t end_at = 0;  // the line end whose lines the next dropped line may be between
    for (std::size_t i = 0; i < trace.dropped_lines.size(); ++i) {
        const smart_join::DroppedLine& d = trace.dropped_lines[i];
        if (info(d.rule).family != Family::kPageFurniture) {
            return fault("a line dropped by " + std::string(info(d.rule).name), i);
        }
        if (d.end <= d.begin || d.end > read.size() ||
            (i > 0 && d.begin <= trace.dropped_lines[i - 1].end)) {
            return fault("a dropped line out of order", i);
        }
        while (end_at < trace.line_ends.size() && trace.line_ends[end_at].next_begin < d.end) {
            ++end_at;
        }
        if (end_at == trace.line_ends.size() || trace.line_ends[end_at].line_end > d.begin) {
            return fault("a dropped line that is not between the lines of a line end", i);
        }
    }

    // Where each joint landed: its bytes at result_at, and the next line's first byte after
    // them. At the result's very end, the writer makes the end of the text whole
    // (Writer::put_end): a last line that comes to nothing there (a lone lead byte, or a soft
    // hyphen and the spaces before it) goes, and the joint before it may go with it, whole or
    // in part. There, nothing of the next line is left after result_at.
    std::size_t last_at = 0;
    for (std::size_t i = 0; i < trace.line_ends.size(); ++i) {
        const smart_join::LineEnd& e = trace.line_ends[i];
        if (i > 0 && e.result_at <= last_at) {
            return fault("a line end out of order in the result", i);
        }
        last_at = e.result_at;
        const std::string_view joint = joint_bytes(e.joint);
        const std::size_t next_at = e.result_at + joint.size();
        if (next_at >= result.size()) continue;  // at the result's very end
        if (result.substr(e.result_at, joint.size()) != joint ||
            result[next_at] != read[e.next_begin]) {
            return fault("a line end whose result_at does not show its joint and next line", i);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zurvane::testing
