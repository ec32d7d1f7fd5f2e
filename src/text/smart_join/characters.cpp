/*
 * Makes whole the characters that PDFs split or replace, before the lines are read.
 * ordinary_characters walks the text one character at a time and swaps each four-byte ligature or
 * Kangxi radical for its ordinary form, copying the untouched stretches from the source through
 * the copied offset. stitched_sequences walks lines with LineReader and, where LineQuestions says
 * two adjacent lines cut a sequence, leaves out the bytes between them.
 */
#include "text/smart_join/characters.h"

#include "text/gb18030.h"
#include "text/gbk.h"
#include "text/smart_join/line_questions.h"
#include "text/smart_join/line_reader.h"
#include "text/smart_join/scans.h"

namespace zurvane::smart_join {
namespace {

// The ordinary characters for those that PDFs put in their place: the Latin ligatures
// U+FB00-FB06 and the Kangxi radicals U+2F00-2FD5; empty for any other character.
std::string_view ordinary_form(std::string_view four_bytes) {
    static constexpr std::string_view kLigatures[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
    static constexpr std::string_view kKangxi[] = {
#include "text/kangxi_radicals.inc"
    };
    const auto code_point = gb18030::code_point(four_bytes);
    if (!code_point) return {};
    // U+FB01 gives kLigatures[1], "fi"; U+FB05 and U+FB06 both give "st".
    if (*code_point >= 0xFB00 && *code_point <= 0xFB06) return kLigatures[*code_point - 0xFB00];
    if (*code_point >= 0x2F00 && *code_point <= 0x2FD5) return kKangxi[*code_point - 0x2F00];
    return {};
}

}  // namespace

std::string ordinary_characters(std::string_view s) {
    std::string out;
    bool changed = false;
    std::size_t copied = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t length = character_length(s, pos, s.size());
        if (length == 4) {
            const std::string_view ordinary = ordinary_form(s.substr(pos, 4));
            if (!ordinary.empty()) {
                // Everything from the last replacement up to this character goes over unchanged
                // first.
                out.append(s, copied, pos - copied);
                out += ordinary;
                copied = pos + 4;
                changed = true;
            }
        } else if (length == 2 && gbk::byte_at(s, pos + 1) == gbk::kCr && pos + 2 < s.size() &&
                   gbk::byte_at(s, pos + 2) == gbk::kLf) {
            // Stepping one byte lets the CR LF be read at the next position rather than inside a
            // character.
            pos += 1;  // a lone lead byte before a line end
            continue;
        }
        pos += length;
    }
    // Empty tells the caller nothing changed; a changed text is never empty, as every ordinary
    // form has bytes.
    if (!changed) return {};
    out.append(s, copied);
    return out;
}

std::string stitched_sequences(std::string_view s) {
    const LineQuestions q(s);
    std::string out;
    out.reserve(s.size());
    LineReader reader(s);
    Line line;
    Line before;
    bool have_before = false;
    std::size_t copied = 0;
    while (reader.next(line)) {
        if (have_before && !line.gap_before && q.cuts_sequence(before, line)) {
            // The earlier line is kept up to its end and copying resumes at this line's start, so
            // the line end between them is gone.
            out.append(s, copied, before.end - copied);
            copied = line.begin;
        }
        before = line;
        have_before = true;
    }
    out.append(s, copied);
    return out;
}

}  // namespace zurvane::smart_join
