"""Labels each line end of a PDF copy from the document's source paragraphs, and cuts the copy
into passages of whole paragraphs.

Both sides are reduced to a key: no whitespace, compatibility forms folded (ligatures, Kangxi
radicals, full-width letters), quotes and hyphens of one kind. Each copied line is found in the
source's key; where two lines follow each other in the source, what the source has between them
(a space, nothing, a hyphen, the start of the next paragraph) is the joint's label.
"""
import random
import re
import unicodedata

QUOTES = str.maketrans({"‘": "'", "’": "'", "‚": "'", "′": "'", "“": '"', "”": '"', "„": '"',
                        "″": '"', "«": '"', "»": '"', "‐": "-", "‑": "-", "−": "-",
                        "\u00ad": None, "…": "...", "\u200b": None, "\ufeff": None})
HYPHENS = "-\u2010\u2011\u00ad"
LIST_MARKER = re.compile(r"^\s*(?:[•◦▪▸‣∙·●○■□\-–—*]|\(?[0-9]{1,3}[.)]|\(?[a-zA-Z][.)]|[①-⑳])\s*")
# What is trimmed at a line's ends: spaces, ideographic spaces and no-break spaces (PDFium
# copies an NBSP that stood where the line broke).
TRIM = " \u3000\u00a0"
# Where PDFium joined a word hyphenated at a line end to its rest on the next line: U+FFFE in
# the text FPDFText_GetText gives, U+0002 where a copy is made from FPDFText_GetUnicode. The
# hyphen may be one the author wrote or one that only broke the word: the source tells.
JOINED_HYPHEN = re.compile("[\ufffe\u0002]")
PARAGRAPH_KINDS = {"paragraph", "item"}


def key_of(text):
    """The key of a text and, for each key character, the index of the character it comes from."""
    chars, origin = [], []
    for i, ch in enumerate(text):
        if ch.isspace():
            continue
        folded = unicodedata.normalize("NFKC", ch).translate(QUOTES)
        for f in folded:
            if not f.isspace():
                chars.append(f)
                origin.append(i)
    return "".join(chars), origin


def readable(line):
    """A copied line as the expected text holds it: trimmed, ligatures and Kangxi radicals as
    the characters they stand for."""
    out = []
    for ch in line.strip(TRIM):
        code = ord(ch)
        if 0xFB00 <= code <= 0xFB06 or 0x2F00 <= code <= 0x2FD5:
            out.append(unicodedata.normalize("NFKC", ch))
        else:
            out.append(ch)
    return "".join(out)


class Source:
    """The key of a whole document: its paragraphs one after the other."""

    def __init__(self, blocks):
        keys, self.block_of, self.space_before, self.block_start = [], [], [], []
        for b, block in enumerate(blocks):
            key, origin = key_of(block.text)
            self.block_start.append(len(self.block_of))
            for k, o in zip(key, origin):
                self.block_of.append(b)
                self.space_before.append(o > 0 and block.text[o - 1].isspace())
            keys.append(key)
        self.key = "".join(keys)
        self.blocks = blocks
        self.block_end = [self.block_start[b] + len(keys[b]) for b in range(len(blocks))]

    def find(self, key, near):
        """Where a line's key stands: right at `near`, a little after it, or once in the whole
        document. None when it cannot be told."""
        if self.key.startswith(key, near):
            return near
        if len(key) >= 6:
            at = self.key.find(key, near, near + 3000)
            if at >= 0:
                return at
        if len(key) >= 12:
            at = self.key.find(key)
            if at >= 0 and self.key.find(key, at + 1) < 0:
                return at
        return None

    def find_joined(self, pattern, size, near):
        """As find, for a line with joined hyphens: its pattern, and the size of its key without
        them. The match, or None."""
        found = pattern.match(self.key, near)
        if not found and size >= 6:
            found = pattern.search(self.key, near, near + 3000)
        if not found and size >= 12:
            found = pattern.search(self.key)
            if found and pattern.search(self.key, found.start() + 1):
                found = None
        return found


class Line:
    def __init__(self, text, page, shown=None):
        self.text = text               # the copy's line as the labeller reads it
        self.shown = text if shown is None else shown  # and as the clipboard holds it
        self.page = page
        self.start = self.end = None   # the key span in the source
        self.hyphen = False            # ends in a hyphen that is not part of the key span
        self.joined = []               # what the source has at each joined hyphen: "-" or ""


def joined_pattern(text):
    """A line with joined hyphens as a pattern of the source's key: at each, the author's
    hyphen or nothing."""
    return re.compile("(-?)".join(re.escape(key_of(part)[0])
                                  for part in JOINED_HYPHEN.split(text)))


def locate_joined(line, variants, source, near):
    """locate for a line with joined hyphens (the line's text, and without its list marker):
    the same steps, with patterns."""
    patterns = [joined_pattern(v) for v in variants]
    found = None
    for pattern in patterns:
        found = pattern.match(source.key, near)
        if not found and source.key[near:near + 1] == "-":
            found = pattern.match(source.key, near + 1)
        if found:
            break
    if not found:
        size = len(key_of(JOINED_HYPHEN.sub("", variants[0]))[0])
        found = source.find_joined(patterns[0], size, near)
    if not found or found.end() == found.start():
        return
    if source.block_of[found.start()] != source.block_of[found.end() - 1]:
        return
    line.start, line.end = found.start(), found.end()
    line.joined = list(found.groups())


def locate(lines, source, fallback=None):
    """Finds each line in the source: where the previous one ended (after a hyphen the source
    keeps, or without the line's list marker), else anywhere it can be told. A copy whose
    characters differ from the source's (OCR) gives a fallback(keys, near, source) that returns
    the key span (start, end) of a line not found as it is, or None."""
    near = 0
    for line in lines:
        line.hyphen = line.text.rstrip(TRIM)[-1:] in HYPHENS
        text = line.text.rstrip(TRIM)[:-1] if line.hyphen else line.text
        stripped = LIST_MARKER.sub("", text, count=1)
        if JOINED_HYPHEN.search(text):
            locate_joined(line, [text] + ([stripped] if stripped != text else []), source, near)
            near = line.end if line.start is not None else near
            continue
        keys = [key_of(text)[0]]
        if stripped != text:
            keys.append(key_of(stripped)[0])
        keys = [k for k in keys if k]
        if not keys:
            continue
        at = None
        for key in keys:
            if source.key.startswith(key, near):
                at = near
            elif source.key[near:near + 1] == "-" and source.key.startswith(key, near + 1):
                at = near + 1
            if at is not None:
                break
        if at is None:
            key = keys[0]
            at = source.find(key, near)
        end = None if at is None else at + len(key)
        if at is None and fallback:
            at, end = fallback(keys, near, source) or (None, None)
        if at is None:
            continue
        if source.block_of[at] != source.block_of[end - 1]:
            continue   # the copier ran two paragraphs into one line
        line.start, line.end = at, end
        near = end


def joint_between(a, b, source):
    """The label of the line end between located lines a and b, or None if b does not follow a
    in the source."""
    if b.start < a.end:
        return None
    gap = source.key[a.end:b.start]
    if a.hyphen and gap == "-":
        return "hyphen-kept" if source.block_of[b.start] == source.block_of[a.start] \
            and not source.space_before[b.start] else None
    if gap:
        return None
    if source.block_of[b.start] != source.block_of[a.start]:
        ok = b.start == source.block_start[source.block_of[b.start]] and \
            a.end == source.block_end[source.block_of[a.start]] and not a.hyphen
        return "paragraph" if ok else None
    if a.hyphen:
        return "hyphen-dropped" if not source.space_before[b.start] else None
    return "space" if source.space_before[b.start] else "nothing"


def is_wide(ch):
    return unicodedata.east_asian_width(ch) in ("W", "F")


def is_wide_letter(ch):
    return is_wide(ch) and unicodedata.category(ch).startswith("L")


def cjk_latin(a_text, b_text):
    """An ideograph, kana or Hangul syllable on one side, a narrow character (a Latin letter,
    a digit, ASCII punctuation, curly quotes) on the other: the author's habit decides whether
    a space stands there. Beside full-width punctuation nothing ever stands."""
    x, y = a_text.rstrip(TRIM)[-1:], b_text.lstrip(TRIM)[:1]
    return bool(x and y) and ((is_wide_letter(x) and not is_wide(y)) or
                              (not is_wide(x) and is_wide_letter(y)))


SENTENCE_END = re.compile(r"(?:[^\W\d_]\.|[。！？])$")


def looks_like_furniture(text):
    """A page number or running head, not a footnote or a caption that failed to be found:
    short, and not ending a sentence. A list's bullet on a line of its own (Writer's bullets
    as MuPDF copies them) belongs to the item after it."""
    text = text.strip(TRIM)
    if not LIST_MARKER.sub("", text, count=1).strip():
        return False
    return len(text) <= 120 and not SENTENCE_END.search(text)


def runs(lines, source):
    """Maximal runs of lines that follow each other in the source. Each run is a list of
    (line index, joint to the next text line or None at the end); lines of page furniture
    between two text lines of a page turn are skipped."""
    located = [i for i, l in enumerate(lines) if l.start is not None]
    out, current = [], []
    for x, i in enumerate(located):
        if not current:
            current = [[i, None]]
        if x + 1 == len(located):
            break
        j = located[x + 1]
        label = joint_between(lines[i], lines[j], source)
        between = [k for k in range(i + 1, j) if not is_blank(lines[k].text)]
        if label and between:
            page_turn = lines[j].page != lines[i].page and len(between) <= 4 and \
                all(looks_like_furniture(lines[k].text) for k in between)
            label = ("page-turn", label) if page_turn else None
        if label:
            current[-1][1] = label
            current.append([j, None])
        else:
            out.append(current)
            current = []
    if current:
        out.append(current)
    return out


def passages(lines, source, rng, max_paragraphs=3):
    """Passages of one to max_paragraphs whole paragraphs of running text."""
    result = []
    for run in runs(lines, source):
        # Split the run at its paragraph joints into paragraphs (lists of run entries).
        paragraphs, cur = [], []
        for entry in run:
            cur.append(entry)
            label = entry[1]
            if label is None or label == "paragraph" or \
                    (isinstance(label, tuple) and label[1] == "paragraph"):
                paragraphs.append(cur)
                cur = []
        whole = []
        for p in paragraphs:
            first, last = lines[p[0][0]], lines[p[-1][0]]
            b = source.block_of[first.start]
            # A heading is a paragraph of its own when it stands on one line.
            kind = source.blocks[b].kind
            whole.append(first.start == source.block_start[b] and
                         last.end == source.block_end[b] and not last.hyphen and
                         (kind in PARAGRAPH_KINDS or (kind == "heading" and len(p) == 1)))
        k = 0
        while k < len(paragraphs):
            if not whole[k]:
                k += 1
                continue
            n = rng.randint(1, max_paragraphs)
            take = 1
            while take < n and k + take < len(paragraphs) and whole[k + take]:
                take += 1
            entries = [e for p in paragraphs[k:k + take] for e in p]
            if len(entries) > 1:
                result.append(entries)
            k += take
    return result


EXPECTED_JOINT = {"space": " ", "nothing": "", "hyphen-dropped": "", "hyphen-kept": "",
                  "paragraph": "\r\n\r\n"}


def as_written(line):
    """The line as the clipboard holds it, with each joined hyphen left in it as the author
    wrote it there (a copier that erases them leaves none)."""
    parts = JOINED_HYPHEN.split(line.shown)
    if len(parts) == 1:
        return line.shown
    assert len(parts) == len(line.joined) + 1, line.shown
    return "".join(p + j for p, j in zip(parts, line.joined + [""]))


def passage_record(entries, lines):
    """The passage as the corpus keeps it: the copied lines from first to last (page furniture
    included) with CR LF between them, the text lines, the joints and the expected text."""
    first, last = entries[0][0], entries[-1][0]
    text_lines, joints = [], []
    expected = []
    for x, (i, label) in enumerate(entries):
        t = readable(as_written(lines[i]))
        text_lines.append(i - first)
        if x + 1 == len(entries):
            expected.append(t)
            break
        kind, under = (label[0], label[1]) if isinstance(label, tuple) else (label, label)
        if under == "hyphen-dropped":
            t = t[:-1]
        expected.append(t + EXPECTED_JOINT[under])
        nxt = entries[x + 1][0]
        joints.append({"kind": kind, "under": under,
                       "cjk_latin": cjk_latin(lines[i].shown, lines[nxt].shown)})
    return {
        "source": "\r\n".join(l.shown for l in lines[first:last + 1]),
        "lines": [l.shown for l in lines[first:last + 1]],
        "text_lines": text_lines,
        "joints": joints,
        "expected": "".join(expected),
    }


def is_blank(text):
    """An empty line, which a copy may hold between blocks (OCR) but which labels nothing."""
    return not text.strip(TRIM + "\t\r")


def lines_of_pages(pages, copied=None):
    lines = []
    for p, page in enumerate(pages):
        for text in page.split("\n"):
            if is_blank(text):
                continue
            # A Text holds no NUL, and a selection never copies one.
            text = text.rstrip("\r").replace("\0", "")
            shown = copied(text) if copied else text
            if copied is None or not is_blank(shown):
                lines.append(Line(text, p, shown))
    return lines


def label_copy(pages, blocks, seed, copied=None):
    """All passages of one copy of a document. With `copied`, a function of a line, the copy is
    labelled from the pages' lines and holds each line as copied gives it: for a copier that
    erases what tells where the lines came from."""
    source = Source(blocks)
    lines = lines_of_pages(pages, copied)
    locate(lines, source)
    rng = random.Random(seed)
    return [passage_record(e, lines) for e in passages(lines, source, rng)]
