// Every number the smart line joiner decides by, in one place, each named with its unit. Widths
// are in bytes of GBK, which is columns as a page sets them for Latin and Chinese alike (a
// Chinese character is two bytes and two columns) unless the name says otherwise.
#pragma once

#include <cstddef>

namespace zurvane::smart_join::thresholds {

// A share of a width, numerator over denominator, applied as the integer arithmetic below.
struct Share {
    std::size_t numerator;
    std::size_t denominator;
};

// Whether a <= share of b, without rounding: a * denominator <= b * numerator.
constexpr bool at_most(std::size_t a, Share share, std::size_t b) {
    return a * share.denominator <= b * share.numerator;
}
// Whether a < share of b: a * denominator < b * numerator.
constexpr bool less_than(std::size_t a, Share share, std::size_t b) {
    return a * share.denominator < b * share.numerator;
}
// share of a, rounded down and up.
constexpr std::size_t of(Share share, std::size_t a) {
    return a * share.numerator / share.denominator;
}
constexpr std::size_t of_rounded_up(Share share, std::size_t a) {
    return (a * share.numerator + share.denominator - 1) / share.denominator;
}

// --- Reading the passage -------------------------------------------------------------------

// The habit between Chinese and Latin is read from this many bytes of the passage at most.
inline constexpr std::size_t kHabitSampleBytes = std::size_t{1} << 20;
// An indent of this many columns or more (spaces, or one ideographic space) starts a paragraph.
inline constexpr std::size_t kIndentColumns = 2;
// A line of closing brackets this wide at most, after a sentence's end, still ends it.
inline constexpr std::size_t kWidestClosingBrackets = 6;

// --- The passage's full line width ---------------------------------------------------------

// Continuation lines wider than this are counted as this wide: nothing wraps so wide.
inline constexpr std::size_t kWidestCounted = 1024;
// Lines narrower than this are not told apart by their widths: nothing laid out in pages wraps
// so narrow, and a few words typed on lines of their own say nothing of paragraphs.
inline constexpr std::size_t kNarrowestFullLine = 16;
// Fewer continuation lines than this tell little of the full width: then the text's width is
// taken as this share of its widest line too.
inline constexpr std::size_t kLinesThatTellTheWidth = 6;
inline constexpr Share kFewLinesTextWidth{8, 10};
// A passage of this many lines or fewer is too short to tell a full line's width.
inline constexpr std::size_t kMostLinesTooFewToTell = 3;
// Where the continuation lines are too few to rank (fewer than two): a line is short when it
// is shorter than the widest by this share of it, and by these columns at least.
inline constexpr Share kShortShareOfWidest{1, 10};
inline constexpr std::size_t kShortByAtLeastColumns = 3;
// Continuation lines at least this share of the median width are full lines; with this many of
// them or more, a line is short when it is narrower than this share of them, the narrowest
// ranked, and narrower than the median by these columns at least.
inline constexpr Share kNarrowestFullShare{7, 10};
inline constexpr std::size_t kFullLinesToRank = 8;
inline constexpr Share kShortRankShare{1, 10};
inline constexpr std::size_t kJustifiedSlackColumns = 2;
// A line that ends a sentence may end its paragraph closer to the margin: short when it stops
// this share of the full width before it, and these columns at least.
inline constexpr Share kSentenceNearMarginShare{3, 100};
inline constexpr std::size_t kSentenceNearMarginColumns = 2;
// The first word of a line that starts with an ideograph, where a line may break anywhere:
// three ideographs, as lines of Chinese that wrap hold a character or two more or fewer.
inline constexpr std::size_t kIdeographWordColumns = 6;

// --- Page furniture ------------------------------------------------------------------------

// Lines looked at together: one that may be page furniture, three running heads after it and
// the line of text after those, and the line before it.
inline constexpr std::size_t kWindowLines = 6;
inline constexpr std::size_t kMostRunningHeadsAfterNumber = 3;
// A running head is clearly narrower than the passage's lines: this share of them at most.
inline constexpr Share kNarrowHeadShare{7, 10};
// A running head as wide as the lines spans the columns of a page set in two: it has the words
// of a book's whole title, this many at least.
inline constexpr std::size_t kWordsOfAWideHead = 6;
// A running head that ends in its page number, amid running text, is this wide at most.
inline constexpr std::size_t kWidestHeadWithNumber = 60;
// A running head on a line of its own before a page number is this wide at most.
inline constexpr std::size_t kWidestHeadBeforeNumber = 80;
// The text runs on across page furniture from a line this share of the full width at least.
inline constexpr Share kRunsOnFromShare{8, 10};
// Around page furniture that is no book's running head, the lines are not all short: the wider
// of the two is more than this share of the full width.
inline constexpr Share kShortAroundShare{1, 2};
// A title between paragraphs has this many words at least; with its page number, one more.
inline constexpr std::size_t kWordsOfATitle = 2;
// Lines that may be running heads only if they come back are kept this many at most (a text of
// nothing else would keep one a line); past them, such lines stay.
inline constexpr std::size_t kMostHeadsInQuestion = std::size_t{1} << 16;

// --- Paragraphs ----------------------------------------------------------------------------

// A line that may be a term (a file name, a name with an option) is this wide at most.
inline constexpr std::size_t kWidestTerm = 48;
// A line is read as Chinese where a Chinese character is among its first this many bytes.
inline constexpr std::size_t kChineseStartBytes = 40;
// A line's alphabet is the one of this many letters at least, and of twice as many as the other.
inline constexpr std::size_t kLettersOfAnAlphabet = 8;
inline constexpr std::size_t kAlphabetMajority = 2;

// --- Words ---------------------------------------------------------------------------------

// A word of this many letters or more, standing before a hyphen, is a whole word of its own.
inline constexpr std::size_t kLettersOfAWholeWord = 5;
// A word after a hyphen of more than this many letters is a word of its own.
inline constexpr std::size_t kLettersOfAShortWord = 3;

// --- Memory --------------------------------------------------------------------------------

// The text a kilobyte ahead of the line being read is asked into the cache.
inline constexpr std::size_t kPrefetchBytes = 1024;
// Lines are kept for the decisions in records that take no more bytes than the text, and at
// least this many; room for one a this many bytes of text is reserved first.
inline constexpr std::size_t kLinesKeptAtLeast = 4096;
inline constexpr std::size_t kBytesPerLineReserved = 40;

}  // namespace zurvane::smart_join::thresholds
