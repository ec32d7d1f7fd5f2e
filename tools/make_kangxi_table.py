#!/usr/bin/env python3
"""Writes src/text/kangxi_radicals.inc: for each Kangxi radical U+2F00-U+2FD5, in order, the GBK
bytes of the ideograph it stands for (its compatibility decomposition). PDFs put the radicals
where the document has the ordinary ideographs.

    tools/make_kangxi_table.py > src/text/kangxi_radicals.inc
"""
import unicodedata

print("// Made by tools/make_kangxi_table.py: the GBK bytes of the ideograph that each Kangxi")
print("// radical U+2F00-U+2FD5 stands for, in code point order.")
for code_point in range(0x2F00, 0x2FD6):
    ideograph = unicodedata.normalize("NFKC", chr(code_point))
    gbk = ideograph.encode("gbk")
    assert len(gbk) == 2, hex(code_point)
    print('"\\x%02X\\x%02X",  // U+%04X %s' % (gbk[0], gbk[1], code_point, ideograph))
