// Every decision the smart line joiner makes at a line end, as one list of named rules. Each
// decision it makes carries the rule that made it (see trace.h), and --explain prints the rule's
// name and what it says. The order below is the order in which the joiner asks them, family by
// family: the first rule that holds decides.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zurvane::smart_join {

enum class Family : std::uint8_t {
    kCharacters,     // characters cut or marked at the line end, before anything else
    kPageFurniture,  // a line dropped as a page number or running head
    kParagraph,      // a paragraph break
    kRunsOn,         // no paragraph break: the paragraph goes on
    kWord,           // a word cut at the line end: hyphens, contractions, options, URLs
    kJoint,          // what joins two lines of running text: a space or nothing
};

enum class Rule : std::uint8_t {
    kNone,  // no rule was asked (a joint written by the fast path asks no paragraph rule)

    // Characters.
    kGapBefore,
    kLoneLeadByte,
    kCutSequenceAcrossPage,
    kCutSequence,
    kSoftHyphen,

    // Page furniture: the lines dropped.
    kPageNumberAlone,
    kPageNumberBeforeHeads,
    kRunningHeadNarrow,
    kRunningHeadAcrossColumns,
    kRunningHeadComesBack,
    kRunningHeadBeforePageNumber,
    kRunningHeadAfterPageNumber,

    // Word rules asked before the paragraph rules.
    kHyphenAfterSlash,
    kUrlOrPathGoesOn,

    // Paragraph rules, in the order asked; the runs-on rules among them end the asking.
    kBulletNext,
    kStartsInsideSentence,
    kChangesAlphabet,
    kPathTerm,
    kItemOrHeadingNext,
    kHeadingLine,
    kOptionsLine,
    kSentenceEndsPage,
    kFileNameAfterStop,
    kCaptionAfterStop,
    kTermBeforeSentence,
    kFewLinesSentenceEnd,
    kSentenceBeforeMargin,
    kEndsBeforeSentenceOpener,
    kItemBeforeCaption,
    kItemEndsInRemark,
    kFullLine,
    kShortLineGoesOn,
    kShortSentenceEnd,
    kSplitLine,
    kShortItem,
    kItemEndsInClause,
    kShortLineEndsClause,
    kShortFileName,
    kShortHeading,
    kShortLineRunsOn,

    // Hyphens after letters, decided by words.
    kHyphenShapeKeeps,
    kHyphenWrittenWithHyphen,
    kHyphenWrittenJoined,
    kHyphenWithoutVowel,
    kHyphenAfterPrefix,
    kHyphenJoinedIsWord,
    kHyphenBeforeWord,
    kHyphenAfterWholeWord,
    kHyphenCutsWord,

    // Other word rules.
    kHyphenAfterAsciiCharacter,
    kHyphenStartsOption,
    kEnDashBeforeDigit,
    kBeforeClosingMark,
    kCutContraction,
    kBeforeClosingQuote,

    // Joints by the characters that meet.
    kBesidePunctuation,
    kBetweenWideCharacters,
    kWideAndLatinByHabit,
    kBetweenWords,
};

struct RuleInfo {
    Rule rule;
    Family family;
    std::string_view name;     // "paragraph.bullet_next": family, then rule
    std::string_view says;     // one line, what the rule decides and on what evidence
    std::string_view example;  // the end of one line | the start of the next
};

// Every rule but kNone, in the order of the enumeration.
std::span<const RuleInfo> all_rules();
const RuleInfo& info(Rule rule);
std::string_view family_name(Family family);

}  // namespace zurvane::smart_join
