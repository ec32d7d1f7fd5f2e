"""The OCR copier: a fixed sample of a PDF's pages rendered as a scanner would give them and read
by tesseract, standing for the text layer that OCR tools add to scanned books and papers.

OCR changes characters, so its lines are found in the document's source allowing for a few
errors each, and a passage is kept only where each of its paragraphs reads almost as its source
does. Tesseract puts an empty line between blocks and sometimes inside a paragraph: the copy
keeps them, and the labels say from the source where the paragraphs really break.
"""
import collections
import concurrent.futures
import difflib
import hashlib
import os
import random
import subprocess
import sys
import tempfile

import joints

RESOLUTION = 300          # dots per inch, as books and papers are scanned
STRETCHES = 5             # runs of pages read, so that some page turns are among them
STRETCH_PAGES = 4         # consecutive pages in a run
PARAGRAPH_SIMILARITY = 0.97  # the least a paragraph's text, spaces removed, has of its source's
LINE_ERRORS = 0.15        # the most characters of a line OCR may have got wrong, as a share
SHORTEST_FUZZY = 4        # shorter lines are found only as they are
ANCHOR = 6                # characters of a line looked up to tell where it stands
SEARCH = 3000             # how far after the previous line a line is looked for
SLACK = 3                 # how far a line's start or end may move to fit the source


# --- reading the pages ----------------------------------------------------------------------

def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True).stdout
    for line in info.decode("utf-8", "replace").splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    raise RuntimeError(f"pdfinfo gives no page count for {pdf}")


def sample_pages(count, seed):
    """STRETCHES runs of STRETCH_PAGES consecutive pages, drawn with a fixed seed: all pages
    of a short document."""
    runs = range(0, count, STRETCH_PAGES)
    chosen = sorted(random.Random(seed).sample(runs, min(STRETCHES, len(runs))))
    return [p for start in chosen for p in range(start, min(start + STRETCH_PAGES, count))]


# Characters frequent in Chinese text, written one way in traditional and another in simplified
# Chinese, in pairs: which of them a document holds tells its script.
TRADITIONAL = "這個們為與說對會來後發時裡麼檔進過還從體開關數據現"
SIMPLIFIED = "这个们为与说对会来后发时里么档进过还从体开关数据现"


def language(text):
    """Tesseract's languages for a document's text, as a person scanning it would choose them:
    Chinese, simplified or traditional, and English where ideographs make a tenth of its
    letters or more (the Chinese manuals are mostly commands and code) and kana are rare, else
    English."""
    han = sum(1 for ch in text if "\u4e00" <= ch <= "\u9fff")
    kana = sum(1 for ch in text if "\u3040" <= ch <= "\u30ff")
    letters = sum(1 for ch in text if ch.isalpha())
    if han < letters / 10 or kana > han / 20:
        return "eng"
    traditional = sum(text.count(ch) for ch in TRADITIONAL)
    simplified = sum(text.count(ch) for ch in SIMPLIFIED)
    return "chi_tra+eng" if traditional > simplified else "chi_sim+eng"


def read_page(pdf, page, lang, cache):
    """One page's text as tesseract reads it. The page is rendered each time, and read only if
    no image like it was read before: the typeset documents are made anew with each corpus, in
    PDFs whose bytes differ (dates, identifiers) where their pages do not."""
    with tempfile.TemporaryDirectory() as tmp:
        image = os.path.join(tmp, "page")
        subprocess.run(["pdftoppm", "-r", str(RESOLUTION), "-gray", "-singlefile",
                        "-f", str(page + 1), "-l", str(page + 1), pdf, image], check=True)
        with open(image + ".pgm", "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        path = os.path.join(cache, f"{digest}.{lang}.txt")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                return f.read()
        # One thread a process: two processes on two cores read faster than one on both.
        env = {**os.environ, "OMP_THREAD_LIMIT": "1"}
        out = subprocess.run(["tesseract", image + ".pgm", "-", "-l", lang], check=True,
                             capture_output=True, env=env).stdout.decode("utf-8", "replace")
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(out)
    os.replace(path + ".tmp", path)
    return out


def pages(pdf, tools):
    """The text of every page; the pages outside the sample are empty. Pages once read are
    kept under TOOLS/ocr, by tesseract's version, the resolution and the page image's digest."""
    version = subprocess.run(["tesseract", "--version"], check=True,
                             capture_output=True).stdout.decode().split("\n")[0].split()[-1]
    cache = os.path.join(tools, "ocr", f"tesseract-{version}-{RESOLUTION}dpi")
    os.makedirs(cache, exist_ok=True)
    count = page_count(pdf)
    sample = sample_pages(count, seed=f"ocr/{os.path.basename(pdf)}")
    lang = language(subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], check=True,
                                   capture_output=True).stdout.decode("utf-8", "replace"))
    print(f"ocr: {len(sample)} of {count} pages of {os.path.basename(pdf)} read as {lang}",
          file=sys.stderr, flush=True)
    text = [""] * count
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        read = pool.map(lambda p: read_page(pdf, p, lang, cache), sample)
        for page, out in zip(sample, read):
            text[page] = out
    return text


# --- finding lines that OCR changed ---------------------------------------------------------

def align(key, source, lo, hi, prefer, block):
    """The best fit of a line's key inside one paragraph of the source, starting anywhere in
    [lo, hi]: (edit distance, start, end), or None. Among equal fits: the start nearest
    `prefer`, an end at the paragraph's end, the span nearest the key's length."""
    first, stop = source.block_start[block], source.block_end[block]
    lo, hi = max(lo, first), min(hi, stop - 1)
    if lo > hi:
        return None
    text = source.key[lo:min(stop, hi + len(key) + SLACK)]
    inf = (len(key) + len(text) + 1, 0, 0)
    # row[j]: (errors, distance of the start from `prefer`, start) of the best fit of the key's
    # first i characters that ends before text[j].
    row = [(0, abs(lo + j - prefer), lo + j) if lo + j <= hi else inf
           for j in range(len(text) + 1)]
    for ch in key:
        new = [(row[0][0] + 1,) + row[0][1:]]
        for j in range(1, len(text) + 1):
            diag = row[j - 1]
            best = (diag[0] + (text[j - 1] != ch),) + diag[1:]
            up, left = row[j], new[j - 1]
            if up[0] + 1 < best[0] or (up[0] + 1 == best[0] and up[1:] < best[1:]):
                best = (up[0] + 1,) + up[1:]
            if left[0] + 1 < best[0] or (left[0] + 1 == best[0] and left[1:] < best[1:]):
                best = (left[0] + 1,) + left[1:]
            new.append(best)
        row = new
    errors, _, _, _, start, end = min(
        (cost[0], cost[1], lo + j != stop, abs(lo + j - cost[2] - len(key)), cost[2], lo + j)
        for j, cost in enumerate(row) if cost[0] < inf[0])
    return (errors, start, end) if end > start else None


def anchor(key, near, source):
    """Where a line's key seems to start, from pieces of it found a little after `near`, else
    from longer pieces found once in the whole document: the start most pieces agree on."""
    votes = collections.Counter()
    for o in range(0, len(key) - ANCHOR + 1, ANCHOR // 2):
        at = source.key.find(key[o:o + ANCHOR], near, near + SEARCH)
        if at >= 0:
            votes[at - o] += 1
    if not votes:
        for o in range(0, len(key) - 2 * ANCHOR + 1, ANCHOR):
            piece = key[o:o + 2 * ANCHOR]
            at = source.key.find(piece)
            if at >= 0 and source.key.find(piece, at + 1) < 0:
                votes[at - o] += 1
    return max(votes, key=lambda start: (votes[start], -start)) if votes else None


def find_changed_line(keys, near, source):
    """joints.locate's fallback for lines that OCR changed: the line's best fit where the
    previous line ended, else where pieces of it are found, if few enough of its characters
    differ. A short line is taken only as it is, just where the previous one ended."""
    best = None
    for key in keys:
        if len(key) < SHORTEST_FUZZY:
            places = [(near, near + SLACK, near)]
        else:
            places = [(near - SLACK, near + SLACK, near)]
            at = anchor(key, near, source)
            if at is not None and abs(at - near) > SLACK:
                places.append((at - SLACK, at + SLACK, at))
        for lo, hi, prefer in places:
            lo, hi = max(lo, 0), min(hi, len(source.key) - 1)
            for block in sorted({source.block_of[p] for p in range(lo, hi + 1)}):
                fit = align(key, source, lo, hi, prefer, block)
                if fit and fit[0] <= LINE_ERRORS * len(key) and \
                        (best is None or fit[0] < best[0]):
                    best = fit
    return best[1:] if best else None


def close_joint(a, b, source, starts):
    """Where OCR dropped or added a character at the end of line a or the start of line b, their
    spans leave a small gap or overlap: the joint goes where the source has one, at a
    paragraph's start, else before a word, else where line a ended."""
    lo, hi = sorted((a.end, b.start))
    if lo == hi or hi - lo > SLACK:
        return
    if a.hyphen and source.key[a.end:b.start] == "-":
        return   # a hyphen the source keeps
    places = range(lo, hi + 1)
    at = next((p for p in places if p in starts),
              next((p for p in places if p < len(source.key) and source.space_before[p]),
                   a.end))
    if a.start < at < b.end and source.block_of[a.start] == source.block_of[at - 1] and \
            source.block_of[at] == source.block_of[b.end - 1]:
        a.end = b.start = at


def close_joints(lines, source):
    starts = set(source.block_start)
    located = [line for line in lines if line.start is not None]
    for a, b in zip(located, located[1:]):
        close_joint(a, b, source, starts)


def reads_as_source(entries, lines, source):
    """Whether each paragraph of a passage, spaces removed, reads almost as its source."""
    texts = []
    for i, label in entries:
        under = label[1] if isinstance(label, tuple) else label
        text = lines[i].text.rstrip(joints.TRIM)
        texts.append(text[:-1] if under == "hyphen-dropped" else text)
        if under is None or under == "paragraph":
            block = source.block_of[lines[i].start]
            want = source.key[source.block_start[block]:source.block_end[block]]
            got = joints.key_of("".join(texts))[0]
            if difflib.SequenceMatcher(None, got, want, autojunk=False).ratio() < \
                    PARAGRAPH_SIMILARITY:
                return False
            texts = []
    return True


def lines_of_pages(pages):
    """The copy's lines, the empty ones among them kept; those at a page's start or end go, as a
    copy across a page turn holds none."""
    lines = []
    for p, page in enumerate(pages):
        texts = page.replace("\f", "").split("\n")
        while texts and joints.is_blank(texts[0]):
            texts.pop(0)
        while texts and joints.is_blank(texts[-1]):
            texts.pop()
        lines += [joints.Line(t.rstrip("\r").replace("\0", ""), p) for t in texts]
    return lines


def label_copy(pages, blocks, seed):
    """All passages of one OCR copy of a document, as joints.label_copy gives them for the
    other copiers."""
    source = joints.Source(blocks)
    lines = lines_of_pages(pages)
    joints.locate(lines, source, fallback=find_changed_line)
    close_joints(lines, source)
    rng = random.Random(seed)
    return [joints.passage_record(e, lines) for e in joints.passages(lines, source, rng)
            if reads_as_source(e, lines, source)]
