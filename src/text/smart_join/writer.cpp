#include "text/smart_join/writer.h"

#include <bit>
#include <cstdint>

#include "text/join_classes.h"
#include "text/smart_join/scans.h"

namespace zurvane::smart_join {

// What goes at the end of the result, so that joining it again finds the same end. A soft
// hyphen that ends the text ends a line, and goes. A lone lead byte that a line end
// followed is a character of its own only while a line end follows it; at the end of the
// result it is an incomplete character, and goes. The spaces before either end the last line
// then, and go too; and a line that comes to nothing goes with the joint before it, which a
// second join would drop as it drops empty lines.
void Writer::put_end(OutputBuffer& out) {
    for (;;) {
        if (!lead_byte_lines_.empty() && out.size() <= lead_byte_lines_.back().line_at) {
            out.resize(lead_byte_lines_.back().joint_at);
            lead_byte_lines_.pop_back();
        } else if (ends_in_soft_hyphen(out)) {
            drop_soft_hyphen(out, 0);
        } else if (line_shapes::high_run(out, 0, out.size()) % 2 == 1) {
            out.pop_back();
            trim_end(out);
        } else {
            return;
        }
    }
}

// Whether out ends in a soft hyphen after `from`, a character boundary.
bool Writer::ends_in_soft_hyphen(std::string_view out, std::size_t from) {
    return out.size() >= from + marks::kSoftHyphen.size() &&
           out.substr(out.size() - marks::kSoftHyphen.size()) == marks::kSoftHyphen &&
           line_shapes::high_run(out, from, out.size() - marks::kSoftHyphen.size()) % 2 == 0;
}

// Spaces at the end of out (0x20 and A1 A1 at character boundaries), as a line is trimmed.
// From `from` on, a character boundary, where a line's characters start.
void Writer::trim_end(OutputBuffer& out, std::size_t from) {
    while (out.size() > from) {
        if (out.back() == ' ') {
            if (line_shapes::high_run(out, from, out.size() - 1) % 2 == 1) return;  // a second byte
            out.pop_back();
            continue;
        }
        std::size_t run = line_shapes::high_run(out, from, out.size());
        if (run % 2 == 1) return;
        const std::size_t before = out.size();
        while (run >= 2 && gbk::byte_at(out, out.size() - 1) == gbk::kIdeographicSpaceByte &&
               gbk::byte_at(out, out.size() - 2) == gbk::kIdeographicSpaceByte) {
            out.resize(out.size() - 2);
            run -= 2;
        }
        if (out.size() == before || run != 0) return;
    }
}

// A soft hyphen at a line end always goes, and so do the spaces and soft hyphens it leaves
// at the end. The line's characters start at a character boundary of out, from (where the
// last line written starts, line_in_out_, or the result's start), so the parity is counted
// back no further than that.
void Writer::drop_soft_hyphen(OutputBuffer& out, std::size_t from) {
    do {
        out.resize(out.size() - marks::kSoftHyphen.size());
        trim_end(out, from);
    } while (ends_in_soft_hyphen(out, from));
}

// The line's characters with each run of spaces made nothing or one 0x20, where the runs
// are known from a mask of the line's bytes (line_spaces::space_mask): every character is
// then one byte 00-7F or two bytes 80-FF, and neither end is a space.
//
// This and the next are kept out of the loop that joins the lines, which is the faster for
// being small.
void Writer::put_mapped_line(OutputBuffer& out, const Line& line, std::uint64_t spaces) {
    const char* const p = s_.data() + line.begin;
    const std::size_t readable = s_.size() - line.begin;
    const auto at = [p](std::size_t i) { return static_cast<unsigned char>(p[i]); };
    const auto character = [&](std::size_t i, std::size_t length) {
        return std::string_view(p + i, length);
    };
    std::size_t copied = 0;
    while (spaces != 0) {
        const auto from = static_cast<std::size_t>(std::countr_zero(spaces));
        const auto to = from + static_cast<std::size_t>(std::countr_one(spaces >> from));
        spaces &= spaces + (std::uint64_t{1} << from);  // the run is done
        // The classes of the characters around the run decide. (One space between two ASCII
        // characters, which the character loop keeps as it is, comes out the same: a
        // space goes between two characters of the class "other".)
        const JoinClass before =
            at(from - 1) < 0x80 ? JoinClass::kOther : join_class(character(from - 2, 2));
        const JoinClass after = at(to) < 0x80 ? JoinClass::kOther : join_class(character(to, 2));
        out.append(p + copied, from - copied, readable - copied);
        out.append_if(' ', !nothing_between(before, after, true));
        copied = to;
    }
    out.append(p + copied, line.width() - copied, readable - copied);
}

// The same, a character at a time, for any line.
void Writer::put_line_by_characters(OutputBuffer& out, const Line& line) {
    const std::size_t end = line.end;
    std::size_t copied = line.begin;
    std::size_t previous = line.begin;  // the start of the last character that was no space
    std::size_t pos = line.begin;
    while (pos < end) {
        const unsigned char b = gbk::byte_at(s_, pos);
        if (b < 0x80) {
            if (b != gbk::kSpace) {
                previous = pos++;
                // Runs of plain words go through eight bytes at a time.
                while (pos + 8 < end && plain_ascii_block(s_, pos)) {
                    pos += 8;
                    previous = gbk::byte_at(s_, pos - 1) == gbk::kSpace ? pos - 2 : pos - 1;
                }
                continue;
            }
            // One space between two plain ASCII characters stays as it is.
            const unsigned char after = gbk::byte_at(s_, pos + 1);  // the line ends in no space
            if (previous + 1 == pos && after > gbk::kSpace && after < 0x80) {
                previous = ++pos;
                ++pos;
                continue;
            }
        } else {
            const std::size_t length = character_length(s_, pos, end);
            if (length != 2 || b != gbk::kIdeographicSpaceByte ||
                gbk::byte_at(s_, pos + 1) != gbk::kIdeographicSpaceByte) {
                previous = pos;
                pos += length;
                // Runs of Chinese characters likewise.
                while (length == 2 && pos + 8 <= end && wide_block(s_, pos)) {
                    pos += 8;
                    previous = pos - 2;
                }
                continue;
            }
        }
        // A run of spaces, between the character at previous and the one after the run
        const std::size_t run = pos;
        while (pos < end && gbk::is_space_at(s_.substr(0, end), pos)) {
            pos += gbk::byte_at(s_, pos) == gbk::kSpace ? 1 : 2;
        }
        out.append(s_.data() + copied, run - copied);
        const std::string_view before = s_.substr(previous, character_length(s_, previous, end));
        const std::string_view after = s_.substr(pos, character_length(s_, pos, end));
        if (!nothing_between(join_class(before), join_class(after), true)) out += ' ';
        copied = pos;
    }
    out.append(s_.data() + copied, end - copied);
}

}  // namespace zurvane::smart_join
