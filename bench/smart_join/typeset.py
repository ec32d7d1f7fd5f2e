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
                 "|": r"\textbar{}", "`": r"\`{}", "-": "-{}"}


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


def english_blocks(blocks, limit):
    """Paragraphs and list items that pdfLaTeX can set, at most `limit` characters in all."""
    chosen, total = [], 0
    for b in blocks:
        if b.kind not in ("paragraph", "item", "heading"):
            continue
        text = curly_quotes(b.text).replace("'", "’")
        if not set(text) <= PDFLATEX_CHARS or len(text) < 2:
            continue
        chosen.append(html_blocks.Block(b.kind, text))
        total += len(text)
        if total > limit:
            break
    return chosen


def chinese_blocks(blocks, limit):
    chosen, total = [], 0
    for b in blocks:
        if b.kind not in ("paragraph", "item", "heading") or len(b.text) < 2:
            continue
        if any(ord(ch) > 0xFFFF for ch in b.text):
            continue
        chosen.append(html_blocks.Block(b.kind, curly_quotes(b.text)))
        total += len(b.text)
        if total > limit:
            break
    return chosen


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
            parts.append(r"\section*{%s}\markright{%s}" % (text, text))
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
