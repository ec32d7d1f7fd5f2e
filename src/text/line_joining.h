// The line joiner: turns hard-wrapped lines (CR LF between them) into one run of text.
#pragma once

#include "text/text.h"

namespace zurvane {

// Each line trimmed at both ends, spaces stripped when remove_spaces, empty lines dropped,
// nothing put between the lines. Lines end at CR LF; a lead byte right before one is a character
// of its own (no character has a CR as its second byte), kept as it is.
Text join_lines(std::string_view source, bool remove_spaces);

// The line joiner for mixed Chinese and English text. Lines are trimmed as join_lines trims
// them. Empty lines, and a line that starts with an indent (two or more 0x20, or an A1 A1),
// start a new paragraph: one CR LF. Inside a paragraph, where two lines meet:
//   1. a "-" after an ASCII lower-case letter before an ASCII lower-case letter goes; a "-"
//      after an ASCII letter or digit stays; nothing is put in;
//   2. nothing beside Chinese punctuation or a full-width form;
//   3. nothing between two wide characters (Chinese characters, kana);
//   4. nothing between a wide character and punctuation of ambiguous width (“ ” ‘ ’ — … ·);
//   5. one space 0x20 otherwise.
// With remove_spaces, a run of spaces inside a line goes where 2 to 4 put nothing between its
// neighbours and becomes one 0x20 elsewhere; without, it stays as it is. A GB18030 four-byte
// sequence is one character; join_classes.h says how characters are classed. An incomplete
// last character is dropped, and spaces before it end the last line.
Text join_lines_smart(std::string_view source, bool remove_spaces);

}  // namespace zurvane
