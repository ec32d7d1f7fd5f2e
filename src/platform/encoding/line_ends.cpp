#include "platform/encoding/line_ends.h"

#include <cstring>

namespace zurvane {

namespace {

// Position of the next byte c at or after from, or the end of s.
std::size_t find_byte(std::string_view s, std::size_t from, char c) {
    const void* hit = std::memchr(s.data() + from, c, s.size() - from);
    return hit ? static_cast<const char*>(hit) - s.data() : s.size();
}

// U+2028 and U+2029 in UTF-8: E2 80 A8 and E2 80 A9.
constexpr char kLineSeparator[] = "\xE2\x80\xA8";
constexpr char kParagraphSeparator[] = "\xE2\x80\xA9";

bool holds(std::string_view s, std::string_view what) {
    return s.find(what) != std::string_view::npos;
}

// Only LF (no CR at all): the common case, at the speed of memchr.
std::string crlf_from_lf(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 16 + 16);
    std::size_t from = 0;
    while (from < utf8.size()) {
        std::size_t lf = find_byte(utf8, from, '\n');
        out.append(utf8, from, lf - from);
        if (lf == utf8.size()) break;
        out.append("\r\n");
        from = lf + 1;
    }
    return out;
}

// Every kind of line end.
std::string crlf_from_any_line_end(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 16 + 16);
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char c = utf8[i];
        std::size_t length = 0;  // of the line end at i
        if (c == '\n') {
            length = 1;
        } else if (c == '\r') {
            length = i + 1 < utf8.size() && utf8[i + 1] == '\n' ? 2 : 1;
        } else if (c == '\xE2' && (utf8.substr(i, 3) == kLineSeparator ||
                                   utf8.substr(i, 3) == kParagraphSeparator)) {
            length = 3;
        }
        if (length == 0) {
            out.push_back(c);
            ++i;
        } else {
            out.append("\r\n");
            i += length;
        }
    }
    return out;
}

}  // namespace

std::string crlf_from_line_ends(std::string_view utf8) {
    const bool only_lf = std::memchr(utf8.data(), '\r', utf8.size()) == nullptr &&
                         !holds(utf8, kLineSeparator) && !holds(utf8, kParagraphSeparator);
    return only_lf ? crlf_from_lf(utf8) : crlf_from_any_line_end(utf8);
}

std::string lf_from_crlf(std::string_view utf8) {
    std::string out(utf8);
    lf_from_crlf_in_place(out);
    return out;
}

void lf_from_crlf_in_place(std::string& utf8) {
    const std::string_view all(utf8);
    char* const data = utf8.data();
    std::size_t written = 0;
    std::size_t from = 0;
    while (from < all.size()) {
        const std::size_t lf = find_byte(all, from, '\n');
        const bool after_cr = lf < all.size() && lf > from && all[lf - 1] == '\r';
        // The CR of a CR LF is left out; the LF itself is written after the run.
        const std::size_t end = after_cr ? lf - 1 : lf;
        std::memmove(data + written, data + from, end - from);
        written += end - from;
        if (lf == all.size()) break;
        data[written++] = '\n';
        from = lf + 1;
    }
    utf8.resize(written);
}

}  // namespace zurvane
