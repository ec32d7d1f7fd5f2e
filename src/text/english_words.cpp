#include "text/english_words.h"

#include <algorithm>

namespace zurvane::english_words {

bool contains(std::string_view word) {
    if (word.size() < 2) return false;  // the table holds no one-letter words
    const std::uint32_t* const end = detail::kHashes + detail::kHashCount;
    return std::binary_search(detail::kHashes, end, hash(word));
}

}  // namespace zurvane::english_words
