// A literal, deliberately slow version of the smart line joiner, written rule by rule from its
// description, for the tests and the fuzz target to compare the library against. It shares only
// the character classes with the library (join_classes.h, which has tests of its own).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/reference_text.h"
#include "text/join_classes.h"

namespace zurvane::reference {

inline bool byte_between(char c, int low, int high) {
    const auto b = static_cast<unsigned char>(c);
    return b >= low && b <= high;
}

// The characters of a text as the smart line joiner reads them: as Text reads them, except
// that the bytes 81-FE, 30-39, 81-FE, 30-39 are one character. An incomplete last character is
// left out.
inline std::vector<std::string> smart_characters(std::string_view text) {
    std::vector<std::string> characters;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = is_lead(text[pos]) ? 2 : 1;
        if (text.size() - pos >= 4 && byte_between(text[pos], 0x81, 0xFE) &&
            byte_between(text[pos + 1], 0x30, 0x39) && byte_between(text[pos + 2], 0x81, 0xFE) &&
            byte_between(text[pos + 3], 0x30, 0x39)) {
            length = 4;
        }
        if (pos + length > text.size()) break;
        characters.emplace_back(text.substr(pos, length));
        pos += length;
    }
    return characters;
}

inline bool is_space_character(const std::string& c) {
    return c == " " || c == "\xA1\xA1";
}

inline bool is_ascii_lower(const std::string& c) {
    return c.size() == 1 && byte_between(c[0], 'a', 'z');
}

inline bool is_ascii_letter_or_digit(const std::string& c) {
    return c.size() == 1 && (byte_between(c[0], 'a', 'z') || byte_between(c[0], 'A', 'Z') ||
                             byte_between(c[0], '0', '9'));
}

// Rules 2 to 4 of a joint, which also decide the runs of spaces inside a line: whether nothing
// goes between p and n.
inline bool rules_put_nothing(const std::string& p, const std::string& n) {
    const JoinClass pc = join_class(p);
    const JoinClass nc = join_class(n);
    const auto wide = [](JoinClass c) {
        return c == JoinClass::kWide || c == JoinClass::kPunctuation;
    };
    // 2. p or n is Chinese punctuation or a full-width form.
    if (pc == JoinClass::kPunctuation || nc == JoinClass::kPunctuation) return true;
    // 3. p and n are both wide.
    if (wide(pc) && wide(nc)) return true;
    // 4. one is punctuation of ambiguous width, the other wide.
    if (pc == JoinClass::kAmbiguous && wide(nc)) return true;
    if (wide(pc) && nc == JoinClass::kAmbiguous) return true;
    return false;
}

struct SmartLine {
    std::vector<std::string> characters;  // trimmed, never empty
    bool indented;
};

// A trimmed line's text: each run of spaces, which has a character on both sides, goes where
// rules 2 to 4 put nothing between those two and becomes one space elsewhere.
inline std::string smart_line_text(const SmartLine& line, bool remove_spaces) {
    const std::vector<std::string>& characters = line.characters;
    std::string text;
    std::size_t i = 0;
    while (i < characters.size()) {
        if (!remove_spaces || !is_space_character(characters[i])) {
            text += characters[i];
            ++i;
            continue;
        }
        std::size_t after = i;
        while (is_space_character(characters[after])) ++after;
        if (!rules_put_nothing(characters[i - 1], characters[after])) text += " ";
        i = after;
    }
    return text;
}

// Rules 1 to 5 where the line `previous` (already at the end of result) meets `next`.
inline void join_two_lines(std::string& result, const SmartLine& previous, const SmartLine& next) {
    const std::vector<std::string>& before = previous.characters;
    const std::string& p = before.back();
    const std::string before_p = before.size() >= 2 ? before[before.size() - 2] : "";
    const std::string& n = next.characters.front();
    // 1. Hyphenation.
    if (p == "-" && is_ascii_lower(before_p) && is_ascii_lower(n)) {
        result.pop_back();  // the "-" goes
        return;
    }
    if (p == "-" && is_ascii_letter_or_digit(before_p)) return;
    // 2 to 4: nothing; 5: one space.
    if (!rules_put_nothing(p, n)) result += " ";
}

inline std::string join_lines_smart(std::string_view source, bool remove_spaces) {
    // An incomplete last character goes before anything else.
    std::string text;
    for (const std::string& character : smart_characters(source)) text += character;

    // The lines, trimmed as join_lines trims them; nothing for an empty line.
    std::vector<std::optional<SmartLine>> lines;
    for (const std::string& piece : split_at(text, "\r\n")) {
        const std::string trimmed = trim_back(trim_front(piece));
        if (trimmed.empty()) {
            lines.emplace_back(std::nullopt);
            continue;
        }
        // An indent: two or more 0x20, or at least one A1 A1, before the first other character.
        int ascii_spaces = 0;
        int ideographic_spaces = 0;
        for (const std::string& character : smart_characters(piece)) {
            if (!is_space_character(character)) break;
            ++(character == " " ? ascii_spaces : ideographic_spaces);
        }
        const bool indented = ascii_spaces >= 2 || ideographic_spaces >= 1;
        lines.emplace_back(SmartLine{smart_characters(trimmed), indented});
    }

    std::string result;
    const SmartLine* previous = nullptr;
    bool empty_line_between = false;
    for (const std::optional<SmartLine>& line : lines) {
        if (!line) {
            empty_line_between = true;
            continue;
        }
        if (previous != nullptr) {
            if (empty_line_between || line->indented) {
                result += "\r\n";
            } else {
                join_two_lines(result, *previous, *line);
            }
        }
        result += smart_line_text(*line, remove_spaces);
        previous = &*line;
        empty_line_between = false;
    }
    return result;
}

}  // namespace zurvane::reference
