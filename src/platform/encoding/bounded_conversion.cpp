// The size limit of a conversion, the same whatever converts: UTF-8 from another program's
// clipboard becomes a Text only if the Text stays within the limit.
#include "platform/encoding/encoding.h"
#include "platform/encoding/utf8_repair.h"

namespace zurvane {

std::optional<Text> text_from_utf8_within(std::string_view utf8, std::size_t largest) {
    // The least the Text can take: each ill-formed part becomes U+FFFD (four bytes), and a
    // well-formed character of n bytes at least 2n/3 of them (three-byte Chinese two).
    const IllFormedParts bad = ill_formed_parts(utf8);
    const std::size_t well_formed = utf8.size() - bad.bytes;
    if (bad.count > largest / 4 || bad.count * 4 + well_formed / 3 * 2 > largest)
        return std::nullopt;
    Text text = text_from_utf8(utf8);
    if (text.size() > largest) return std::nullopt;
    return text;
}

}  // namespace zurvane
