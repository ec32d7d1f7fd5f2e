#include "platform/encoding/line_ends.h"

#include <gtest/gtest.h>

#include "support/hex.h"

namespace zurvane {
namespace {

using testing::hex;

struct LineEnds {
    std::string_view lf_form;    // as the platform writes it
    std::string_view crlf_form;  // as Text holds it
};

// Pairs that map onto each other both ways.
const LineEnds kBothWays[] = {
    {"", ""},
    {"abc", "abc"},
    {"\n", "\r\n"},
    {"a\nb\n", "a\r\nb\r\n"},
    {"\n\nx\n\n", "\r\n\r\nx\r\n\r\n"},
};

TEST(LineEnds, MapBothWays) {
    for (const LineEnds& c : kBothWays) {
        EXPECT_EQ(hex(crlf_from_line_ends(c.lf_form)), hex(c.crlf_form))
            << "from " << hex(c.lf_form);
        EXPECT_EQ(hex(lf_from_crlf(c.crlf_form)), hex(c.lf_form)) << "from " << hex(c.crlf_form);
    }
}

TEST(LineEnds, CrLfIsKeptOnTheWayInAndLoneLfOnTheWayOut) {
    EXPECT_EQ(hex(crlf_from_line_ends("a\r\nb\r\n\n")), hex("a\r\nb\r\n\r\n"));
    EXPECT_EQ(hex(lf_from_crlf("a\nb\r\n")), hex("a\nb\n"));
    EXPECT_EQ(hex(lf_from_crlf("\r\r\n\r\r")), hex("\r\n\r\r"));
}

// Whatever ends a line in the platform's text ends one in Text, as the edit boxes show it.
TEST(LineEnds, EveryKindOfLineEndBecomesCrLf) {
    const LineEnds cases[] = {
        {"a\rb\r", "a\r\nb\r\n"},      // lone CR
        {"\r\r\n\r", "\r\n\r\n\r\n"},  // lone CR before CR LF
        {"a\xE2\x80\xA8"
         "b",
         "a\r\nb"},                                                // U+2028 LINE SEPARATOR
        {"a\xE2\x80\xA9\n", "a\r\n\r\n"},                          // U+2029, then LF
        {"\xE2\x80\x9C\xE2\x80\xA8\r\n", "\xE2\x80\x9C\r\n\r\n"},  // beside a quote mark
        {"\xE2\x80", "\xE2\x80"},                                  // a cut sequence is no line end
    };
    for (const LineEnds& c : cases)
        EXPECT_EQ(hex(crlf_from_line_ends(c.lf_form)), hex(c.crlf_form))
            << "from " << hex(c.lf_form);
}

}  // namespace
}  // namespace zurvane
