// The smart line joiner's rules: names, what each says, and an example of each (the end of
// one line | the start of the next).
#include "text/smart_join/rules.h"

#include <array>
#include <cstddef>

namespace zurvane::smart_join {
namespace {

using enum Family;

// One row per rule after kNone, in the enumeration's order, so a rule's row is found by its value
// alone: Rule::kGapBefore is 1 and sits at kRules[0], and Rule::kBetweenWords is the last row. A
// row's family need not match the comment it sits under. kStartsInsideSentence is listed among the
// paragraph rules but belongs to kRunsOn, and kHyphenAfterSlash and kUrlOrPathGoesOn are word
// rules that come before the paragraph rules.
constexpr RuleInfo kRules[] = {
    // Characters.
    {Rule::kGapBefore, kCharacters, "characters.gap_before",
     "An empty line, or an indent, before the next line: a new paragraph.",
     "...the end. | (empty line) | Next..."},
    {Rule::kLoneLeadByte, kCharacters, "characters.lone_lead_byte",
     "A line that ends in half a character keeps its line end: joined, the half would take the "
     "next line's first byte.",
     "...<lead byte> | next"},
    {Rule::kCutSequenceAcrossPage, kCharacters, "characters.cut_sequence_across_page",
     "Halves of a four-byte character that meet across a dropped page number keep the line "
     "end: they were never one character.",
     "...<half> | 12 | <half>..."},
    {Rule::kCutSequence, kCharacters, "characters.cut_sequence",
     "A four-byte character cut in two by the line end: its halves joined with nothing.",
     "...<first half> | <second half>..."},
    {Rule::kSoftHyphen, kCharacters, "characters.soft_hyphen",
     "A soft hyphen (U+00AD) at the line end goes, with nothing in its place.",
     "infor\u00AD | mation"},

    // Page furniture.
    {Rule::kPageNumberAlone, kPageFurniture, "page.page_number_alone",
     "A page number alone on its line, where the next line's first word would have fitted "
     "after it: dropped.",
     "...the disk | 24 | image is..."},
    {Rule::kPageNumberBeforeHeads, kPageFurniture, "page.page_number_before_heads",
     "A page number alone on its line before running heads in capitals: dropped.",
     "...the | 112 | CHAPTER 7. TIPS | files..."},
    {Rule::kRunningHeadNarrow, kPageFurniture, "page.running_head_narrow",
     "A line that reads as a title with its page number, clearly narrower than the text and "
     "not for want of room: dropped.",
     "...in the | Debian Reference 37 | archive..."},
    {Rule::kRunningHeadAcrossColumns, kPageFurniture, "page.running_head_across_columns",
     "A title of six words or more with its page number, as wide as the text, where a page "
     "in two columns turns: dropped.",
     "...the | 12 The Debian GNU/Linux Frequently Asked Questions | packages..."},
    {Rule::kRunningHeadComesBack, kPageFurniture, "page.running_head_comes_back",
     "A line with a page number whose words come back on another line numbered a page or "
     "two away: dropped.",
     "...the | 12 Notes on the build | ... | 14 Notes on the build"},
    {Rule::kRunningHeadBeforePageNumber, kPageFurniture, "page.running_head_before_page_number",
     "A short line that ends no sentence before a dropped page number, where the text runs on "
     "across both: dropped.",
     "...of the | Debian FAQ | 37 | package..."},
    {Rule::kRunningHeadAfterPageNumber, kPageFurniture, "page.running_head_after_page_number",
     "Running heads in capitals after a dropped page number, starting with the chapter's, and "
     "the section title after them: dropped.",
     "...the | 112 | CHAPTER 7. TIPS | 7.21. Debugging | files..."},

    // Word rules asked first.
    {Rule::kHyphenAfterSlash, kWord, "word.hyphen_after_slash",
     "A hyphen right after a slash marks a path broken at the line end: it goes, with "
     "nothing in its place.",
     "debian/- | patches/"},
    {Rule::kUrlOrPathGoesOn, kWord, "word.url_or_path_goes_on",
     "A URL or path cut at the line end goes on in the next line: joined with nothing.",
     "https://www.debian.org/ | doc/manuals/"},

    // Paragraph rules.
    {Rule::kBulletNext, kParagraph, "paragraph.bullet_next",
     "The next line starts with a bullet: a new item.", "...done. | • Next item"},
    {Rule::kStartsInsideSentence, kRunsOn, "runs_on.starts_inside_sentence",
     "The next line starts with Chinese punctuation that stands inside a sentence: it goes on.",
     "...软件包 (deb) | ，然后..."},
    {Rule::kChangesAlphabet, kParagraph, "paragraph.changes_alphabet",
     "A sentence in one alphabet before a line in another: a translation beside its original.",
     "...лицензии. | This option affects..."},
    {Rule::kPathTerm, kParagraph, "paragraph.path_term",
     "A path with a colon on a line of its own, after a sentence or at a paragraph's start: "
     "the term that its description follows.",
     "...as follows. | debian/control:"},
    {Rule::kItemOrHeadingNext, kParagraph, "paragraph.item_or_heading_next",
     "A list item or heading after a sentence, a short line or another item, or a short "
     "heading at the top of a page.",
     "...the end. | 3. Install it"},
    {Rule::kHeadingLine, kParagraph, "paragraph.heading_line",
     "A numbered heading ends its line, unless a lower-case word goes on after a full one.",
     "3.2. mc | mc is a file manager"},
    {Rule::kOptionsLine, kParagraph, "paragraph.options_line",
     "A line that starts with a command's option ends its item.",
     "-x, --extract | Extract the files"},
    {Rule::kSentenceEndsPage, kParagraph, "paragraph.sentence_ends_page",
     "A sentence's end before a dropped page furniture line, and a next page that starts as "
     "paragraphs start.",
     "...the end. | 37 | Next page..."},
    {Rule::kFileNameAfterStop, kParagraph, "paragraph.file_name_after_stop",
     "A file name, or a name and an option, after a full stop (or a lone one after a colon): "
     "what it names starts.",
     "...as follows. | src/hello.c (v=1.5):"},
    {Rule::kCaptionAfterStop, kParagraph, "paragraph.caption_after_stop",
     "A short caption in lower case ending in a colon after a full stop.",
     "...the po/ directory. | files in po (i18n):"},
    {Rule::kTermBeforeSentence, kParagraph, "paragraph.term_before_sentence",
     "A file name with at most one word after it, or a name and an option, before a sentence: "
     "the term the sentence describes.",
     "gbp.conf | If this file exists..."},
    {Rule::kFewLinesSentenceEnd, kParagraph, "paragraph.few_lines_sentence_end",
     "In a passage of two or three lines, a sentence's end before a sentence that does not go "
     "on from it.",
     "It works. | Run it."},
    {Rule::kSentenceBeforeMargin, kParagraph, "paragraph.sentence_before_margin",
     "A sentence's end on a line that the next line's first word would have fitted on.",
     "...was built. | The next..."},
    {Rule::kEndsBeforeSentenceOpener, kParagraph, "paragraph.ends_before_sentence_opener",
     "A line that ends in no mark before a word that starts English sentences: a heading or an "
     "item is done.",
     "...(detached signature) | Let's pick..."},
    {Rule::kItemBeforeCaption, kParagraph, "paragraph.item_before_caption",
     "A list item that ends in no mark before a line that starts with a capital and ends in a "
     "colon.",
     "• ...the test directory | Notable examples are:"},
    {Rule::kItemEndsInRemark, kParagraph, "paragraph.item_ends_in_remark",
     "A list item that ends in a remark in brackets, before a sentence that starts with a "
     "capital.",
     "• hello.tar.gz.sig (detached signature) | Wir nehmen die neueste Version."},
    {Rule::kFullLine, kRunsOn, "runs_on.full_line",
     "The line is as wide as the passage's full lines: it ended for want of room.",
     "...the package is | built from..."},
    {Rule::kShortLineGoesOn, kRunsOn, "runs_on.short_line_goes_on",
     "A short line that ends in no full stop before a lower-case word: the sentence goes on.",
     "...see | the manual..."},
    {Rule::kShortSentenceEnd, kParagraph, "paragraph.short_sentence_end",
     "A sentence's end on a short line: the paragraph's last line.", "...the end. | Next..."},
    {Rule::kSplitLine, kRunsOn, "runs_on.split_line",
     "A short sentence's end and the short line after it are one line the copy cut in two: "
     "it goes on.",
     "It is. | But it goes | on here..."},
    {Rule::kShortItem, kParagraph, "paragraph.short_item",
     "A heading or list item that fits its line and ends in no clause mark.",
     "...the end. | • First item | Debian..."},
    {Rule::kItemEndsInClause, kRunsOn, "runs_on.item_ends_in_clause",
     "A heading or list item that stops at a clause mark or an opening bracket: it goes on.",
     "• 如果软件包 B 的文件被删除， | 那么 A 替代"},
    {Rule::kShortLineEndsClause, kRunsOn, "runs_on.short_line_ends_clause",
     "A short line that ends in a clause mark: the sentence goes on.",
     "...such as | a, b, | C and D."},
    {Rule::kShortFileName, kParagraph, "paragraph.short_file_name",
     "A file name with words after it on a short line of its own, before a sentence: the "
     "term it describes.",
     "gbp.conf for git | Debian reads this file"},
    {Rule::kShortHeading, kParagraph, "paragraph.short_heading",
     "A short line that starts a paragraph and ends no sentence, before a line that starts as "
     "paragraphs start: a heading.",
     "Installing | Debian packages are..."},
    {Rule::kShortLineRunsOn, kRunsOn, "runs_on.short_line_runs_on",
     "A short line that no rule ends: the sentence goes on.",
     "...kept in the | /etc/modprobe.d/ directory"},

    // Hyphens after letters.
    {Rule::kHyphenShapeKeeps, kWord, "word.hyphen_shape_keeps",
     "A hyphen not between lower-case letters of one word (a capital after it, one letter or "
     "none before it): kept.",
     "X- | Window"},
    {Rule::kHyphenWrittenWithHyphen, kWord, "word.hyphen_written_with_hyphen",
     "The passage writes the word with its hyphen inside a line: kept.",
     "build- | depends ... build-depends"},
    {Rule::kHyphenWrittenJoined, kWord, "word.hyphen_written_joined",
     "The passage writes the word joined elsewhere: the hyphen goes.",
     "main- | tainer ... maintainer"},
    {Rule::kHyphenWithoutVowel, kWord, "word.hyphen_without_vowel",
     "No vowel on one side: a word of its own, a name or an abbreviation, not a cut word: kept.",
     "dpkg- | source"},
    {Rule::kHyphenAfterPrefix, kWord, "word.hyphen_after_prefix",
     "A prefix English writes with a hyphen (non, self, well...): kept.", "self- | contained"},
    {Rule::kHyphenJoinedIsWord, kWord, "word.hyphen_joined_is_word",
     "The joined word is in the word table: the hyphen goes.", "infor- | mation"},
    {Rule::kHyphenBeforeWord, kWord, "word.hyphen_before_word",
     "What follows is a word of its own, after a whole word or in a name: kept.",
     "the upstream- | version"},
    {Rule::kHyphenAfterWholeWord, kWord, "word.hyphen_after_whole_word",
     "A whole word of five letters or more before it, joined to something that is no word: "
     "kept.",
     "linux- | libc"},
    {Rule::kHyphenCutsWord, kWord, "word.hyphen_cuts_word",
     "What follows is no word of its own: a word cut where it was hyphenated, and the hyphen "
     "goes.",
     "tech- | nische"},

    // Other word rules.
    {Rule::kHyphenAfterAsciiCharacter, kWord, "word.hyphen_after_ascii_character",
     "A hyphen right after a digit or mark stays, with nothing after it.", "2020- | 2021"},
    {Rule::kHyphenStartsOption, kWord, "word.hyphen_starts_option",
     "A hyphen that starts an option (after a space before one letter, or after a bracket or "
     "quote): kept, nothing after it.",
     "debmake - | t -i"},
    {Rule::kEnDashBeforeDigit, kWord, "word.en_dash_before_digit",
     "An en dash that ends a line before a digit joins a range of numbers: nothing after it.",
     "pages 10– | 20"},
    {Rule::kBeforeClosingMark, kWord, "word.before_closing_mark",
     "Nothing before a comma, semicolon, colon or closing bracket that starts the next line.",
     "...as | , needed"},
    {Rule::kCutContraction, kWord, "word.cut_contraction",
     "An English contraction cut at its apostrophe: joined with nothing.", "Let’ | s create"},
    {Rule::kBeforeClosingQuote, kWord, "word.before_closing_quote",
     "Nothing before a closing quote that closes what comes before it.", "“python3 | ”"},

    // Joints.
    {Rule::kBesidePunctuation, kJoint, "joint.beside_punctuation",
     "Beside Chinese punctuation or a full-width form: nothing.", "软件包， | Debian"},
    {Rule::kBetweenWideCharacters, kJoint, "joint.between_wide_characters",
     "Between two Chinese characters, or one and a mark of either width: nothing.", "软件 | 包"},
    {Rule::kWideAndLatinByHabit, kJoint, "joint.wide_and_latin_by_habit",
     "Between a Chinese character and a Latin one: a space or nothing, as the passage writes "
     "them inside its lines.",
     "安装 | Debian"},
    {Rule::kBetweenWords, kJoint, "joint.between_words",
     "Anywhere else, as between two English words: one space.", "the | package"},
};

// Checked at compile time, so a row that is inserted, dropped or moved stops the build before
// info() can hand back the wrong rule's text.
constexpr bool listed_in_order() {
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        // Each row must hold the rule whose value is its index plus one, because kNone (0) has no
        // row. For example, kRules[1].rule must be kLoneLeadByte, which is 2.
        if (static_cast<std::size_t>(kRules[i].rule) != i + 1) return false;
    }
    return true;
}
// The order check alone would still pass a table that ends early, with the last enumerators left
// out. The size check below closes that gap.
static_assert(listed_in_order(), "one row per rule, in the order of the enumeration");
// kBetweenWords is the last enumerator, so its value is the count of rules after kNone. With the
// order check above, this means every enumerator from kGapBefore through kBetweenWords has exactly
// one row, at its own place.
static_assert(std::size(kRules) == static_cast<std::size_t>(Rule::kBetweenWords),
              "every rule has its row");

// Returned by info() for kNone and for any value past the table. Its empty example and its family
// kJoint let callers print it like any other row.
constexpr RuleInfo kNoRule{Rule::kNone, kJoint, "none", "No rule was asked.", ""};

}  // namespace

// A view over the static table, valid for the whole run. kNone has no row, so a caller that lists
// every rule never shows "none".
std::span<const RuleInfo> all_rules() {
    return kRules;
}

// A rule's row is found by plain indexing, with no search, because the asserts above pin each rule
// to index value minus one.
const RuleInfo& info(Rule rule) {
    // The check below works on the raw value, so a Rule made from an unchecked byte still gets a
    // row.
    const auto i = static_cast<std::size_t>(rule);
    // Value 0 (kNone) and values past the last row both fall to kNoRule. For example, with N rows,
    // value N gives kRules[N - 1] (kBetweenWords), while N + 1 gives kNoRule and never reads past
    // the array.
    return i == 0 || i > std::size(kRules) ? kNoRule : kRules[i - 1];
}

// Gives the family's name as a reader would say it, which is not always the prefix used in
// RuleInfo::name. kPageFurniture reads "page furniture" where its rule names start "page.", and
// kParagraph reads "paragraph break" where they start "paragraph.".
std::string_view family_name(Family family) {
    // Six names, one for each Family enumerator, in the order they are declared.
    static constexpr std::array<std::string_view, 6> kNames = {
        "characters", "page furniture", "paragraph break", "runs on", "word", "joint"};
    // The enumerator's value is the index: kCharacters (0) gives "characters" and kJoint (5) gives
    // "joint".
    return kNames[static_cast<std::size_t>(family)];
}

}  // namespace zurvane::smart_join
