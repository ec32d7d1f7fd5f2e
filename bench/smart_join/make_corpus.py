#!/usr/bin/env python3
"""Makes the corpus of copied PDF passages with their labelled line ends.

Usage: make_corpus.py --out DIR [--pdfjs DIR] [--sets NAME,...] [--copiers NAME,...]

For every document set the PDF's text is copied five ways (poppler's pdftotext -raw, pdf.js's
text layer under node, MuPDF's mutool, and PDFium's text as it comes and as Chrome and Edge copy
it: copier_pdfium.py) and read by OCR from a sample of its pages rendered as images
(copier_ocr.py), each copy is labelled from the document's HTML, and the passages go to
DIR/<set>/<copier>.jsonl, one JSON object a line. Which sets and copiers the joiner is tuned
on and which are held out is said in parts.py.
"""
import argparse
import glob
import gzip
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import copier_ocr  # noqa: E402
import copier_pdfium  # noqa: E402
import documents_browser  # noqa: E402
import documents_maint_guide  # noqa: E402
import documents_manpages  # noqa: E402
import documents_office  # noqa: E402
import html_blocks  # noqa: E402
import joints  # noqa: E402
import typeset  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEBMAKE = "/usr/share/doc/debmake-doc"
FAQ = "/usr/share/doc/debian/FAQ"
PDFJS_VERSION = "4.10.38"


def html_files(pattern):
    """A DocBook book's pages in reading order: title page, preface, chapters, appendices."""
    prefixes = ("index", "pr", "ch", "ap")

    def order(path):
        name = os.path.basename(path)
        rank = next((i for i, p in enumerate(prefixes) if name.startswith(p)), len(prefixes))
        return rank, name
    return sorted(glob.glob(pattern), key=order)


def blocks_of_files(files):
    blocks = []
    for f in files:
        with open(f, encoding="utf-8") as stream:
            blocks.extend(html_blocks.blocks_of(stream.read()))
    return blocks


def debmake(lang):
    return lambda work: (f"{DEBMAKE}/debmake-doc.{lang}.pdf",
                         blocks_of_files(html_files(f"{DEBMAKE}/html/*.{lang}.html")))


def faq_en(work):
    pdf = os.path.join(work, "debian-faq.en.pdf")
    with gzip.open(f"{FAQ}/debian-faq.en.pdf.gz") as src, open(pdf, "wb") as dst:
        shutil.copyfileobj(src, dst)
    return pdf, blocks_of_files(html_files(f"{FAQ}/*.en.html"))


def run_latex(engine, tex, work, name):
    path = os.path.join(work, name + ".tex")
    with open(path, "w", encoding="utf-8") as f:
        f.write(tex)
    subprocess.run([engine, "-interaction=batchmode", "-halt-on-error", name + ".tex"],
                   cwd=work, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(work, name + ".pdf")


def typeset_english(name, title, sources, limit):
    """The running text of English HTML sources, at most `limit` characters in all, set by
    pdfLaTeX in two justified, hyphenated columns."""
    def make(work):
        source = [b for pattern in sources for b in blocks_of_files(html_files(pattern))]
        blocks = typeset.typeset_blocks(typeset.english_blocks(source, limit))
        tex = typeset.pdflatex_document(blocks, title)
        return run_latex("pdflatex", tex, work, name), blocks
    return make


def typeset_chinese(name, title, sources):
    """The running text of Chinese HTML sources (pattern, at most so many characters of each,
    one after the other) set by XeLaTeX with xeCJK."""
    def make(work):
        blocks = []
        for pattern, limit in sources:
            blocks += typeset.chinese_blocks(blocks_of_files(html_files(pattern)), limit)
        blocks = typeset.typeset_blocks(blocks)
        tex = typeset.xelatex_document(blocks, title)
        return run_latex("xelatex", tex, work, name), blocks
    return make


# The Debian Reference, the R manuals, the Debian Edu manual and KiCad's documentation are kept
# aside for checks by people trying the joiner afterwards: never make sets of them.
SETS = {
    "debmake-doc.zh-cn": debmake("zh-cn"),
    "debmake-doc.en": debmake("en"),
    "debian-faq.en": faq_en,
    "pdflatex-twocolumn.en": typeset_english(
        "twocolumn-en", "The Debian FAQ and Guide for Debian Maintainers",
        [f"{FAQ}/*.en.html", f"{DEBMAKE}/html/*.en.html"], 400_000),
    # The Guide in Chinese (parts of it still English) after the FAQ.
    "xelatex-xecjk.zh-cn": typeset_chinese(
        "xecjk-zh", "Debian 常见问题",
        [(f"{FAQ}/zh-cn/*.zh-cn.html", 200_000), (f"{DEBMAKE}/html/*.zh-cn.html", 200_000)]),
    "debmake-doc.ja": debmake("ja"),
    "debmake-doc.de": debmake("de"),
    "debmake-doc.ru": debmake("ru"),
    "debmake-doc.zh-tw": debmake("zh-tw"),
    # Typesetters other than TeX on the same sources: a word processor (LibreOffice Writer, on
    # the running text pdflatex-twocolumn.en and xelatex-xecjk.zh-cn set) and a browser
    # printing the HTML pages as they are (Chromium).
    "libreoffice-writer.en": documents_office.writer(
        "writer-en", "The Debian FAQ and Guide for Debian Maintainers", False,
        lambda: blocks_of_files(html_files(f"{FAQ}/*.en.html") +
                                html_files(f"{DEBMAKE}/html/*.en.html")), 400_000),
    "libreoffice-writer.zh-cn": documents_office.writer(
        "writer-zh", "Debian 常见问题", True,
        lambda: blocks_of_files(html_files(f"{FAQ}/zh-cn/*.zh-cn.html") +
                                html_files(f"{DEBMAKE}/html/*.zh-cn.html")), 400_000),
    "chromium-print.en": documents_browser.chromium(
        "chromium-en", lambda: html_files(f"{FAQ}/*.en.html") +
        html_files(f"{DEBMAKE}/html/*.en.html"), 400_000),
    "chromium-print.zh-cn": documents_browser.chromium(
        "chromium-zh", lambda: html_files(f"{FAQ}/zh-cn/*.zh-cn.html") +
        html_files(f"{DEBMAKE}/html/*.zh-cn.html"), 400_000),
    # Chinese manual pages set by pandoc's template with XeLaTeX, and the Chinese New
    # Maintainers' Guide as Debian ships it.
    "pandoc-xelatex-manpages.zh-cn": documents_manpages.manpages(
        "manpages-zh", stride=8, limit=200_000),
    "maint-guide.zh-cn": documents_maint_guide.maint_guide("zh-cn"),
}

def pages_poppler(pdf, tools):
    out = subprocess.run(["pdftotext", "-raw", "-enc", "UTF-8", pdf, "-"], check=True,
                         capture_output=True).stdout.decode("utf-8", "replace")
    return out.split("\f")


def pages_mupdf(pdf, tools):
    out = subprocess.run(["mutool", "draw", "-q", "-F", "txt", "-o", "-", pdf], check=True,
                         capture_output=True).stdout.decode("utf-8", "replace")
    return out.split("\f")


def pages_pdfjs(pdf, tools):
    dist = os.path.join(tools, "node_modules", "pdfjs-dist")
    if not os.path.isdir(dist):
        os.makedirs(tools, exist_ok=True)
        subprocess.run(["npm", "install", "--prefix", tools, "--no-audit", "--no-fund",
                        f"pdfjs-dist@{PDFJS_VERSION}"], check=True, stdout=subprocess.DEVNULL)
    out = subprocess.run(["node", os.path.join(HERE, "pdfjs_text.mjs"), dist, pdf], check=True,
                         capture_output=True).stdout.decode("utf-8", "replace")
    return out.split("\f")


COPIERS = {"poppler": pages_poppler, "pdfjs": pages_pdfjs, "mupdf": pages_mupdf,
           **copier_pdfium.COPIERS, "ocr": copier_ocr.pages}
# Copiers whose text differs from the document's, which label their copies themselves.
LABELLERS = {"ocr": copier_ocr.label_copy}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--pdfjs", help="folder for the npm packages pdfjs-dist and "
                        "@embedpdf/pdfium (default OUT/.tools)")
    parser.add_argument("--sets", help="the sets to make, by name (default: %s)" % ", ".join(SETS))
    parser.add_argument("--copiers", default=",".join(COPIERS))
    args = parser.parse_args()
    tools = args.pdfjs or os.path.join(args.out, ".tools")
    names = args.sets.split(",") if args.sets else list(SETS)
    unknown = [n for n in names if n not in SETS]
    if unknown:
        parser.error(f"unknown set {', '.join(unknown)}; the sets are {', '.join(SETS)}")
    for name in names:
        work = os.path.join(args.out, "work", name)
        os.makedirs(work, exist_ok=True)
        pdf, blocks = SETS[name](work)
        os.makedirs(os.path.join(args.out, name), exist_ok=True)
        for copier in args.copiers.split(","):
            pages = COPIERS[copier](pdf, tools)
            if copier in LABELLERS:
                records = LABELLERS[copier](pages, blocks, seed=f"{name}/{copier}")
            else:
                records = joints.label_copy(pages, blocks, seed=f"{name}/{copier}",
                                            copied=getattr(COPIERS[copier], "copied", None))
            path = os.path.join(args.out, name, copier + ".jsonl")
            with open(path + ".tmp", "w", encoding="utf-8") as f:
                for n, r in enumerate(records):
                    r = {"id": f"{name}/{copier}/{n}", "set": name, "copier": copier, **r}
                    f.write(json.dumps(r, ensure_ascii=False) + "\n")
            os.replace(path + ".tmp", path)
            count = sum(len(r["joints"]) for r in records)
            print(f"{name} {copier}: {len(pages)} pages, {len(records)} passages, "
                  f"{count} joints", flush=True)


if __name__ == "__main__":
    main()
