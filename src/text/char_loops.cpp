/*
 * Character-by-character versions of joining lines and converting punctuation for GBK text, used
 * alone and to finish the tail the block kernels leave. A lead byte takes the byte after it as one
 * character, except before a CR LF. An incomplete last character is dropped. join_chars continues
 * from the JoinState a kernel hands over.
 */
#include "text/char_loops.h"

#include "text/gbk.h"

namespace zurvane::detail {

using gbk::byte_at;
using gbk::english_form;
using gbk::is_ascii_alnum;
using gbk::is_full_width_alnum;

void join_chars(std::string_view source, std::size_t pos, bool remove_spaces, JoinState& state,
                Text& out) {
    const std::size_t end = source.size();
    // Kept bytes are appended in runs, so untouched stretches of text cost one append each.
    std::size_t kept_from = pos;  // source[kept_from, pos) is kept and not yet appended
    auto flush = [&](std::size_t to) { out.append(source, kept_from, to - kept_from); };
    while (pos < end) {
        const unsigned char b = byte_at(source, pos);
        std::size_t len = 1;
        bool space = b == gbk::kSpace;
        if (gbk::is_lead(b)) {
            if (pos + 1 == end) {
                // An incomplete last character goes; the spaces before it stay, as trimming the
                // back of a line stops at it.
                flush(pos);
                if (state.pending_spaces != JoinState::kNoSpaces)
                    out.append(source, state.pending_spaces, pos - state.pending_spaces);
                state.pending_spaces = JoinState::kNoSpaces;
                return;
            }
            // A lead byte right before CR LF stands alone, so that the CR LF is still seen as a
            // line end.
            len = gbk::is_lone_lead_before_crlf(source, pos) ? 1 : 2;
            space = b == gbk::kIdeographicSpaceByte &&
                    byte_at(source, pos + 1) == gbk::kIdeographicSpaceByte;
        } else if (b == gbk::kCr && pos + 1 < end && byte_at(source, pos + 1) == gbk::kLf) {
            flush(pos);
            // The line end itself is never copied.
            state = JoinState{};  // trailing spaces of the line go with its end
            pos += 2;
            kept_from = pos;
            continue;
        }
        if (space) {
            flush(pos);
            // Spaces are skipped here. Only the first space of a run inside a line is remembered,
            // and the run is appended when a non-space follows: in "a  b" pending_spaces is 1, and
            // at 'b' the bytes [1, 3) go out.
            if (!remove_spaces && !state.at_line_start &&
                state.pending_spaces == JoinState::kNoSpaces)
                state.pending_spaces = pos;
            pos += len;
            kept_from = pos;
            continue;
        }
        if (state.pending_spaces != JoinState::kNoSpaces) {
            // The spaces were inside the line: they are kept, and kept_from is where they end.
            out.append(source, state.pending_spaces, kept_from - state.pending_spaces);
            state.pending_spaces = JoinState::kNoSpaces;
        }
        state.at_line_start = false;
        pos += len;
    }
    // Spaces still pending here are dropped.
    flush(end);
    // Spaces that end the text end its last line.
    state.pending_spaces = JoinState::kNoSpaces;
}

void chinese_punctuation_chars(std::string_view source, std::size_t pos, Text& out) {
    const std::size_t end = source.size();
    while (pos < end) {
        const unsigned char b = byte_at(source, pos);
        if (gbk::is_lead(b)) {
            if (pos + 1 == end) return;  // an incomplete last character is dropped
            const unsigned char second = byte_at(source, pos + 1);
            // A full-width digit or letter turns to ASCII by subtracting 0x80 from its second
            // byte, for example A3 B1 to 0x31.
            if (b == 0xA3 && is_full_width_alnum(second)) {
                out += static_cast<char>(second - 0x80);
            } else {
                out.append(source, pos, 2);
            }
            pos += 2;
            continue;
        }
        if (b == '.') {
            out += "\xA1\xA3";
        } else if (b == ' ') {
            out += "\xA1\xA1";
        } else if (b == '~') {
            out += "\xA1\xAB";
        } else if (b < 0x21 || b > 0x7D || is_ascii_alnum(b)) {
            out += static_cast<char>(b);
        } else {
            // Other printable ASCII becomes A3 followed by the byte plus 0x80: ',' (0x2C) becomes
            // A3 AC.
            out += '\xA3';
            out += static_cast<char>(b + 0x80);
        }
        ++pos;
    }
}

void english_punctuation_chars(std::string_view source, std::size_t pos, Text& out) {
    const std::size_t end = source.size();
    while (pos < end) {
        const unsigned char b = byte_at(source, pos);
        if (!gbk::is_lead(b)) {
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        if (pos + 1 == end) return;  // an incomplete last character is dropped
        // english_form gives 0 for a character without a one-byte English form, which is then
        // copied as it is.
        const unsigned char one = english_form(b, byte_at(source, pos + 1));
        if (one != 0) {
            out += static_cast<char>(one);
        } else {
            out.append(source, pos, 2);
        }
        pos += 2;
    }
}

Text join_lines_by_chars(std::string_view source, bool remove_spaces) {
    Text out;
    // Joining only removes bytes, so the source size is enough.
    out.reserve(source.size());
    JoinState state;
    join_chars(source, 0, remove_spaces, state, out);
    return out;
}

Text to_chinese_punctuation_by_chars(std::string_view source) {
    Text out;
    out.reserve(source.size() * 2);  // every character at most doubles
    chinese_punctuation_chars(source, 0, out);
    return out;
}

Text to_english_punctuation_by_chars(std::string_view source) {
    Text out;
    out.reserve(source.size());
    english_punctuation_chars(source, 0, out);
    return out;
}

}  // namespace zurvane::detail
