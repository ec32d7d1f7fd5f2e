"""Web pages saved as PDF by a browser: HTML pages as they are, with their style sheet, each
printed by headless Chromium with the header and footer a browser prints (the date and the
page's title above, its address and "page / pages" below), then put together in reading order.

The date in the header is the clock's: Chromium runs under faketime so that the corpus comes
out the same every time it is made.
"""
import os
import shutil
import subprocess

import html_blocks

FAKE_TIME = "2025-01-02 03:04:05"
TIMEOUT_SECONDS = 120
RUNNING_TEXT = ("paragraph", "item", "heading")


def print_page(page, pdf, profile):
    # Chromium runs without its sandbox, which it cannot set up as root; the pages are the
    # local documentation of installed packages.
    subprocess.run(["faketime", "-f", FAKE_TIME, "chromium", "--headless", "--no-sandbox",
                    "--disable-gpu", "--no-first-run", "--user-data-dir=" + profile,
                    "--print-to-pdf=" + pdf, "file://" + os.path.abspath(page)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=TIMEOUT_SECONDS)
    if not os.path.exists(pdf):
        raise RuntimeError(f"Chromium made no PDF of {page}")


def chromium(name, pages, limit):
    """A set's maker: the HTML files `pages()`, in order, until their running text comes to
    `limit` characters; the document's blocks are those of the pages printed."""
    def make(work):
        profile = os.path.join(work, "chromium-profile")
        pdfs, blocks, total = [], [], 0
        for n, page in enumerate(pages()):
            with open(page, encoding="utf-8") as f:
                page_blocks = html_blocks.blocks_of(f.read())
            pdf = os.path.join(work, f"page-{n:03d}.pdf")
            print_page(page, pdf, profile)
            pdfs.append(pdf)
            blocks += page_blocks
            total += sum(len(b.text) for b in page_blocks if b.kind in RUNNING_TEXT)
            if total >= limit:
                break
        out = os.path.join(work, name + ".pdf")
        subprocess.run(["pdfunite", *pdfs, out], check=True)
        # Each page's PDF holds its own fonts: the pieces would take as much room again.
        for pdf in pdfs:
            os.remove(pdf)
        shutil.rmtree(profile, ignore_errors=True)
        return out, blocks
    return make
