// What the smart line joiner decided, written out for a person: the explanation that
// `zurvane-text join --smart --explain` prints, and that a user sends with a report of a wrong
// join. It reads a trace (trace.h) and knows no rule of its own.
//
// One line per line end of the text read and one per dropped line, in the order of the text,
// after header lines that start with "#". The fields are separated by tabs, and no field holds
// a tab (awk -F'\t' '!/^#/ { print $6 }' lists the rules):
//   1 line        the line that ends, or the dropped line: 1-based, CR LF ends a line
//   2 next        the line written after it ("-" for a dropped line)
//   3 end         the end of the line, its last 20 characters at most ("…" first where cut);
//                 for a dropped line, its start ("…" last where cut)
//   4 start       the start of the next line, 20 characters at most ("…" last where cut);
//                 "-" for a dropped line
//   5 put there   paragraph break, space, nothing, hyphen dropped, soft hyphen dropped (after
//                 what was put, where it is not nothing), or line dropped
//   6 rule        the rule that decided, "paragraph.short_sentence_end"
//   7 runs on by  where the paragraph rules said the paragraph goes on, the rule that said so;
//                 otherwise "-"
//   8 says        what the rule says, in one line
// In the excerpts, control characters are shown as \t, \r, \n or \xNN, invisible ones (a soft
// hyphen, a zero-width space) as \uNNNN, and bytes that stand for no character as \xNN.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "text/smart_join/trace.h"
#include "text/text.h"

namespace zurvane::smart_join {

// The explanation of trace, made by join_lines_smart_traced from source: its lines in GBK
// (GB18030 where a rule's words need it), without line ends.
std::vector<Text> explanation_lines(std::string_view source, const Trace& trace);

// The same lines, each ended by CR LF.
Text explanation(std::string_view source, const Trace& trace);

// Where each line of text starts: 0, and each position after a CR LF. Every CR LF ends a line,
// wherever it stands: a lead byte right before it is a character of its own.
std::vector<std::size_t> line_starts(std::string_view text);
// The line (0-based) that holds position pos, given line_starts of its text.
std::size_t line_index(std::span<const std::size_t> starts, std::size_t pos);

}  // namespace zurvane::smart_join
