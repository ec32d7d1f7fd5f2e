#include "text/smart_join/explanation.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "text/gb18030.h"
#include "text/gb18030_conversion.h"
#include "text/gbk.h"

namespace zurvane::smart_join {
namespace {

using gbk::byte_at;

constexpr std::size_t kExcerptCharacters = 20;
constexpr std::string_view kEllipsis = "\xA1\xAD";            // …
constexpr std::string_view kSoftHyphen = "\x81\x30\x85\x32";  // U+00AD
constexpr std::string_view kNoField = "-";

// The header, in UTF-8: what the lines are, and the fields' names in their order.
constexpr std::string_view kTitle =
    "# 智能合并 (join --smart), what it decided: one line per line end and per dropped line, "
    "in the order of the text; fields separated by tabs";
constexpr std::string_view kFieldNames =
    "# line\tnext\tend\tstart\tput there\trule\truns on by\tsays";

// Bytes of the character at pos (a character boundary) as the line joiner reads it, never past
// limit: a four-byte GB18030 sequence is one character, and a lead byte before CR LF is one of
// its own.
std::size_t character_length(std::string_view text, std::size_t pos, std::size_t limit) {
    std::size_t length = 1;
    if (gbk::is_lead(byte_at(text, pos)) && !gbk::is_lone_lead_before_crlf(text, pos)) {
        length = gb18030::is_four_byte_at(text, pos) ? 4 : 2;
    }
    return std::min(length, limit - pos);
}

bool is_space(std::string_view text, std::size_t pos, std::size_t length) {
    return (length == 1 && byte_at(text, pos) == gbk::kSpace) ||
           (length == 2 && gbk::is_space_at(text, pos));
}

bool is_line_end_at(std::string_view text, std::size_t pos) {
    return byte_at(text, pos) == gbk::kCr && pos + 1 < text.size() &&
           byte_at(text, pos + 1) == gbk::kLf;
}

// Characters that a terminal shows as nothing, or that would end a line where awk reads one.
bool is_invisible(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

void append_hex(unsigned value, int digits, Text& out) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kDigits[(value >> shift) & 0xF];
}

void append_bytes_in_hex(std::string_view bytes, Text& out) {
    for (unsigned char b : bytes) {
        out += "\\x";
        append_hex(b, 2, out);
    }
}

const Text& replacement_character() {
    static const Text bytes = [] {
        Text text;
        gb18030::append_character(gb18030::kReplacementCharacter, text);
        return text;
    }();
    return bytes;
}

// One character of an excerpt, as it can be read and cut by fields: nothing in it ends a field
// or a line, nothing is invisible, and bytes that are no character are shown as bytes.
void append_visible(std::string_view character, Text& out) {
    if (character.size() == 1) {
        const unsigned char b = byte_at(character, 0);
        if (b == '\t') {
            out += "\\t";
        } else if (b == gbk::kCr) {
            out += "\\r";
        } else if (b == gbk::kLf) {
            out += "\\n";
        } else if (b < 0x20 || b >= 0x7F) {
            append_bytes_in_hex(character, out);  // a control character, or a lone lead byte
        } else {
            out += character;
        }
        return;
    }
    const gb18030::Decoded decoded = gb18030::decode_at(character, 0);
    if (decoded.length != character.size() ||
        (decoded.code_point == gb18030::kReplacementCharacter &&
         character != replacement_character())) {
        append_bytes_in_hex(character, out);
    } else if (is_invisible(decoded.code_point)) {
        out += "\\u";
        append_hex(static_cast<unsigned>(decoded.code_point), 4, out);
    } else {
        out += character;
    }
}

Text visible(std::string_view text) {
    Text out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = character_length(text, pos, text.size());
        append_visible(text.substr(pos, length), out);
        pos += length;
    }
    return out;
}

// The last characters of text[begin, end), begin being a line's start: its spaces at the start
// left out, "…" first where it is cut.
Text end_of_line(std::string_view text, std::size_t begin, std::size_t end) {
    std::array<std::size_t, kExcerptCharacters> last_starts{};  // a ring
    std::size_t count = 0;
    std::size_t first = end;  // the first character that is no space
    for (std::size_t pos = begin; pos < end;) {
        const std::size_t length = character_length(text, pos, end);
        if (first == end && !is_space(text, pos, length)) first = pos;
        if (first != end) last_starts[count++ % kExcerptCharacters] = pos;
        pos += length;
    }
    if (count <= kExcerptCharacters) return visible(text.substr(first, end - first));
    const std::size_t from = last_starts[count % kExcerptCharacters];
    return Text(kEllipsis) + visible(text.substr(from, end - from));
}

// The first characters of the line that starts at begin, at most up to limit: its spaces at
// the end left out, "…" last where it is cut.
Text start_of_line(std::string_view text, std::size_t begin, std::size_t limit) {
    std::size_t cut = Text::npos;
    std::size_t trimmed_end = begin;
    std::size_t count = 0;
    for (std::size_t pos = begin; pos < limit && !is_line_end_at(text, pos);) {
        const std::size_t length = character_length(text, pos, limit);
        if (count++ == kExcerptCharacters) cut = pos;
        if (!is_space(text, pos, length)) trimmed_end = pos + length;
        pos += length;
        if (cut != Text::npos && trimmed_end > cut) break;  // text goes on after the cut
    }
    if (cut == Text::npos || trimmed_end <= cut) {
        return visible(text.substr(begin, trimmed_end - begin));
    }
    return visible(text.substr(begin, cut - begin)) + Text(kEllipsis);
}

std::string_view joint_name(Joint joint) {
    switch (joint) {
        case Joint::kParagraphBreak:
            return "paragraph break";
        case Joint::kSpace:
            return "space";
        case Joint::kNothing:
            return "nothing";
    }
    return "nothing";
}

Text put_there(std::string_view text, const LineEnd& end, std::size_t line_end) {
    if (end.dropped_bytes == 0) return Text(joint_name(end.joint));
    const std::size_t dropped = std::min<std::size_t>(end.dropped_bytes, line_end);
    const bool soft = end.rule == Rule::kSoftHyphen ||
                      text.substr(line_end - dropped, dropped).ends_with(kSoftHyphen);
    Text put = end.joint == Joint::kNothing ? Text() : Text(joint_name(end.joint)) + ", ";
    return put + (soft ? "soft hyphen dropped" : "hyphen dropped");
}

std::string_view runs_on_name(Rule rule) {
    return rule == Rule::kNone ? kNoField : info(rule).name;
}

// What each rule says, in GBK, converted once for all the lines that name it.
class RuleWords {
public:
    const Text& says(Rule rule) {
        // A value past the list reads as no rule, as info() reads it.
        const auto i = static_cast<std::size_t>(rule);
        Text& words = says_[i < says_.size() ? i : 0];
        if (words.empty()) words = gb18030::from_utf8(info(rule).says);
        return words;
    }

private:
    std::vector<Text> says_ = std::vector<Text>(all_rules().size() + 1);
};

Text fields(std::initializer_list<std::string_view> parts) {
    Text line;
    for (std::string_view part : parts) {
        if (!line.empty()) line += '\t';
        line += part;
    }
    return line;
}

Text number(std::size_t line) {
    return std::to_string(line + 1);
}

// Where the lines were read from a text made of the source: whether the line numbers are still
// the input's.
Text text_read_note(std::string_view source, std::string_view text_read) {
    const std::size_t input_lines = line_starts(source).size();
    const std::size_t lines_read = line_starts(text_read).size();
    if (lines_read == input_lines) {
        return "# the joiner read the text with some characters made plain (ligatures, Kangxi "
               "radicals, marks a copier left); the lines are the input's";
    }
    if (lines_read > input_lines) {
        return "# lines are counted in the text as the joiner read it, in which " +
               std::to_string(lines_read - input_lines) +
               " form feeds inside lines became line ends";
    }
    return "# lines are counted in the text as the joiner read it, in which " +
           std::to_string(input_lines - lines_read) +
           " of the input's line ends were taken out: they cut a four-byte character in two";
}

}  // namespace

std::vector<std::size_t> line_starts(std::string_view text) {
    // A CR is never the second byte of a character before LF (a lead byte before CR LF stands
    // alone), so every CR LF in the bytes is a line end.
    std::vector<std::size_t> starts{0};
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2)) {
        starts.push_back(at + 2);
    }
    return starts;
}

std::size_t line_index(std::span<const std::size_t> starts, std::size_t pos) {
    const auto after = std::upper_bound(starts.begin(), starts.end(), pos);
    return after == starts.begin() ? 0 : static_cast<std::size_t>(after - starts.begin()) - 1;
}

namespace {

// Makes the explanation's lines in order and hands each to add(Text&&).
template <typename Add>
void explain(std::string_view source, const Trace& trace, Add add) {
    const std::string_view text = trace.text_read.empty() ? source : trace.text_read;
    const std::vector<std::size_t> starts = line_starts(text);
    add(gb18030::from_utf8(kTitle));
    add(Text(kFieldNames));
    if (!trace.text_read.empty()) add(text_read_note(source, text));

    RuleWords words;
    // Positions past the text (a trace of another text) are read as its end.
    const auto at_most_end = [&](std::size_t pos) { return std::min(pos, text.size()); };
    const auto line_of = [&](std::size_t pos) { return line_index(starts, pos); };

    const auto add_line_end = [&](const LineEnd& end) {
        const std::size_t line_end = at_most_end(end.line_end);
        const std::size_t next_begin = at_most_end(end.next_begin);
        // Its last character stands before line_end, on the line that ends.
        const std::size_t line = line_of(line_end == 0 ? 0 : line_end - 1);
        const std::size_t line_begin = std::min(starts[line], line_end);
        add(fields({number(line), number(line_of(next_begin)),
                    end_of_line(text, line_begin, line_end),
                    start_of_line(text, next_begin, text.size()), put_there(text, end, line_end),
                    info(end.rule).name, runs_on_name(end.runs_on_rule), words.says(end.rule)}));
    };
    const auto add_dropped = [&](const DroppedLine& dropped) {
        const std::size_t begin = at_most_end(dropped.begin);
        const std::size_t end = std::max(begin, at_most_end(dropped.end));
        add(fields({number(line_of(begin)), kNoField, start_of_line(text, begin, end), kNoField,
                    "line dropped", info(dropped.rule).name, kNoField, words.says(dropped.rule)}));
    };

    // Both lists are in the order of the text; a dropped line comes after the line end before it.
    auto end = trace.line_ends.begin();
    auto dropped = trace.dropped_lines.begin();
    while (end != trace.line_ends.end() || dropped != trace.dropped_lines.end()) {
        if (dropped != trace.dropped_lines.end() &&
            (end == trace.line_ends.end() || dropped->begin < end->line_end)) {
            add_dropped(*dropped++);
        } else {
            add_line_end(*end++);
        }
    }
}

}  // namespace

std::vector<Text> explanation_lines(std::string_view source, const Trace& trace) {
    std::vector<Text> lines;
    explain(source, trace, [&](Text&& line) { lines.push_back(std::move(line)); });
    return lines;
}

Text explanation(std::string_view source, const Trace& trace) {
    Text out;
    explain(source, trace, [&](Text&& line) {
        out += line;
        out += "\r\n";
    });
    return out;
}

}  // namespace zurvane::smart_join
