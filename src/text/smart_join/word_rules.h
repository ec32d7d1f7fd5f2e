// The word rules of the smart line joiner: a word cut at a line end. Whether a hyphen there
// goes (by the passage's own words, then the English word table), a contraction cut at its
// apostrophe, an option's hyphen, and a URL or path that goes on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/english_words.h"
#include "text/smart_join/line_questions.h"
#include "text/smart_join/rules.h"

namespace zurvane::smart_join {

// The letters before a hyphen at the end of a line, and after it at the start of the next.
struct HyphenParts {
    std::string_view left;
    std::string_view right;
    std::size_t hyphen_bytes = 0;  // 0: the line does not end in a hyphen after a letter
    // The letters are all of the word's piece on their side: no letter of another script
    // stands right before left or right after right.
    bool whole = false;
    bool in_name = false;  // right after one of marks::kNameMarks
};

// Whether the line's last byte may end a hyphen ("-", or A9 5C): most lines are ruled out by it
// before their hyphen parts are looked for.
inline bool may_end_in_hyphen(const LineQuestions& q, const Line& line) {
    const unsigned char end_byte = q.last_byte(line);
    return end_byte == '-' || end_byte == 0x5C;
}

inline HyphenParts hyphen_parts(const LineQuestions& q, const Line& line, const Line& next) {
    HyphenParts parts;
    if (!may_end_in_hyphen(q, line)) return parts;
    const std::string_view t = q.text(line);
    std::size_t hyphen = 0;
    if (q.ends_with(line, "-")) {
        hyphen = 1;
    } else if (q.ends_with(line, marks::kUnicodeHyphen)) {
        hyphen = 2;
    } else {
        return parts;
    }
    std::size_t from = t.size() - hyphen;
    while (from > 0 && is_letter(byte_at(t, from - 1))) --from;
    // A letter that is the second byte of a two-byte character is no letter.
    if (from > 0 && line_shapes::high_run(t, 0, from) % 2 == 1) ++from;
    if (from == t.size() - hyphen) return parts;
    parts.left = t.substr(from, t.size() - hyphen - from);
    parts.hyphen_bytes = hyphen;
    const std::string_view n = q.text(next);
    std::size_t to = 0;
    while (to < n.size() && is_letter(byte_at(n, to))) ++to;
    parts.right = n.substr(0, to);
    // A digit right before the letters may end a four-byte letter ("K\x81\x30\x8A\x31mp-").
    const unsigned char before = from == 0 ? ' ' : byte_at(t, from - 1);
    parts.whole =
        before < 0x80 && !gbk::is_ascii_alnum(before) && (to == n.size() || byte_at(n, to) < 0x80);
    parts.in_name = marks::kNameMarks.find(static_cast<char>(before)) != std::string_view::npos;
    return parts;
}

inline std::uint32_t hyphenated_hash(std::string_view left, std::string_view right) {
    std::string word;
    word.reserve(left.size() + right.size() + 1);
    word.append(left).append("-").append(right);
    return english_words::hash(word);
}

inline std::uint32_t joined_hash(std::string_view left, std::string_view right) {
    std::string word;
    word.reserve(left.size() + right.size());
    word.append(left).append(right);
    return english_words::hash(word);
}

inline bool all_capitals(std::string_view letters) {
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return is_upper(static_cast<unsigned char>(c)); });
}

inline bool holds_vowel(std::string_view letters) {
    return letters.find_first_of(marks::kVowels) != std::string_view::npos;
}

// Whether a hyphen between these letters is one the passage's words or the word table can
// decide; the structural cases (a capital after it, one letter before it) keep it anyway.
inline bool word_question(const HyphenParts& p) {
    if (p.hyphen_bytes == 0 || p.left.size() < 2 || p.right.empty()) return false;
    // A word in capitals ("PACK-" + "AGE") is decided as the same word in lower case.
    if (all_capitals(p.left) && all_capitals(p.right)) return true;
    if (!is_lower(byte_at(p.right, 0))) return false;
    for (std::size_t i = 1; i < p.left.size(); ++i) {
        if (is_upper(byte_at(p.left, i))) return false;
    }
    return true;
}

// The passage's own words: for each hyphen in question, whether the passage writes the word
// elsewhere joined, or with its hyphen inside a line. Gathered once, then read.
class WordEvidence {
public:
    // A hyphen in question at a line end: both spellings are looked for.
    void want(const HyphenParts& p) {
        wanted_.push_back(joined_hash(p.left, p.right));
        wanted_.push_back(hyphenated_hash(p.left, p.right));
    }

    // Looks for the wanted words in the passage: words of ASCII letters, and two such words with
    // a "-" between them.
    void find_in(std::string_view s) {
        if (wanted_.empty()) return;
        std::sort(wanted_.begin(), wanted_.end());
        const auto is_wanted = [&](std::uint32_t h) {
            return std::binary_search(wanted_.begin(), wanted_.end(), h);
        };
        const std::size_t size = s.size();
        std::size_t pos = 0;
        while (pos < size) {
            if (!is_letter(byte_at(s, pos))) {
                pos += byte_at(s, pos) >= 0x80 ? 2 : 1;
                continue;
            }
            std::size_t end = pos;
            while (end < size && is_letter(byte_at(s, end))) ++end;
            const std::string_view word = s.substr(pos, end - pos);
            const std::uint32_t h = english_words::hash(word);
            if (is_wanted(h)) seen_.push_back(h);
            if (end + 1 < size && byte_at(s, end) == '-' && is_letter(byte_at(s, end + 1))) {
                std::size_t end2 = end + 1;
                while (end2 < size && is_letter(byte_at(s, end2))) ++end2;
                const std::uint32_t h2 = hyphenated_hash(word, s.substr(end + 1, end2 - end - 1));
                if (is_wanted(h2)) seen_.push_back(h2);
            }
            pos = end;
        }
        std::sort(seen_.begin(), seen_.end());
    }

    bool seen(std::uint32_t h) const { return std::binary_search(seen_.begin(), seen_.end(), h); }

private:
    std::vector<std::uint32_t> wanted_;  // hashes of the words in question, joined and not
    std::vector<std::uint32_t> seen_;    // hashes of the words in question that the passage has
};

// Whether the hyphen at the end of a line goes, and the rule that says so: it goes when the
// word is written without it, and not with it, as far as the passage or else the word table
// tells. In doubt it stays: a reader can take out a hyphen that should not be there, but not
// put back a lost one.
struct HyphenVerdict {
    bool goes;
    Rule rule;
};

inline HyphenVerdict hyphen_verdict(const HyphenParts& p, const WordEvidence& words) {
    if (!word_question(p)) return {false, Rule::kHyphenShapeKeeps};
    if (words.seen(hyphenated_hash(p.left, p.right))) {
        return {false, Rule::kHyphenWrittenWithHyphen};
    }
    if (words.seen(joined_hash(p.left, p.right))) return {true, Rule::kHyphenWrittenJoined};
    // Hyphenation leaves a vowel on either side of the break: letters without one are a word of
    // their own, a name or an abbreviation ("dpkg-" + "source", "VVV-" + "RRR").
    if (p.whole && (!holds_vowel(p.left) || !holds_vowel(p.right))) {
        return {false, Rule::kHyphenWithoutVowel};
    }
    std::string left_lower(p.left);
    for (char& c : left_lower) c = static_cast<char>(c | 0x20);  // letters only
    for (std::string_view prefix : marks::kHyphenPrefixes) {
        if (left_lower == prefix) return {false, Rule::kHyphenAfterPrefix};
    }
    std::string joined = left_lower;
    joined.append(p.right);
    if (english_words::contains(joined) || english_words::is_technical_word(joined)) {
        return {true, Rule::kHyphenJoinedIsWord};
    }
    // What follows the hyphen is no word of its own: a word cut where it was hyphenated (also in
    // languages the table does not have: "tech-" + "nische"), unless a whole word of some length
    // stands before it, joined to a name ("linux-" + "libc"). A word's last syllable may be a
    // short word too ("listmas-" + "ter", "Verzweigun-" + "gen") after letters that are none, but
    // not in a URL or a path.
    const bool left_is_word = english_words::contains(p.left);
    if (english_words::contains(p.right) &&
        (p.in_name || p.right.size() > thresholds::kLettersOfAShortWord ||
         p.left.size() < thresholds::kLettersOfAWholeWord || left_is_word)) {
        return {false, Rule::kHyphenBeforeWord};
    }
    if (p.left.size() < thresholds::kLettersOfAWholeWord || !left_is_word) {
        return {true, Rule::kHyphenCutsWord};
    }
    return {false, Rule::kHyphenAfterWholeWord};
}

// "debian/-" + "patches/": a hyphen right after a slash is the mark of a path broken at the
// line end, in any path, not only one that starts with "/".
inline bool hyphen_after_slash(const LineQuestions& q, const Line& line, const Line& next) {
    const std::string_view s = q.source();
    return q.ends_with(line, "-") && line.width() >= 3 && byte_at(s, line.end - 2) == '/' &&
           line_shapes::high_run(s, line.begin, line.end - 2) % 2 == 0 &&
           gbk::is_ascii_alnum(byte_at(s, next.begin));
}

// A URL or path broken at the line end ends the line in a one-byte character other than a
// space and goes on with one; and either the next line starts with "/" or the line ends in a
// mark that a URL or path may break after. Most lines, of Chinese or of English words, are
// ruled out by these two bytes without looking for the last word.
inline bool may_break_url_or_path(const LineQuestions& q, const Line& line, const Line& next) {
    const unsigned char end = q.last_byte(line);
    const unsigned char first = q.first_byte(next);
    if (end == gbk::kSpace || end >= 0x80 || first == gbk::kSpace || first >= 0x80) {
        return false;
    }
    if (first == '/') return true;
    return marks::kUrlBreakMarks.find(static_cast<char>(end)) != std::string_view::npos;
}

// "Let’" + "s", "isn’" + "t", "we'" + "ll": an English contraction cut at its apostrophe.
inline bool cut_contraction(const LineQuestions& q, const Line& line, const Line& next) {
    const std::string_view t = q.text(line);
    std::size_t apostrophe = 0;
    if (q.ends_with(line, "'")) {
        apostrophe = 1;
    } else if (q.ends_with(line, marks::kClosingSingleQuote)) {
        apostrophe = 2;
    } else {
        return false;
    }
    if (t.size() <= apostrophe || !is_letter(byte_at(t, t.size() - apostrophe - 1))) {
        return false;
    }
    const std::string_view n = q.text(next);
    std::size_t letters = 0;
    while (letters < n.size() && is_letter(byte_at(n, letters))) ++letters;
    const std::string_view ending = n.substr(0, letters);
    return std::find(std::begin(marks::kContractionEndings), std::end(marks::kContractionEndings),
                     ending) != std::end(marks::kContractionEndings);
}

// "2020-" + "2021", "<Version>-" + "<Revision>": a hyphen right after an ASCII character
// (other than a space) stays, with nothing after it.
inline bool hyphen_after_ascii_character(const LineQuestions& q, const Line& line) {
    const std::string_view t = q.text(line);
    if (t.size() < 2) return false;
    const std::string_view before = t.substr(0, t.size() - 1);
    const std::size_t start = line_shapes::last_character_start(before);
    const unsigned char b = byte_at(before, start);
    return before.size() - start == 1 && b > gbk::kSpace && b < 0x7F && b != '-';
}

// Starts with a name of letters, digits and - _ that has a hyphen in it or an "=" after it.
inline bool names_option(std::string_view t) {
    std::size_t i = 0;
    bool hyphen = false;
    while (i < t.size() && (gbk::is_ascii_alnum(byte_at(t, i)) || t[i] == '-' || t[i] == '_')) {
        hyphen = hyphen || t[i] == '-';
        ++i;
    }
    return hyphen || (i > 0 && i < t.size() && t[i] == '=');
}

// "debmake -" + "t -i", "(-" + "I/usr/include)", "“-" + "doc": a hyphen that starts a word,
// before one letter or after an opening quote or bracket, is an option's, not a dash. So are
// two before a name with a hyphen or an "=" ("dh_strip --" + "dbgsym-migration=package");
// before a plain word they may be a dash typed as two ("this --" + "that").
inline bool starts_option(const LineQuestions& q, const Line& line, const Line& next) {
    const std::string_view n = q.text(next);
    if (!is_letter(byte_at(n, 0))) return false;
    const bool one_letter = n.size() == 1 || !is_letter(byte_at(n, 1));
    const std::string_view t = q.text(line);
    if (t.size() < 2) return false;
    std::string_view before = t.substr(0, t.size() - 1);
    std::string_view c = before.substr(line_shapes::last_character_start(before));
    const bool long_option = c == "-";
    if (long_option) {
        before.remove_suffix(1);
        if (before.empty()) return false;  // "--" alone, as a mail's signature starts
        c = before.substr(line_shapes::last_character_start(before));
    }
    if (c == " ") return one_letter || (long_option && names_option(n));
    return c == "(" || c == "[" || c == "\"" || c == "'" || c == "=" ||
           c == marks::kOpeningDoubleQuote || c == marks::kOpeningBracket ||
           c == marks::kOpeningSingleQuote;
}

}  // namespace zurvane::smart_join
