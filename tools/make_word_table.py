#!/usr/bin/env python3
"""Writes a C++ source with the English word table of the line joiner: the sorted 32-bit FNV-1a
hashes of every word of a Debian word list that is made of ASCII letters only, in lower case.
The hashes are what english_words.h compares against; a false match is about one in 30,000.

    tools/make_word_table.py WORD_LIST OUTPUT.cpp
"""
import re
import sys


def fnv1a(word):
    h = 0x811C9DC5
    for byte in word.encode("ascii"):
        h = ((h ^ byte) * 0x01000193) & 0xFFFFFFFF
    return h


def main():
    word_list, output = sys.argv[1], sys.argv[2]
    with open(word_list, encoding="utf-8", errors="replace") as f:
        words = {line.strip().lower() for line in f}
    hashes = sorted({fnv1a(w) for w in words if re.fullmatch(r"[a-z]{2,}", w)})
    with open(output, "w", encoding="ascii") as out:
        out.write("// Made by tools/make_word_table.py from %s.\n" % word_list)
        out.write('#include "text/english_words.h"\n\n')
        out.write("namespace zurvane::english_words::detail {\n")
        out.write("const std::uint32_t kHashes[] = {\n")
        for i in range(0, len(hashes), 8):
            out.write("    " + ", ".join("0x%08X" % h for h in hashes[i:i + 8]) + ",\n")
        out.write("};\n")
        out.write("const std::size_t kHashCount = %d;\n" % len(hashes))
        out.write("}  // namespace zurvane::english_words::detail\n")


main()
