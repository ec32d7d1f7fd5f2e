"""The corpus's two parts: the one the line joiner's rules are tuned on, and the one held out to
check that a rule carries over to documents and copies it was not fitted to. A rule is kept
only if the held-out part gets no worse in any column.

The split is by document and by way of copying, never by passage: passages of one document
share its typesetter's habits, so holding out some of them would not show whether a rule
carries over. A passage is held out when its set or its copier is. Every set and copier of
make_corpus.py stands in exactly one of the lists below (test_parts.py checks it).
"""

TUNED_SETS = {
    "debmake-doc.en", "debmake-doc.de", "debmake-doc.ru", "debmake-doc.ja",
    "debmake-doc.zh-cn", "debmake-doc.zh-tw", "debian-faq.en",
    "pdflatex-twocolumn.en", "xelatex-xecjk.zh-cn",
}

HELD_OUT_SETS = {
    # A word processor: ragged right and unhyphenated English, Chinese justified with
    # stretched spacing. No rule was tuned on a typesetter other than TeX.
    "libreoffice-writer.en", "libreoffice-writer.zh-cn",
    # A browser printing web pages, its own header and footer on every page.
    "chromium-print.en", "chromium-print.zh-cn",
    # TeX driven otherwise: pandoc's template on manual pages (options of one line), and
    # another dblatex book, in Chinese.
    "pandoc-xelatex-manpages.zh-cn", "maint-guide.zh-cn",
}

TUNED_COPIERS = {"poppler", "pdfjs", "mupdf", "pdfium-raw", "pdfium-chrome"}

HELD_OUT_COPIERS = {
    # Text read by OCR from the page's image: its own line breaks, empty lines and misreadings.
    "ocr",
}

PARTS = ("tuned", "held-out")


def part_of(set_name, copier):
    """The part a passage of this set and copier belongs to: "tuned" or "held-out"."""
    if set_name in HELD_OUT_SETS or copier in HELD_OUT_COPIERS:
        return "held-out"
    if set_name in TUNED_SETS and copier in TUNED_COPIERS:
        return "tuned"
    raise ValueError(f"{set_name} / {copier} is in no part of the corpus: "
                     "add the set or the copier to parts.py")
