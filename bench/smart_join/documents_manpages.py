"""Chinese manual pages (package manpages-zh) as pandoc sets them: each page read by pandoc's
man reader, the pages one after the other under their names, and the whole made into a PDF by
pandoc with XeLaTeX and its default template (xeCJK for the Chinese).

The labeller's blocks come from the same pandoc document, written as HTML and read by
html_blocks. One thing is changed for them: in the PDF a definition list (a man page's options,
".TP") sets each term and the first paragraph of its definition on one line ("-a, --all 不要忽略…"),
so the blocks hold the term and that paragraph as one list item, as the page shows them.
"""
import glob
import gzip
import json
import os
import re
import subprocess

import html_blocks

FOLDER = "/usr/share/man/zh_CN"
CJK_FONT = "Noto Serif CJK SC"
PAGE_TIMEOUT_SECONDS = 60
PDF_TIMEOUT_SECONDS = 1800
# A page written with BSD's mdoc macros (".Sh NAME", ".Xr stty 1") rather than man's.
MDOC = re.compile(rb"^\.(?:Sh|Dd) ", re.MULTILINE)


def pandoc(args, data, timeout):
    return subprocess.run(["pandoc", *args], input=data, check=True, capture_output=True,
                          timeout=timeout).stdout


def manual_pages(folder, stride):
    """Every `stride`-th page of the folder, by section and then by name, so that the pages
    chosen come from all sections and many translators."""
    def order(path):
        section = os.path.basename(os.path.dirname(path))[3:]
        return int(section) if section.isdigit() else 99, os.path.basename(path)
    return sorted(glob.glob(f"{folder}/man*/*.gz"), key=order)[::stride]


def page_name(path):
    """'ls(1)' for man1/ls.1.gz."""
    name, section = re.fullmatch(r"(.+)\.([^.]+)", os.path.basename(path)[:-3]).groups()
    return f"{name}({section})"


def text_length(node):
    """The number of characters in the words of a pandoc document part."""
    if isinstance(node, dict):
        return len(node["c"]) if node.get("t") == "Str" else text_length(node.get("c"))
    if isinstance(node, list):
        return sum(text_length(n) for n in node)
    return 0


def demoted(node):
    """The headings of a part one level down, under the page's own name."""
    if isinstance(node, list):
        return [demoted(n) for n in node]
    if isinstance(node, dict):
        if node.get("t") == "Header":
            level, attr, inlines = node["c"]
            return {"t": "Header", "c": [level + 1, attr, demoted(inlines)]}
        return {k: demoted(v) for k, v in node.items()}
    return node


def terms_merged(node):
    """Each definition list as a bulleted list whose items start with the term and the first
    paragraph of its definition joined by a space, as the PDF sets them."""
    if isinstance(node, list):
        return [terms_merged(n) for n in node]
    if not isinstance(node, dict):
        return node
    if node.get("t") != "DefinitionList":
        return {k: terms_merged(v) for k, v in node.items()}
    items = []
    for term, definitions in node["c"]:
        definitions = terms_merged(definitions)
        first = definitions[0] if definitions else []
        if first and first[0]["t"] in ("Para", "Plain"):
            head = [{"t": "Para", "c": term + [{"t": "Space"}] + first[0]["c"]}] + first[1:]
        else:
            head = [{"t": "Para", "c": term}] + first
        items.append(head + [b for d in definitions[1:] for b in d])
    return {"t": "BulletList", "c": items}


def document(pages, limit):
    """One pandoc document of the pages that pandoc reads, until their text comes to `limit`
    characters."""
    version, blocks, total = None, [], 0
    for path in pages:
        with gzip.open(path) as f:
            source = f.read()
        if MDOC.search(source):
            continue   # pandoc's man reader drops mdoc's macros, and their words with them
        try:
            page = json.loads(pandoc(["-f", "man", "-t", "json"], source, PAGE_TIMEOUT_SECONDS))
        except (subprocess.CalledProcessError, subprocess.TimeoutExpired):
            continue   # a page pandoc's man reader cannot read (bash(1) in this release)
        if not page["blocks"]:
            continue
        version = page["pandoc-api-version"]
        name = page_name(path)
        blocks.append({"t": "Header", "c": [1, ["", [], []], [{"t": "Str", "c": name}]]})
        blocks += demoted(page["blocks"])
        total += text_length(page["blocks"])
        if total >= limit:
            break
    return {"pandoc-api-version": version, "blocks": blocks,
            "meta": {"title": {"t": "MetaInlines", "c": [{"t": "Str", "c": "中文手册页"}]}}}


def manpages(name, stride, limit):
    def make(work):
        doc = document(manual_pages(FOLDER, stride), limit)
        data = json.dumps(doc, ensure_ascii=False).encode("utf-8")
        pdf = os.path.join(work, name + ".pdf")
        pandoc(["-f", "json", "-o", os.path.abspath(pdf), "--pdf-engine=xelatex",
                "-V", "CJKmainfont=" + CJK_FONT, "-V", "papersize=a4",
                "-V", "geometry:margin=2.5cm"], data, PDF_TIMEOUT_SECONDS)
        merged = dict(doc, blocks=terms_merged(doc["blocks"]))
        page = pandoc(["-f", "json", "-t", "html"],
                      json.dumps(merged, ensure_ascii=False).encode("utf-8"), PAGE_TIMEOUT_SECONDS)
        with open(os.path.join(work, name + ".html"), "wb") as f:
            f.write(page)
        return pdf, html_blocks.blocks_of(page.decode("utf-8"))
    return make
