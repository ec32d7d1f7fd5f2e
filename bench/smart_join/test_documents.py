"""Tests of the makers of the documents from other typesetters: what they hand the labeller
must be what the typesetter is given. Needs neither the typesetters nor the documents.

Run: python3 -m unittest test_documents (from bench/smart_join).
"""
import os
import tempfile
import unittest

import documents_maint_guide
import documents_manpages
import documents_office
import html_blocks


def para(*words):
    inlines = []
    for w in words:
        inlines += [{"t": "Space"}] if inlines else []
        inlines.append({"t": "Str", "c": w})
    return {"t": "Para", "c": inlines}


class WriterDocument(unittest.TestCase):
    def test_the_document_holds_the_blocks_and_only_a_page_number_besides(self):
        blocks = [html_blocks.Block("heading", "1.2 Getting <started> & on"),
                  html_blocks.Block("paragraph", "第二段从这里开始，继续。使用 Python 编写"),
                  html_blocks.Block("item", "An item"), html_blocks.Block("item", "Another"),
                  html_blocks.Block("other", "(An example is left out here.)"),
                  html_blocks.Block("item", "A list of its own")]
        read = html_blocks.blocks_of(documents_office.html_document(blocks, "T", True))
        self.assertEqual([(b.kind, b.text) for b in read],
                         [("paragraph", "1")] + [(b.kind, b.text) for b in blocks[:4]] +
                         [("paragraph", blocks[4].text), ("item", blocks[5].text)])

    def test_only_the_chinese_document_is_justified(self):
        blocks = [html_blocks.Block("paragraph", "text")]
        self.assertIn("justify", documents_office.html_document(blocks, "T", True))
        self.assertNotIn("justify", documents_office.html_document(blocks, "T", False))


class ManualPages(unittest.TestCase):
    def test_a_term_and_the_first_paragraph_of_its_definition_are_one_item(self):
        term = [{"t": "Strong", "c": [{"t": "Str", "c": "-a"}]}]
        nested = {"t": "DefinitionList", "c": [[[{"t": "Str", "c": "-x"}], [[para("inner")]]]]}
        listing = {"t": "DefinitionList", "c": [
            [term, [[para("不要忽略", "条目"), para("second")], [para("another")]]],
            [[{"t": "Str", "c": "-b"}], [[{"t": "CodeBlock", "c": [["", [], []], "code"]}]]],
            [[{"t": "Str", "c": "-c"}], [[nested]]],
        ]}
        merged = documents_manpages.terms_merged([listing])
        self.assertEqual(merged, [{"t": "BulletList", "c": [
            [{"t": "Para", "c": term + [{"t": "Space"}] + para("不要忽略", "条目")["c"]},
             para("second"), para("another")],
            [{"t": "Para", "c": [{"t": "Str", "c": "-b"}]},
             {"t": "CodeBlock", "c": [["", [], []], "code"]}],
            [{"t": "Para", "c": [{"t": "Str", "c": "-c"}]}, {"t": "BulletList", "c": [
                [{"t": "Para", "c": [{"t": "Str", "c": "-x"}, {"t": "Space"},
                                     {"t": "Str", "c": "inner"}]}]]}],
        ]}])

    def test_a_pages_headings_go_one_level_down_and_its_words_are_counted(self):
        page = [{"t": "Header", "c": [1, ["", [], []], [{"t": "Str", "c": "名称"}]]},
                para("ls", "-", "列出目录内容")]
        self.assertEqual(documents_manpages.demoted(page)[0]["c"][0], 2)
        self.assertEqual(documents_manpages.demoted(page)[1], page[1])
        self.assertEqual(documents_manpages.text_length(page), 2 + 2 + 1 + 6)

    def test_page_names_and_mdoc_pages(self):
        self.assertEqual(documents_manpages.page_name("/m/man1/ls.1.gz"), "ls(1)")
        self.assertEqual(documents_manpages.page_name("/m/man3/Tcl.3tcl.gz"), "Tcl(3tcl)")
        self.assertTrue(documents_manpages.MDOC.search(b".Dd 1993\n.Sh NAME\n"))
        self.assertFalse(documents_manpages.MDOC.search(b".TH LS 1\n.SH NAME\n"))


class MaintGuide(unittest.TestCase):
    def test_pages_in_the_order_the_index_first_links_to_them(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("index.zh-cn.html", "start.zh-cn.html", "first.zh-cn.html"):
                open(os.path.join(folder, name), "w").close()
            with open(os.path.join(folder, "index.zh-cn.html"), "w") as f:
                f.write('<a href="index.zh-cn.html"/><a href="start.zh-cn.html#s1"/>'
                        '<a href="gone.zh-cn.html"/><a href="https://x.org/a.html"/>'
                        '<a href="first.zh-cn.html"/><a href="start.zh-cn.html#s2"/>')
            pages = documents_maint_guide.pages_in_reading_order(
                os.path.join(folder, "index.zh-cn.html"))
            self.assertEqual([os.path.basename(p) for p in pages],
                             ["index.zh-cn.html", "start.zh-cn.html", "first.zh-cn.html"])


if __name__ == "__main__":
    unittest.main()
