"""Paragraphs of an HTML document, in order, with the kind of block each comes from.

Whitespace is collapsed as a browser collapses it, except that a run of whitespace holding a
line break between two wide characters goes entirely: sources in Chinese and Japanese wrap
their lines anywhere, and the author meant nothing there.
"""
import html.parser
import re
import unicodedata

BLOCK_TAGS = {"p", "li", "dt", "dd", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "td", "th",
              "div", "blockquote", "table", "ul", "ol", "dl", "br", "title", "caption"}
# Navigation and tables of contents: not in the printed text at the place they stand.
SKIPPED_CLASSES = {"navheader", "navfooter", "toc", "list-of-tables", "list-of-figures",
                   "list-of-examples"}
# Printed, but not running text: they stay in the document so that the paragraphs around them
# do not seem to follow each other, and no passage takes them.
NOTE_CLASSES = {"footnotes", "footnote", "legalnotice", "revhistory", "authorgroup", "author",
                "abstract", "mediaobject", "figure", "informalfigure", "sidebar"}
SECTION_NUMBER = re.compile(r"^([0-9A-Z]+(?:\.[0-9]+)+)\. ")
VOID_TAGS = {"br", "img", "hr", "meta", "link", "input", "col", "area", "base", "wbr"}


def is_wide(ch):
    return unicodedata.east_asian_width(ch) in ("W", "F")


def collapse(raw):
    """Collapses whitespace as described above."""
    out = []
    for m in re.finditer(r"[ \t\r\n\f]+|[^ \t\r\n\f]+", raw):
        piece = m.group(0)
        if not piece.strip(" \t\r\n\f"):
            before = raw[m.start() - 1] if m.start() > 0 else ""
            after = raw[m.end()] if m.end() < len(raw) else ""
            if "\n" in piece and before and after and is_wide(before) and is_wide(after):
                continue
            out.append(" ")
        else:
            out.append(piece)
    return "".join(out).strip(" ")


class Block:
    def __init__(self, kind, text):
        self.kind = kind    # paragraph, item, heading, code, table, note, other
        self.text = text

    def __repr__(self):
        return f"Block({self.kind!r}, {self.text[:40]!r})"


class _Parser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []          # (tag, kind or None, skipped)
        self.blocks = []
        self.raw = []
        self.in_head = False

    def _context(self):
        kind, skipped = "other", False
        for tag, k, s in self.stack:
            skipped = skipped or s
            if k:
                kind = k
        return kind, skipped

    def _flush(self):
        kind, skipped = self._context()
        text = collapse("".join(self.raw))
        self.raw = []
        if kind == "heading":
            # "1.2. Title" is set as "1.2 Title" on the page; the number is the formatter's.
            text = SECTION_NUMBER.sub(r"\1 ", text)
        if text and not skipped and not self.in_head:
            self.blocks.append(Block(kind, text))

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        classes = set((attrs.get("class") or "").split())
        if tag == "head":
            self.in_head = True
        if tag in BLOCK_TAGS:
            self._flush()
        if tag in VOID_TAGS:
            if tag == "br":
                self.raw.append("\n")
            return
        outer, _ = self._context()
        kind = None
        if classes & NOTE_CLASSES or outer == "note":
            kind = "note"
        elif tag in ("table", "td", "th"):
            kind = "table"
        elif tag == "pre" or outer == "code":
            kind = "code"
        elif outer == "table":
            kind = None
        elif tag in ("h1", "h2", "h3", "h4", "h5", "h6", "dt", "title", "caption"):
            kind = "heading"
        elif tag == "li":
            kind = "item"
        elif tag in ("p", "dd"):
            kind = "item" if outer == "item" else "paragraph"
        skipped = bool(classes & SKIPPED_CLASSES) or tag in ("script", "style") or (
            tag == "sup" and "footnote" in classes)
        self.stack.append((tag, kind, skipped))

    def handle_endtag(self, tag):
        if tag in VOID_TAGS:
            return
        if tag in BLOCK_TAGS:
            self._flush()
        # Pops back to the matching tag; stray end tags are ignored.
        for i in range(len(self.stack) - 1, -1, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                break
        if tag == "head":
            self.in_head = False

    def handle_data(self, data):
        _, skipped = self._context()
        if not skipped:
            self.raw.append(data)


def blocks_of(html_text):
    parser = _Parser()
    parser.feed(html_text)
    parser.close()
    parser._flush()
    return parser.blocks
