"""A word processor's documents: the running text of HTML sources laid out by LibreOffice Writer.

The text is written out as a plain HTML document (headings, paragraphs, bulleted lists), which
Writer imports and exports as PDF. Writer sets English ragged right and unhyphenated; the
Chinese document is justified, as Chinese documents usually are, so that Writer stretches the
spacing between the characters of a line. A page number stands in the footer of every page.
"""
import html
import os
import subprocess

import typeset

TIMEOUT_SECONDS = 900


def html_document(blocks, title, justified):
    """The blocks as an HTML document Writer imports: A4 pages with a page number in the footer
    (Writer reads a <div title="footer"> as the page footer, and <sdfield type=PAGE> as the
    page number field)."""
    align = "p, li { text-align: justify }" if justified else ""
    parts = [
        "<!DOCTYPE html>",
        '<html><head><meta charset="utf-8"><title>%s</title>' % html.escape(title),
        "<style>@page { size: 21cm 29.7cm; margin: 2cm } %s</style></head><body>" % align,
        '<div title="footer"><p align="center">'
        "<sdfield type=PAGE subtype=RANDOM format=PAGE>1</sdfield></p></div>",
    ]
    in_list = False
    for b in blocks:
        if b.kind == "item" and not in_list:
            parts.append("<ul>")
            in_list = True
        if b.kind != "item" and in_list:
            parts.append("</ul>")
            in_list = False
        text = html.escape(b.text, quote=False)
        if b.kind == "heading":
            parts.append("<h2>%s</h2>" % text)
        elif b.kind == "item":
            parts.append("<li>%s</li>" % text)
        else:
            parts.append("<p>%s</p>" % text)
    if in_list:
        parts.append("</ul>")
    parts.append("</body></html>")
    return "\n".join(parts) + "\n"


def run_writer(html_path, work):
    """Writer's PDF of an HTML document, with a profile of its own in `work` so that it neither
    reads a user's settings nor waits for another LibreOffice."""
    profile = "file://" + os.path.abspath(os.path.join(work, "libreoffice-profile"))
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless",
                    "--infilter=HTML (StarWriter)", "--convert-to", "pdf", "--outdir", work,
                    html_path], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=TIMEOUT_SECONDS)
    pdf = os.path.splitext(html_path)[0] + ".pdf"
    if not os.path.exists(pdf):
        raise RuntimeError(f"LibreOffice made no PDF of {html_path}")
    return pdf


def writer(name, title, chinese, sources, limit):
    """A set's maker: the running text of `sources()` (blocks of HTML), at most `limit`
    characters, chosen as for the typeset sets (the same text, another typesetter)."""
    def make(work):
        chosen = typeset.chinese_blocks(sources(), limit) if chinese else \
            typeset.english_blocks(sources(), limit)
        blocks = typeset.typeset_blocks(chosen)
        path = os.path.join(work, name + ".html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(html_document(blocks, title, justified=chinese))
        return run_writer(path, work), blocks
    return make
