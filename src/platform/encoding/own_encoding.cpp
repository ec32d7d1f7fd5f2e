// The bridge on the text core's own GB18030 conversion, for a system without iconv (Windows). It
// gives the bytes that the iconv bridge gives; the line-end mapping and the UTF-8 repair are the
// shared ones.
#include "platform/encoding/encoding.h"
#include "platform/encoding/line_ends.h"
#include "platform/encoding/utf8_repair.h"
#include "text/gb18030_conversion.h"

namespace zurvane {

Text text_from_utf8(std::string_view utf8) {
    return gb18030::from_utf8(crlf_from_line_ends(replace_invalid_utf8(utf8)));
}

std::string text_to_utf8(std::string_view text) {
    std::string utf8 = gb18030::to_utf8(text);
    lf_from_crlf_in_place(utf8);
    return utf8;
}

}  // namespace zurvane
