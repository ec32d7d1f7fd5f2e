"""Tests of the corpus's split into the part the rules are tuned on and the held-out part, and
of the scorer's tables for each. Needs no corpus.

Run: python3 -m unittest test_parts (from bench/smart_join). With SMART_JOIN_BATCH set to the
batch joiner, the scorer's tables of both parts are tested too.
"""
import contextlib
import io
import json
import os
import sys
import tempfile
import unittest

import make_corpus
import parts
import score
import test_smart_join


class Partition(unittest.TestCase):
    def test_a_passage_is_held_out_where_its_set_or_its_copier_is(self):
        cases = [
            ("debmake-doc.en", "poppler", "tuned"),
            ("xelatex-xecjk.zh-cn", "pdfium-chrome", "tuned"),
            ("libreoffice-writer.en", "poppler", "held-out"),
            ("chromium-print.zh-cn", "pdfium-raw", "held-out"),
            ("maint-guide.zh-cn", "mupdf", "held-out"),
            ("debian-faq.en", "ocr", "held-out"),
            ("pandoc-xelatex-manpages.zh-cn", "ocr", "held-out"),
        ]
        for set_name, copier, part in cases:
            with self.subTest(set=set_name, copier=copier):
                self.assertEqual(parts.part_of(set_name, copier), part)

    def test_a_set_or_copier_in_no_part_is_refused(self):
        for set_name, copier in (("debian-reference.en", "poppler"),
                                 ("debmake-doc.en", "a-new-copier")):
            with self.subTest(set=set_name, copier=copier), self.assertRaises(ValueError):
                parts.part_of(set_name, copier)

    def test_every_set_and_copier_the_corpus_makes_is_in_exactly_one_part(self):
        for name in make_corpus.SETS:
            with self.subTest(set=name):
                self.assertEqual((name in parts.TUNED_SETS) + (name in parts.HELD_OUT_SETS), 1)
        for name in make_corpus.COPIERS:
            with self.subTest(copier=name):
                self.assertEqual(
                    (name in parts.TUNED_COPIERS) + (name in parts.HELD_OUT_COPIERS), 1)
        self.assertLessEqual(parts.TUNED_SETS | parts.HELD_OUT_SETS, set(make_corpus.SETS))

    def test_the_documents_kept_for_acceptance_are_in_no_set(self):
        for name in make_corpus.SETS:
            for kept in ("debian-reference", "r-doc", "debian-edu", "kicad"):
                self.assertNotIn(kept, name)


def write_corpus(folder, set_name, copier):
    """The labeller's passages of the small test document as a corpus set and copier."""
    os.makedirs(os.path.join(folder, set_name))
    with open(os.path.join(folder, set_name, copier + ".jsonl"), "w", encoding="utf-8") as f:
        for n, p in enumerate(test_smart_join.passages()):
            record = {"id": f"{set_name}/{copier}/{n}", "set": set_name, "copier": copier, **p}
            f.write(json.dumps(record, ensure_ascii=False) + "\n")


def run_scorer(*args):
    out = io.StringIO()
    argv = sys.argv
    sys.argv = ["score.py", *args]
    try:
        with contextlib.redirect_stdout(out):
            score.main()
    finally:
        sys.argv = argv
    return out.getvalue()


@unittest.skipUnless(os.environ.get("SMART_JOIN_BATCH"), "SMART_JOIN_BATCH not set")
class TablesByPart(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.first = os.path.join(self.folder.name, "first")
        self.second = os.path.join(self.folder.name, "second")
        write_corpus(self.first, "debmake-doc.en", "poppler")
        write_corpus(self.first, "chromium-print.en", "poppler")
        write_corpus(self.second, "debmake-doc.en", "ocr")
        self.corpora = ["--corpus", self.first, "--corpus", self.second,
                        "--batch", os.environ["SMART_JOIN_BATCH"]]

    def test_each_part_has_its_tables_under_its_heading(self):
        out = run_scorer(*self.corpora, "--by-rule")
        self.assertIn("parts: tuned 2 passages, held-out 4 (66.7 % of 6)", out)
        tuned, held_out = out.split("=== 智能合并 on the held-out part")
        self.assertIn("=== 智能合并 on the tuned part", tuned)
        for text, has, has_not in (
                (tuned, ["debmake-doc.en / poppler"], ["chromium-print.en", "/ ocr"]),
                (held_out, ["chromium-print.en / poppler", "debmake-doc.en / ocr"],
                 ["debmake-doc.en / poppler"])):
            for name in has:
                self.assertIn(name, text)
            for name in has_not:
                self.assertNotIn(name, text)
        self.assertIn("all sets and copiers, held-out part: 4 passages", held_out)
        self.assertIn("智能合并's line ends by rule, all sets and copiers, tuned part", tuned)

    def test_one_part_alone(self):
        out = run_scorer(*self.corpora, "--part", "tuned")
        self.assertIn("all sets and copiers: 2 passages", out)
        self.assertNotIn("held-out part", out)
        self.assertNotIn("chromium-print.en", out)

    def test_all_together_scores_sets_of_no_part_too(self):
        write_corpus(self.second, "debian-reference.en", "poppler")
        out = run_scorer(*self.corpora, "--part", "all")
        self.assertIn("all sets and copiers: 8 passages", out)
        with self.assertRaises(SystemExit):
            run_scorer(*self.corpora)

    def test_a_set_and_copier_in_two_corpora_stops_the_scorer(self):
        write_corpus(self.second, "chromium-print.en", "poppler")
        with self.assertRaises(SystemExit):
            run_scorer(*self.corpora)


if __name__ == "__main__":
    unittest.main()
