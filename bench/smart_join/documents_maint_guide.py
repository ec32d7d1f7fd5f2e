"""The Debian New Maintainers' Guide as Debian ships it (package maint-guide-LANG): the PDF
(made by dblatex and XeTeX) and its HTML pages, whose names do not tell their order: the index
page links to them in reading order.
"""
import os
import re

import html_blocks

FOLDER = "/usr/share/doc/maint-guide-{lang}"


def pages_in_reading_order(index):
    """The index page, then each page it links to in the folder, in the order of the first link
    to each."""
    folder = os.path.dirname(index)
    with open(index, encoding="utf-8") as f:
        links = re.findall(r'href="([^"#/:]+\.html)', f.read())
    pages = [os.path.basename(index)]
    for link in links:
        if link not in pages and os.path.exists(os.path.join(folder, link)):
            pages.append(link)
    return [os.path.join(folder, p) for p in pages]


def maint_guide(lang):
    def make(work):
        folder = FOLDER.format(lang=lang)
        blocks = []
        for page in pages_in_reading_order(f"{folder}/html/index.{lang}.html"):
            with open(page, encoding="utf-8") as f:
                blocks += html_blocks.blocks_of(f.read())
        return f"{folder}/maint-guide.{lang}.pdf", blocks
    return make
