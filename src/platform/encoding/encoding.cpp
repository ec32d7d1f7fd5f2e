// The bridge on iconv (glibc). Only this file knows about iconv; the line-end mapping and the
// UTF-8 repair are separate so that a backend without iconv can reuse them.
#include "platform/encoding/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "platform/encoding/line_ends.h"
#include "platform/encoding/utf8_repair.h"
#include "text/gb18030.h"

namespace zurvane {

namespace {

// iconv converts this much at a time.
constexpr std::size_t kWindowBytes = std::size_t{64} << 10;

// What GB18030 holds for U+FFFD.
constexpr std::string_view kGb18030Replacement = "\x84\x31\xA4\x37";

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of in and appends it to out, a window of kWindowBytes at a time, so that the
    // room made in out (and so the memory touched) follows what is written. Where iconv stops at
    // a sequence it cannot convert, replacement is written instead and bad_length(rest) bytes are
    // skipped (at least one).
    template <typename BadLength>
    void append(std::string_view in, std::string_view replacement, BadLength bad_length,
                std::string& out) {
        std::size_t written = out.size();
        const char* next = in.data();
        const char* const end = in.data() + in.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (next < end) {
            const std::size_t window = std::min<std::size_t>(end - next, kWindowBytes);
            // A byte may become a four-byte character or replacement; an E2BIG comes back here.
            const std::size_t room = written + 4 * window + 64;
            if (out.size() < room) out.resize(room);
            char* in_ptr = const_cast<char*>(next);  // iconv's interface is not const-correct
            std::size_t in_left = window;
            char* out_ptr = out.data() + written;
            std::size_t out_left = out.size() - written;
            const std::size_t result = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
            const int error = errno;
            written = static_cast<std::size_t>(out_ptr - out.data());
            const char* const window_end = next + window;
            next = in_ptr;
            if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
            // A character cut by the window's end: the next window starts with it.
            if (error == EINVAL && window_end < end) continue;
            // EILSEQ, EINVAL (cut short at the very end) or anything else: replace and go on.
            if (out.size() < written + replacement.size()) out.resize(written + replacement.size());
            replacement.copy(out.data() + written, replacement.size());
            written += replacement.size();
            next += std::clamp<std::size_t>(
                bad_length(std::string_view(next, static_cast<std::size_t>(end - next))), 1,
                static_cast<std::size_t>(end - next));
        }
        out.resize(written);
    }

private:
    iconv_t cd_;
};

bool in_range(unsigned char b, unsigned char lowest, unsigned char highest) {
    return b >= lowest && b <= highest;
}

// Bytes that iconv could not turn into a character, by the structure of GB18030: a complete
// four-byte or two-byte sequence that maps to nothing is one bad sequence; any other lead byte
// (at the end, or followed by a byte that cannot continue it) or a byte 0x80 or 0xFF is bad on
// its own, and the bytes after it are read again, so that no ASCII character (CR, LF, digits)
// is swallowed.
std::size_t bad_gb18030_length(std::string_view rest) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
    if (gb18030::is_four_byte_at(rest, 0)) return 4;
    if (rest.size() >= 2 && in_range(byte(0), 0x81, 0xFE) &&
        (in_range(byte(1), 0x40, 0x7E) || in_range(byte(1), 0x80, 0xFE))) {
        return 2;
    }
    return 1;
}

// The UTF-8 character iconv could not map (the input has been repaired, so it is well-formed).
std::size_t unmappable_utf8_length(std::string_view rest) {
    const std::size_t n = utf8_sequence_length(rest);
    return n == 0 ? 1 : n;
}

// The UTF-8 is repaired and its line ends mapped a piece at a time, so that neither copy of the
// text is ever whole: with many bad bytes (each three bytes of U+FFFD) each was three times the
// input.
constexpr std::size_t kPieceBytes = std::size_t{64} << 10;

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the piece of utf8 that starts at from ends: about kPieceBytes on, never inside a
// character, an ill-formed sequence or a CR LF, so that each piece converts as it would within
// the whole.
std::size_t piece_end(std::string_view utf8, std::size_t from) {
    if (utf8.size() - from <= kPieceBytes) return utf8.size();
    std::size_t end = from + kPieceBytes;
    // A sequence holds at most three continuation bytes: past more, none goes on over the cut.
    for (int back = 0; back < 3 && is_continuation(utf8[end]); ++back) --end;
    if (utf8[end] == '\n' && utf8[end - 1] == '\r') --end;
    return end;
}

// About what the Text of utf8 takes: Chinese shrinks from three bytes to two, and each
// ill-formed part becomes a four-byte U+FFFD. Other text grows the buffer as it goes.
std::size_t expected_text_size(std::string_view utf8, bool well_formed) {
    if (well_formed) return utf8.size() / 4 * 3 + 64;
    const IllFormedParts bad = ill_formed_parts(utf8);
    return (utf8.size() - bad.bytes) / 4 * 3 + 4 * bad.count + 64;
}

}  // namespace

Text text_from_utf8(std::string_view utf8) {
    Converter to_gb18030("GB18030", "UTF-8");
    const bool well_formed = is_well_formed_utf8(utf8);
    Text out;
    out.reserve(expected_text_size(utf8, well_formed));
    std::string repaired;
    for (std::size_t from = 0; from < utf8.size();) {
        const std::size_t end = piece_end(utf8, from);
        std::string_view piece = utf8.substr(from, end - from);
        if (!well_formed) {
            repaired = replace_invalid_utf8(piece);
            piece = repaired;
        }
        to_gb18030.append(crlf_from_line_ends(piece), kGb18030Replacement, unmappable_utf8_length,
                          out);
        from = end;
    }
    return out;
}

std::string text_to_utf8(std::string_view text) {
    Converter to_utf8("UTF-8", "GB18030");
    std::string out;
    // A character grows to at most 1.5 times its bytes; only replacements grow more.
    out.reserve(text.size() / 2 * 3 + 64);
    // Decoded first and line ends mapped afterwards: in 81 0D 0A the 81 is a bad sequence of its
    // own and 0D 0A a real CR LF, and on the UTF-8 side every byte 0x0D or 0x0A is a CR or LF.
    to_utf8.append(text, kUtf8Replacement, bad_gb18030_length, out);
    lf_from_crlf_in_place(out);
    return out;
}

}  // namespace zurvane
