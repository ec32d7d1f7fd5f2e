/*
 * Decides whether a word is English: contains hashes the word, folding capitals, and
 * binary-searches the compiled sorted hash table; is_technical_word lower-cases the word into a
 * stack buffer and looks it up in a small sorted list, bare or with one ending cut off.
 */
#include "text/english_words.h"

#include <algorithm>
#include <iterator>

namespace zurvane::english_words {

bool contains(std::string_view word) {
    if (word.size() < 2) return false;  // the table holds no one-letter words
    const std::uint32_t* const end = detail::kHashes + detail::kHashCount;
    return std::binary_search(detail::kHashes, end, hash(word));
}

namespace {

// Words of computing that are written as one word and that the general word list does not
// have, in lower case and sorted.
constexpr std::string_view kTechnicalWords[] = {
    "backend",    "bootloader",   "bugfix",   "buildsystem", "changelog",   "codebase",
    "conformant", "cronjob",      "dotfile",  "filesystem",  "framebuffer", "frontend",
    "hardcode",   "hostname",     "makefile", "manpage",     "mountpoint",  "multiarch",
    "namespace",  "preprocessor", "readonly", "runlevel",    "stylesheet",  "submodule",
    "subprocess", "symlink",      "syscall",  "toolchain",   "webserver",
};

bool is_listed(std::string_view lower) {
    // The binary search only finds entries while kTechnicalWords stays in sorted order; a word
    // added out of order may be missed.
    return std::binary_search(std::begin(kTechnicalWords), std::end(kTechnicalWords), lower);
}

}  // namespace

bool is_technical_word(std::string_view word) {
    constexpr std::size_t kLongest = 16;
    // The size check must come before the copy, since the buffer holds only kLongest bytes.
    if (word.size() < 4 || word.size() > kLongest) return false;
    char buffer[kLongest];
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        buffer[i] = c;
    }
    const std::string_view lower(buffer, word.size());
    if (is_listed(lower)) return true;
    // For example, "Symlinked" becomes "symlinked", ends in "ed", and its stem "symlink" is
    // listed.
    for (std::string_view ending : {"s", "es", "d", "ed", "ing"}) {
        if (lower.size() > ending.size() && lower.ends_with(ending) &&
            is_listed(lower.substr(0, lower.size() - ending.size()))) {
            return true;
        }
    }
    return false;
}

}  // namespace zurvane::english_words
