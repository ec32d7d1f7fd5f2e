"""Tests of the makers of the documents from other typesetters: what they hand the labeller
must be what the typesetter is given. Needs neither the typesetters nor the documents.

Run: python3 -m unittest test_documents (from bench/smart_join).
"""
import unittest

import documents_office
import html_blocks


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


if __name__ == "__main__":
    unittest.main()
