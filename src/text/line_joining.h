// The line joiner: turns hard-wrapped lines (CR LF between them) into one run of text.
#pragma once

#include "text/text.h"

namespace zurvane {

// Each line trimmed at both ends, spaces stripped when remove_spaces, empty lines dropped,
// nothing put between the lines.
Text join_lines(std::string_view source, bool remove_spaces);

// The line joiner for text copied out of laid-out documents (PDFs), mixed Chinese and English.
// Lines are trimmed as join_lines trims them. Each line end becomes a paragraph break or a joint,
// decided from the two lines and from the whole passage:
//   - A paragraph break is an empty line (CR LF CR LF). Empty lines and an indent (two or more
//     0x20, or an A1 A1) make one; so does a line that ends a sentence and is clearly shorter
//     than the passage's full lines (their width read from the passage itself, a two-byte
//     character two columns), a short heading, and the line end before a bullet, or before a
//     numbered item or heading that follows a sentence, a short line or another item. Its own
//     result joined again is the same text.
//   - A page number, or a running head with one, between lines of running text goes.
//   - A URL or path cut at a line end is joined with nothing.
//   - A hyphen at a line end after letters goes where the joined word is a word and the parts
//     are not written with it (the passage's own words first, then an English word table);
//     otherwise it stays. A soft hyphen U+00AD there always goes; U+2010 counts as "-". A "-"
//     after any other ASCII character stays, with nothing after it.
//   - Otherwise: nothing beside Chinese punctuation or a full-width form, between two wide
//     characters, or between a wide character and punctuation of ambiguous width; between a
//     wide character and a Latin one, as the passage has them inside its lines; one space 0x20
//     anywhere else.
// With remove_spaces, a run of spaces inside a line goes where nothing would go between its
// neighbours and becomes one 0x20 elsewhere; without, it stays as it is. Ligatures U+FB00-FB06
// become their letters and Kangxi radicals U+2F00-2FD5 the ordinary ideographs. A GB18030
// four-byte sequence is one character, and one cut by a line end is joined again;
// join_classes.h says how characters are classed. A lead byte right before CR LF is a
// character of its own and keeps its line end; an incomplete last character is dropped.
Text join_lines_smart(std::string_view source, bool remove_spaces);

}  // namespace zurvane
