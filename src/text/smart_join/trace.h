// What the smart line joiner decided, line end by line end: the trace behind
// `zurvane-text join --smart --explain`, the scorer's errors by rule, and marks in a result.
// The ordinary join (join_lines_smart in line_joining.h) keeps no trace and pays nothing for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/smart_join/rules.h"
#include "text/text.h"

namespace zurvane::smart_join {

// What went between two lines.
enum class Joint : std::uint8_t { kParagraphBreak, kSpace, kNothing };

// One line end of the text read: between the line that ends at line_end and the next line
// written, which starts at next_begin (lines dropped between them are in dropped_lines).
struct LineEnd {
    std::size_t line_end = 0;    // in the text read, past the line's last character
    std::size_t next_begin = 0;  // in the text read, the next line's first character
    std::size_t result_at = 0;   // in the result, where what was put starts
    Joint joint = Joint::kNothing;
    // Bytes taken off the line's end in the result: a hyphen ("-" 1, U+2010 2), or a soft
    // hyphen with the spaces before it.
    std::uint8_t dropped_bytes = 0;
    Rule rule = Rule::kNone;  // the rule that decided what was put
    // Where the paragraph rules were asked and said the paragraph goes on: the rule that said
    // so; otherwise kNone.
    Rule runs_on_rule = Rule::kNone;
};

// A line of the text read that was dropped as page furniture: [begin, end), trimmed.
struct DroppedLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    Rule rule = Rule::kNone;
};

struct Trace {
    std::vector<LineEnd> line_ends;          // in the order of the text
    std::vector<DroppedLine> dropped_lines;  // in the order of the text
    // Empty where the lines were read from the source itself; otherwise the text they were read
    // from, made of the source (ligatures and Kangxi radicals made ordinary, or line ends that
    // cut a four-byte character taken out), in which the positions above count.
    Text text_read;
};

// join_lines_smart(source, remove_spaces), with what it decided in trace (which is cleared
// first). The result is the same, byte for byte.
Text join_lines_smart_traced(std::string_view source, bool remove_spaces, Trace& trace);

}  // namespace zurvane::smart_join
