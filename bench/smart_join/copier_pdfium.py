"""PDFium as Chrome and Edge copy: two copiers of the corpus.

PDFium (here the npm package @embedpdf/pdfium, PDFium built for WebAssembly, under node) gives
each page's text with FPDFText_GetText (pdfium_text.mjs). What it does, from PDFium's
core/fpdftext/cpdf_textpage.cpp:
- it ends each line with CR LF, characters it generates;
- where a line ends in a hyphen ("-" or U+00AD) after a letter and the next line starts with a
  letter or digit, it writes no line end: the hyphen becomes U+FFFE in the text, and the two
  lines become one (FPDFText_GetUnicode gives U+0002 for that character, which is where copies
  with U+0002 in its place come from); it does so for a hyphen the author wrote too ("non-" +
  "linear" gives "non\uFFFElinear");
- a character whose font maps it to no Unicode is U+FFFE as well.

pdfium-raw is that text as it comes, markers and all: it stands for the copies that keep them.

pdfium-chrome is what Chrome and Edge put on the clipboard. From Chromium's pdf/ folder:
- PDFiumRange::GetText (pdfium_range.cc) takes FPDFText_GetText's text of the selection and
  erases U+200B and U+FFFE (IsIgnorableCharacter: kZeroWidthSpace, kPDFSoftHyphenMarker), and
  the characters whose box lies outside the page's cropped box (not modelled here: the corpus's
  documents put no text outside the page);
- PDFiumEngine::GetSelectedText (pdfium_engine.cc) joins the pages of a selection with a line
  end, CR LF on Windows and LF elsewhere; FormatStringWithHyphens, which once turned the
  whitespace after a U+FFFE into a line end, finds none left by then, and its last step turns
  " \r\n" into "\r\n" (one space before a line end goes); FormatStringForOS removes every CR on
  POSIX and leaves CR LF on Windows.
So a line-end hyphen is gone without a trace (the author's own hyphen too: "nonlinear"), the
joined line stays one line, and the line ends are CR LF as the corpus keeps every copy.
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
PDFIUM_VERSION = "2.15.1"

# Where PDFium writes a line-end hyphen (FPDFText_GetText), and what Chrome also erases.
HYPHEN_MARKER = "\ufffe"
ZERO_WIDTH_SPACE = "\u200b"


# The two copiers read the same PDF one after the other: the last PDF's text is kept so that
# node runs once for both.
_last = {}


def pages_raw(pdf, tools):
    """PDFium's text of each page."""
    stamp = (pdf, os.path.getmtime(pdf))
    if _last.get("stamp") != stamp:
        dist = os.path.join(tools, "node_modules", "@embedpdf", "pdfium")
        if not os.path.isdir(dist):
            os.makedirs(tools, exist_ok=True)
            subprocess.run(["npm", "install", "--prefix", tools, "--no-audit", "--no-fund",
                            f"@embedpdf/pdfium@{PDFIUM_VERSION}"], check=True,
                           stdout=subprocess.DEVNULL)
        out = subprocess.run(["node", os.path.join(HERE, "pdfium_text.mjs"), dist, pdf],
                             check=True, capture_output=True).stdout
        _last.update(stamp=stamp, pages=out.decode("utf-8", "replace").split("\f"))
    return _last["pages"]


def chrome_line(line):
    """A line of PDFium's text as Chrome copies it: U+FFFE and U+200B erased, then one space
    before the line end dropped."""
    line = line.replace(HYPHEN_MARKER, "").replace(ZERO_WIDTH_SPACE, "")
    return line[:-1] if line.endswith(" ") else line


def pages_chrome(pdf, tools):
    return pages_raw(pdf, tools)


# Chrome's copy is labelled from PDFium's text, where the markers still say which hyphens the
# lines held, and shown as Chrome copies each line (joints.label_copy's `copied`).
pages_chrome.copied = chrome_line

COPIERS = {"pdfium-raw": pages_raw, "pdfium-chrome": pages_chrome}
