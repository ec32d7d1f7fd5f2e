// The word table built from Debian's word list: what the line joiner asks of it.
#include <gtest/gtest.h>

#include "text/english_words.h"

namespace zurvane {
namespace {

// contains ignores at least the case of the first letter and matches only whole entries. Pieces of
// a listed word, two words run together, the single letter a and the empty string are all unknown.
TEST(EnglishWords, KnowsWordsInAnyCaseAndNotTheirPieces) {
    struct Case {
        const char* word;
        bool known;
    };
    const Case cases[] = {
        {"information", true}, {"Information", true}, {"nonlinear", true},  {"something", true},
        {"infor", false},      {"mation", false},     {"wellknown", false}, {"a", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(english_words::contains(c.word), c.known) << c.word;
}

// is_technical_word takes listed bases with endings such as -s and -ed. It rejects a base's plain
// English part, an ending the base does not take, and another word's plural.
TEST(EnglishWords, KnowsTechnicalWordsTheListLacksWithTheirEndings) {
    struct Case {
        const char* word;
        bool known;
    };
    const Case cases[] = {
        {"makefile", true}, {"Makefiles", true}, {"symlinked", true}, {"runlevels", true},
        {"hardcoded", true}, {"make", false},    {"symlinker", false}, {"files", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(english_words::is_technical_word(c.word), c.known) << c.word;
    }
}

}  // namespace
}  // namespace zurvane
