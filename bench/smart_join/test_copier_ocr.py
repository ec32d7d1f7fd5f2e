"""Tests of the OCR copier's labelling on a small document and a copy of it as tesseract reads
such pages: a few characters wrong, a bullet read as a letter, empty lines between blocks and
inside a paragraph.

Run: python3 -m unittest test_copier_ocr (from bench/smart_join). Needs neither tesseract nor
the corpus.
"""
import unittest

import copier_ocr
import html_blocks
import joints

DOCUMENT = """<html><body>
<h2>2. Reading scans</h2>
<p>Scanned pages are read by a program that guesses each letter from its shape, line after line
and page after page, and now and then it guesses wrong.</p>
<p>第二段从这里开始，继续写下去，直到这一段结束为止。</p>
<ul><li><p>An item of a list that the reader sees after a bullet.</p></li></ul>
<p>The last paragraph reads its words well enough to be kept as a passage of its own.</p>
</body></html>"""

# "program" read as "prograrn", an empty line inside the first paragraph, the "s" of "guesses"
# and the full stop after "wrong" lost, the bullet read as "¢", a running head at a page turn.
PAGES = [
    "2. Reading scans\n\nScanned pages are read by a prograrn that guesses each\n\n"
    "letter from its shape, line after line and page after page, and now and then it guesse\n"
    "wrong\n\n第二段从这里开始，继续写\n下去，直到这一段结束为止。\n\n"
    "¢ An item of a list that the\nreader sees after a bullet.\n\n",
    "\n\nREADING SCANS\n\nThe last paragraph reads its words well\n"
    "enough to be kept as a passage of its own.\n\f",
]
LABELS = ["paragraph", "space", "space", "paragraph", "nothing", "paragraph", "space", "paragraph",
          "space"]


def labels_of(pages):
    """The labels of all line ends of a copy, run after run."""
    source = joints.Source(html_blocks.blocks_of(DOCUMENT))
    lines = copier_ocr.lines_of_pages(pages)
    joints.locate(lines, source, fallback=copier_ocr.find_changed_line)
    copier_ocr.close_joints(lines, source)
    runs = joints.runs(lines, source)
    return [[label[1] if isinstance(label, tuple) else label for _, label in run[:-1]]
            for run in runs]


def passages(pages):
    return copier_ocr.label_copy(pages, html_blocks.blocks_of(DOCUMENT), seed="test")


class Labelling(unittest.TestCase):
    def test_lines_that_ocr_changed_are_labelled_as_the_document_says(self):
        self.assertEqual(labels_of(PAGES), [LABELS])

    def test_a_character_lost_at_a_line_end_leaves_the_joint_before_the_next_word(self):
        pages = [PAGES[0].replace("it guesse\n", "it gues\n")]
        self.assertEqual(labels_of(pages)[0][2], "space")

    def test_a_line_with_too_many_wrong_characters_is_not_found(self):
        garbled = PAGES[0].replace("prograrn that guesses each", "pr0gr4rn tl1at 6ue55es e4cl1")
        pages = [garbled, PAGES[1]]
        self.assertEqual(labels_of(pages), [[], LABELS[2:]])

    def test_the_page_turn_is_found_over_the_running_head_between_empty_lines(self):
        record = next(p for p in passages(PAGES) if "READING SCANS" in p["source"])
        self.assertEqual([j["kind"] for j in record["joints"]][-2:], ["page-turn", "space"])
        self.assertIn("bullet.\r\nREADING SCANS\r\n\r\nThe last", record["source"])


class Passages(unittest.TestCase):
    def test_empty_lines_stay_in_the_copy_and_the_expected_text_breaks_only_paragraphs(self):
        first = next(p for p in passages(PAGES) if p["source"].startswith("2. Reading"))
        self.assertIn("guesses each\r\n\r\nletter", first["source"])
        self.assertTrue(first["expected"].startswith(
            "2. Reading scans\r\n\r\nScanned pages are read by a prograrn that guesses each "
            "letter from its shape, line after line and page after page, and now and then it "
            "guesse wrong\r\n\r\n"))
        self.assertEqual(first["text_lines"][:3], [0, 2, 4])

    def test_a_passage_is_kept_only_where_each_paragraph_reads_almost_as_its_source(self):
        # One character wrong in each line of the Chinese paragraph: one in twelve.
        garbled = [PAGES[0].replace("继续写", "继读写").replace("这一段", "这一叚"), PAGES[1]]
        self.assertEqual(labels_of(garbled), [LABELS])
        kept = "".join(p["expected"] for p in passages(garbled))
        self.assertIn("The last paragraph", kept)
        self.assertNotIn("继读写", kept)


class Language(unittest.TestCase):
    def test_the_language_a_person_would_choose_for_the_text(self):
        cases = [
            ("Run the command as root.", "eng"),
            ("这个命令用 root 运行。" + " dpkg-buildpackage -us -uc" * 2, "chi_sim+eng"),
            ("這個命令用 root 執行。" + " dpkg-buildpackage -us -uc" * 2, "chi_tra+eng"),
            ("a Chinese word 中文 in English text, far less than a tenth of it", "eng"),
            ("このコマンドを実行する。", "eng"),   # Japanese: no model for it here
        ]
        for text, want in cases:
            self.assertEqual(copier_ocr.language(text), want, text)


class Sample(unittest.TestCase):
    def test_runs_of_consecutive_pages_drawn_the_same_way_each_time(self):
        pages = copier_ocr.sample_pages(100, seed="a")
        self.assertEqual(pages, copier_ocr.sample_pages(100, seed="a"))
        self.assertEqual(len(pages), copier_ocr.STRETCHES * copier_ocr.STRETCH_PAGES)
        starts = pages[::copier_ocr.STRETCH_PAGES]
        self.assertEqual(pages, [s + k for s in starts for k in range(copier_ocr.STRETCH_PAGES)])

    def test_a_short_document_is_read_whole(self):
        self.assertEqual(copier_ocr.sample_pages(7, seed="a"), list(range(7)))


if __name__ == "__main__":
    unittest.main()
