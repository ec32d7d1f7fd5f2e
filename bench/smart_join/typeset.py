"""LaTeX documents made of a source's running text: English in two justified, hyphenated
columns for pdfLaTeX, Chinese with embedded English for XeLaTeX with xeCJK. Running heads and
page numbers on every page, so that page turns carry page furniture."""
import re

import html_blocks

# Characters the Computer Modern fonts of pdfLaTeX can set from UTF-8 input.
PDFLATEX_CHARS = set(chr(c) for c in range(0x20, 0x7F)) | set("‘’“”–—…éèàüöäç")
LATEX_SPECIAL = {"\\": r"\textbackslash{}", "{": r"\{", "}": r"\}", "$": r"\$", "&": r"\&",
                 "#": r"\#", "_": r"\_", "%": r"\%", "~": r"\textasciitilde{}",
                 "^": r"\textasciicircum{}", "<": r"\textless{}", ">": r"\textgreater{}",
                 "|": r"\textbar{}", "`": r"\`{}"}


def curly_quotes(text):
    """Straight double quotes as the curly ones LaTeX sets for them, so the source says what
    the page shows."""
    out, opening = [], True
    for ch in text:
        if ch == '"':
            out.append("“" if opening else "”")
            opening = not opening
        else:
            out.append(ch)
    return "".join(out)


def escape(text):
    # Only a "-" before another "-" needs breaking up ("--" is a dash in TeX).
    out = []
    for i, ch in enumerate(text):
        if ch == "-":
            out.append("-{}" if text[i + 1:i + 2] == "-" else "-")
        else:
            out.append(LATEX_SPECIAL.get(ch, ch))
    return "".join(out)


def _choose(blocks, limit, text_of, placeholder):
    """Paragraphs, list items and headings, at most `limit` characters in all. Where something
    else stood (code, a table, text the fonts cannot set) a placeholder paragraph stands, so
    that the paragraphs around it do not run together as if they had been written so."""
    chosen, total = [], 0
    for b in blocks:
        text = text_of(b.text) if b.kind in ("paragraph", "item", "heading") else None
        if text is None or len(text) < 2:
            if chosen and chosen[-1].kind != "other":
                chosen.append(html_blocks.Block("other", placeholder))
            continue
        chosen.append(html_blocks.Block(b.kind, text))
        total += len(text)
        if total > limit:
            break
    return chosen


def english_blocks(blocks, limit):
    def text_of(text):
        text = curly_quotes(text).replace("'", "’")
        return text if set(text) <= PDFLATEX_CHARS else None
    return _choose(blocks, limit, text_of, "(An example is left out here.)")


def chinese_blocks(blocks, limit):
    def text_of(text):
        return None if any(ord(ch) > 0xFFFF for ch in text) else curly_quotes(text)
    return _choose(blocks, limit, text_of, "（此处略去示例。）")


def body(blocks):
    parts, in_list = [], False
    for b in blocks:
        if b.kind == "item" and not in_list:
            parts.append(r"\begin{itemize}")
            in_list = True
        if b.kind != "item" and in_list:
            parts.append(r"\end{itemize}")
            in_list = False
        text = escape(b.text)
        if b.kind == "heading":
            # The running head stays the document's title: a head that repeated the heading
            # would stand on the page twice, and could not be told from the heading.
            parts.append(r"\section*{%s}" % text)
        elif b.kind == "item":
            parts.append(r"\item " + text)
        else:
            parts.append(text + "\n")
    if in_list:
        parts.append(r"\end{itemize}")
    return "\n".join(parts)


def pdflatex_document(blocks, title):
    return r"""\documentclass[twocolumn,10pt]{article}
\usepackage[utf8]{inputenc}
\usepackage[english]{babel}
\usepackage[a4paper,margin=2cm]{geometry}
\pagestyle{headings}
\begin{document}
\markright{%s}
%s
\end{document}
""" % (escape(title), body(blocks))


def xelatex_document(blocks, title):
    return r"""\documentclass[11pt]{article}
\usepackage{xeCJK}
\setCJKmainfont{WenQuanYi Micro Hei}
\usepackage[a4paper,margin=2.5cm]{geometry}
\pagestyle{headings}
\begin{document}
\markright{%s}
%s
\end{document}
""" % (escape(title), body(blocks))


def typeset_blocks(blocks):
    """The blocks as the typeset document's source: what the author wrote, headings included."""
    return [html_blocks.Block(b.kind, re.sub(" +", " ", b.text)) for b in blocks]
