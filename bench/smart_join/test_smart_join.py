"""Tests of the corpus labeller and the scorer on a small document written for them.

Run: python3 -m unittest test_smart_join (from bench/smart_join). With SMART_JOIN_BATCH set
to the batch joiner, its NUL-separated protocol is tested too.
"""
import contextlib
import io
import os
import subprocess
import unittest

import copier_pdfium
import html_blocks
import joints
import score

DOCUMENT = """<html><head><title>Skipped</title></head><body>
<div class="navheader"><table><tr><td>Prev</td></tr></table></div>
<h2>1. Getting started</h2>
<p>The joiner reads infor&shy;mation from a non-linear
source, line by line.</p>
<p>第二段从这里开始，
继续。使用 Python 编写</p>
<pre>code  stays
out</pre>
<ul><li><p>An item of a list that runs over a page turn.</p></li></ul>
</body></html>"""

# The document as a PDF copy shows it: wrapped, hyphenated, with a page number and a running
# head at the page turn, a bullet before the item.
PAGES = [
    "1. Getting started\nThe joiner reads infor-\nmation from a non-\nlinear source, line\n"
    "by line.\n第二段从这里开始，\n继续。使用\nPython 编写\ncode stays\nout\n• An item of a list\n"
    "that runs over a\n7",
    "CHAPTER 1. GETTING STARTED\npage turn.\n",
]


def passages():
    return joints.label_copy(PAGES, html_blocks.blocks_of(DOCUMENT), seed="test")


class HtmlBlocks(unittest.TestCase):
    def test_blocks_and_their_kinds(self):
        blocks = html_blocks.blocks_of(DOCUMENT)
        self.assertEqual([(b.kind, b.text[:12]) for b in blocks], [
            ("heading", "1. Getting s"), ("paragraph", "The joiner r"),
            ("paragraph", "第二段从这里开始，继续。"), ("code", "code stays o"),
            ("item", "An item of a")])

    def test_a_line_break_between_wide_characters_is_nothing_elsewhere_a_space(self):
        self.assertEqual(html_blocks.collapse("中文\n  中文 and\nmore\n中"), "中文中文 and more 中")


class Labelling(unittest.TestCase):
    def test_every_line_end_is_labelled_from_the_source(self):
        found = [[(j["kind"], j["under"]) for j in p["joints"]] for p in passages()]
        self.assertIn([("paragraph",) * 2, ("hyphen-dropped",) * 2, ("hyphen-kept",) * 2, ("space",) * 2,
                       ("paragraph",) * 2, ("nothing",) * 2, ("space",) * 2], found)
        self.assertIn([("space",) * 2, ("page-turn", "space")], found)

    def test_code_blocks_stay_out_of_passages(self):
        text = "".join(p["source"] for p in passages())
        self.assertNotIn("code", text)

    def test_expected_text_is_the_trimmed_lines_joined_as_labelled(self):
        expected = sorted(p["expected"] for p in passages())
        self.assertEqual(expected, [
            "1. Getting started\r\n\r\n"
            "The joiner reads information from a non-linear source, line by line.\r\n\r\n"
            "第二段从这里开始，继续。使用 Python 编写",
            "• An item of a list that runs over a page turn."])

    def test_page_furniture_stays_in_the_source_text(self):
        item = next(p for p in passages() if p["expected"].startswith("• An item"))
        self.assertEqual(item["source"],
                         "• An item of a list\r\nthat runs over a\r\n7\r\n"
                         "CHAPTER 1. GETTING STARTED\r\npage turn.")
        self.assertEqual(item["text_lines"], [0, 1, 4])

    def test_a_copy_that_runs_two_paragraphs_into_one_line_gives_no_joint_there(self):
        pages = ["The joiner reads information from a non-linear source, line by line. 第二段"]
        self.assertEqual(joints.label_copy(pages, html_blocks.blocks_of(DOCUMENT), "t"), [])

    def test_a_bullet_alone_at_a_page_turn_is_not_page_furniture(self):
        blocks = [html_blocks.Block("paragraph", "A paragraph that ends on one page."),
                  html_blocks.Block("item", "An item on the next page.")]
        pages = ["A paragraph that ends\non one page.\n12", "•\nAn item on the next page."]
        found = [[j["kind"] for j in p["joints"]] for p in joints.label_copy(pages, blocks, "t")]
        self.assertNotIn(["space", "page-turn"], found)
        pages[1] = "Running head\nAn item on the next page."
        found = [[j["kind"] for j in p["joints"]] for p in joints.label_copy(pages, blocks, "t")]
        self.assertIn(["space", "page-turn"], found)

    def test_ligatures_and_kangxi_radicals_read_as_what_they_stand_for(self):
        self.assertEqual(joints.readable("  \ufb01le \u2f08\u3000"), "file 人")


# The document as PDFium's text gives it: a word hyphenated at a line end joined to its rest,
# the hyphen as U+FFFE (the author's own hyphen in "non-linear" too), a space before a line
# end, an NBSP at a line's start, CR LF line ends.
PDFIUM_PAGES = [
    "1. Getting started\r\nThe joiner reads infor\ufffemation from a non\ufffelinear source, "
    "line \r\nby line.\r\n第二段从这里开始，\r\n继续。使用\r\n\u00a0Python 编写\r\ncode stays\r\nout\r\n"
    "• An item of a list\r\nthat runs over a\r\n7",
    "CHAPTER 1. GETTING STARTED\r\npage turn.\r\n",
]


def pdfium_passages(copied=None):
    return joints.label_copy(PDFIUM_PAGES, html_blocks.blocks_of(DOCUMENT), "test", copied)


class PdfiumCopies(unittest.TestCase):
    def test_chrome_erases_the_markers_and_one_space_before_the_line_end(self):
        cases = [("infor\ufffemation", "information"), ("a\u200bb", "ab"),
                 ("line ", "line"), ("line  ", "line "), ("\ufffe ", ""), ("a\u0002b", "a\u0002b")]
        for line, want in cases:
            self.assertEqual(copier_pdfium.chrome_line(line), want, repr(line))

    def test_the_line_ends_left_are_labelled_as_in_any_copy(self):
        for copied in (None, copier_pdfium.chrome_line):
            found = [[j["under"] for j in p["joints"]] for p in pdfium_passages(copied)]
            self.assertEqual(found, [["paragraph", "space", "paragraph", "nothing", "space"],
                                     ["space", "space"]])

    def test_a_joined_hyphen_is_expected_as_the_author_wrote_it_where_the_copy_keeps_it(self):
        raw, chrome = pdfium_passages()[0], pdfium_passages(copier_pdfium.chrome_line)[0]
        self.assertIn("reads infor\ufffemation from a non\ufffelinear source, line \r\n",
                      raw["source"])
        self.assertIn("reads information from a non-linear source, line by", raw["expected"])
        # Chrome's copy has lost the author's hyphen: no joiner can put it back.
        self.assertIn("reads information from a nonlinear source, line\r\nby", chrome["source"])
        self.assertIn("reads information from a nonlinear source, line by", chrome["expected"])

    def test_a_no_break_space_at_a_line_start_is_trimmed_as_a_space_is(self):
        passage = pdfium_passages()[0]
        self.assertIn("使用\r\n\u00a0Python", passage["source"])
        self.assertTrue(passage["expected"].endswith("继续。使用 Python 编写"), passage["expected"])

    def test_the_scorer_finds_a_line_whatever_the_join_put_for_its_joined_hyphens(self):
        passage = pdfium_passages()[0]
        expected = score.lf(passage["expected"])
        for output in (expected, expected.replace("non-linear", "nonlinear"),
                       expected.replace("information", "infor\ufffemation")
                       .replace("non-linear", "non\ufffelinear")):
            self.assertTrue(all(right for right, _, _ in score.judge(passage, output)), output)
            self.assertEqual(score.lost_lines(passage, output), [], output)
        self.assertEqual(score.lost_lines(passage, expected.replace("information", "")),
                         [passage["text_lines"][1]])


class Judging(unittest.TestCase):
    def setUp(self):
        self.item = next(p for p in passages() if p["expected"].startswith("• An item"))
        self.long = next(p for p in passages() if p["expected"].startswith("1. Getting"))

    def rights(self, passage, output):
        return [right for right, _, _ in score.judge(passage, output)]

    def test_the_expected_text_has_every_joint_right(self):
        for p in passages():
            self.assertTrue(all(self.rights(p, score.lf(p["expected"]))), p["source"])

    def test_wrong_joints_are_found_where_they_are(self):
        cases = [
            ("• An item of a list that runs over a 7 CHAPTER 1. GETTING STARTED page turn.",
             [True, False]),
            ("• An item of a listthat runs over a page turn.", [False, True]),
            ("• An item of a list\n\nthat runs over a page turn.", [False, True]),
            ("• An item of a list that runs over a", [True, False]),
        ]
        for output, want in cases:
            self.assertEqual(self.rights(self.item, output), want, output)

    def test_a_line_end_made_a_paragraph_break_is_counted(self):
        output = score.lf(self.item["expected"]).replace("list ", "list\n\n")
        self.assertEqual([p for _, p, _ in score.judge(self.item, output)], [True, False])

    def test_lines_of_text_lost_are_counted_and_page_furniture_is_not(self):
        expected = score.lf(self.item["expected"])
        self.assertEqual(score.lost_lines(self.item, expected), [])
        self.assertEqual(score.lost_lines(self.item, expected.replace(" ", "\n")), [])
        lost = score.lost_lines(self.item, "• An item of a list page turn.")
        self.assertEqual([self.item["lines"][i] for i in lost], ["that runs over a"])

    def test_a_lost_line_is_shown_among_its_neighbours_with_the_output(self):
        output = "• An item of a list page turn."
        shown = io.StringIO()
        with contextlib.redirect_stdout(shown):
            score.show_lost_in_context(self.item, output, score.lost_lines(self.item, output))
        lines = shown.getvalue().splitlines()
        self.assertEqual([line.split(None, 2)[1:] for line in lines[:5]], [
            ["text", "• An item of a list"], ["LOST", "that runs over a"], ["furn", "7"],
            ["furn", "CHAPTER 1. GETTING STARTED"], ["text", "page turn."]])
        self.assertIn("    " + output, lines)

    def test_hyphens_are_judged_by_what_stands_between_the_lines(self):
        output = score.lf(self.long["expected"]).replace("information", "infor-mation")
        self.assertEqual(self.rights(self.long, output)[1:3], [False, True])
        output = score.lf(self.long["expected"]).replace("non-linear", "nonlinear")
        self.assertEqual(self.rights(self.long, output)[1:3], [True, False])


class JointKinds(unittest.TestCase):
    def test_only_spaces_and_nothing_beside_cjk_are_left_to_the_authors_habit(self):
        cases = [
            ({"kind": "space", "under": "space", "cjk_latin": True}, "cjk-latin"),
            ({"kind": "nothing", "under": "nothing", "cjk_latin": True}, "cjk-latin"),
            ({"kind": "paragraph", "under": "paragraph", "cjk_latin": True}, "paragraph"),
            ({"kind": "page-turn", "under": "space", "cjk_latin": True}, "page-turn"),
            ({"kind": "space", "under": "space", "cjk_latin": False}, "space"),
        ]
        for joint, kind in cases:
            self.assertEqual(score.joint_kind(joint), kind, joint)

    def test_cjk_beside_narrow_text_but_not_beside_full_width_punctuation(self):
        cases = [("使用", "Python", True), ("Python", "编写", True), ("改为", "“bookworm”", True),
                 ("继续。", "Python", False), ("中文", "中文", False), ("a", "b", False)]
        for a, b, want in cases:
            self.assertEqual(joints.cjk_latin(a, b), want, (a, b))


class CssRule(unittest.TestCase):
    def test_segment_breaks(self):
        cases = [
            ("中文\r\n中文", "中文中文"),
            ("中文\r\nLatin", "中文 Latin"),
            ("end.\r\n\r\n  next ", "end. next"),
            ("한국\r\n한국", "한국 한국"),
            ("全角，\r\n中", "全角，中"),
        ]
        for source, want in cases:
            self.assertEqual(score.css_join(source), want, source)


class ByRule(unittest.TestCase):
    def setUp(self):
        self.item = next(p for p in passages() if p["expected"].startswith("• An item"))
        self.long = next(p for p in passages() if p["expected"].startswith("1. Getting"))

    def test_an_error_goes_to_the_rule_that_decided_and_a_missed_break_to_the_one_that_ran_on(self):
        output = score.lf(self.long["expected"]).replace("started\n\nThe", "started The") \
            .replace("information", "infor-mation").replace("使用 Python", "使用Python")
        record = "\n".join([
            "end\t0\t1\tjoint.between_words\truns_on.full_line",
            "end\t1\t2\tword.hyphen_before_word\t-",
            "end\t2\t3\tword.hyphen_after_prefix\t-",
            "end\t3\t4\tjoint.between_words\truns_on.full_line",
            "end\t4\t5\tparagraph.short_sentence_end\t-",
            "end\t5\t6\tjoint.beside_punctuation\t-",
            "end\t6\t7\tjoint.wide_and_latin_by_habit\t-", ""])
        t = score.RuleTally()
        t.add(self.long, output, record)
        rows = {row[0]: row for row in score.by_rule_rows(t, only_errors=False)}
        header = score.BY_RULE_HEADER
        cell = lambda rule, column: rows[rule][header.index(column)]  # noqa: E731
        self.assertEqual(cell("runs_on.full_line", "said runs on"), 2)
        self.assertEqual(cell("runs_on.full_line", "missed paragraph"), 1)
        self.assertEqual(cell("joint.between_words", "line ends"), 2)
        self.assertEqual(cell("joint.between_words", "wrong"), 0)
        self.assertEqual(cell("word.hyphen_before_word", "hyphen"), 1)
        self.assertEqual(cell("joint.wide_and_latin_by_habit", "wrong"), 0)
        self.assertEqual(cell("joint.wide_and_latin_by_habit", "cjk-latin wrong"), 1)
        # The most errors first; among equals, the rule that decided more line ends.
        self.assertEqual([row[0] for row in score.by_rule_rows(t, only_errors=True)],
                         ["word.hyphen_before_word", "runs_on.full_line",
                          "joint.wide_and_latin_by_habit"])

    def test_a_line_of_text_dropped_is_lost_by_the_rule_that_dropped_it(self):
        record = "end\t0\t4\tjoint.between_words\truns_on.full_line\n" \
            "dropped\t1\tpage.running_head_before_page_number\n" \
            "dropped\t2\tpage.page_number_alone\ndropped\t3\tpage.running_head_after_page_number\n"
        t = score.RuleTally()
        t.add(self.item, "• An item of a list page turn.", record)
        rows = {row[0]: row for row in score.by_rule_rows(t, only_errors=False)}
        header = score.BY_RULE_HEADER
        dropper = rows["page.running_head_before_page_number"]
        self.assertEqual(dropper[header.index("text lost")], 1)
        self.assertEqual(dropper[header.index("lines not found")], 2)  # both of its line ends
        self.assertEqual(rows["page.page_number_alone"][header.index("lines dropped")], 1)
        self.assertEqual(rows["page.page_number_alone"][header.index("wrong")], 0)
        self.assertEqual(score.by_rule_rows(t, only_errors=True)[0][0],
                         "page.running_head_before_page_number")

    def test_the_table_over_all_sets_names_where_a_rule_went_wrong_most(self):
        right, wrong = score.RuleTally(), score.RuleTally()
        record = "end\t0\t1\tjoint.between_words\t-\nend\t1\t4\tjoint.between_words\t-\n" \
            "dropped\t2\tpage.page_number_alone\ndropped\t3\tpage.running_head_after_page_number"
        right.add(self.item, score.lf(self.item["expected"]), record)
        wrong.add(self.item, score.lf(self.item["expected"]).replace("list ", "list"), record)
        shown = io.StringIO()
        with contextlib.redirect_stdout(shown):
            score.report_by_rule({("a", "mupdf"): right, ("b", "poppler"): wrong}, False)
        lines = shown.getvalue().splitlines()
        overall = lines[lines.index(next(l for l in lines if "all sets" in l)) + 3]
        self.assertTrue(overall.startswith("joint.between_words"), overall)
        self.assertTrue(overall.endswith("b/poppler 1"), overall)

    def test_a_record_the_scorer_cannot_read_stops_it(self):
        with self.assertRaises(SystemExit):
            score.parse_rules("end\t0\tjoint.between_words\n")


@unittest.skipUnless(os.environ.get("SMART_JOIN_BATCH"), "SMART_JOIN_BATCH not set")
class BatchJoiner(unittest.TestCase):
    def test_three_joins_for_each_passage(self):
        sources = ["a \r\n b", "中\r\n文\r\n\r\n"]
        out = score.run_batch(os.environ["SMART_JOIN_BATCH"], sources)
        self.assertEqual([o[0] for o in out], ["ab", "中文"])
        for plain, once, twice in out:
            self.assertNotIn("\0", once + twice)

    def test_with_rules_a_fourth_text_holds_the_rules_of_the_line_ends(self):
        sources = ["It works.\r\n\r\nThen run it.", "the disk\r\n24\r\nimage is in the"]
        program = os.environ["SMART_JOIN_BATCH"]
        plain = score.run_batch(program, sources)
        out = score.run_batch(program, sources, rules=True)
        self.assertEqual([o[:3] for o in out], plain)
        self.assertEqual(score.parse_rules(out[0][3]),
                         ({0: (2, "characters.gap_before", "-")}, {}))
        ends, dropped = score.parse_rules(out[1][3])
        self.assertEqual(list(ends), [0])
        self.assertEqual(ends[0][0], 2)
        self.assertEqual(dropped, {1: "page.page_number_alone"})

    def test_a_passage_the_bridge_must_repair_keeps_the_count(self):
        program = os.environ["SMART_JOIN_BATCH"]
        out = subprocess.run([program], input=b"\xff\xfe a\r\nb\0c\0", capture_output=True,
                             check=True).stdout
        self.assertEqual(out.count(b"\0"), 6)


if __name__ == "__main__":
    unittest.main()
