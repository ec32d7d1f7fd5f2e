#!/usr/bin/env python3
"""Writes src/text/gb18030_two_byte.inc: the code point of every two-byte GB18030 sequence (lead
byte 81-FE, second byte 40-7E or 80-FE), as the C library's converter (glibc's iconv) gives it,
or 0 where it gives none. The Windows program converts with this table and the Linux one with
iconv; the encoding tests check the table against iconv entry by entry.

    tools/make_gb18030_table.py > src/text/gb18030_two_byte.inc
"""
import ctypes
import ctypes.util
import platform

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(
    ctypes.c_size_t)] * 2

FAILED = ctypes.c_size_t(-1).value
SECOND_BYTES = list(range(0x40, 0x7F)) + list(range(0x80, 0xFF))


def code_point(cd, sequence):
    """The one code point iconv makes of sequence, or 0."""
    libc.iconv(cd, None, None, None, None)
    source = ctypes.create_string_buffer(sequence, len(sequence))
    target = ctypes.create_string_buffer(16)
    source_at, source_left = ctypes.c_char_p(ctypes.addressof(source)), ctypes.c_size_t(
        len(sequence))
    target_at, target_left = ctypes.c_char_p(ctypes.addressof(target)), ctypes.c_size_t(16)
    result = libc.iconv(cd, ctypes.byref(source_at), ctypes.byref(source_left),
                        ctypes.byref(target_at), ctypes.byref(target_left))
    written = 16 - target_left.value
    if result == FAILED or source_left.value != 0 or written != 4:
        return 0
    return int.from_bytes(target.raw[:4], "big")


def main():
    cd = libc.iconv_open(b"UTF-32BE", b"GB18030")
    assert cd != ctypes.c_void_p(-1).value, "the C library cannot convert GB18030"
    print("// Made by tools/make_gb18030_table.py from the C library's GB18030 converter (%s %s):"
          % platform.libc_ver())
    print("// the code point of each two-byte sequence, lead byte 81-FE by second byte 40-7E and")
    print("// 80-FE, 0 where the sequence stands for no character. Each line starts with the")
    print("// bytes of its first sequence.")
    for lead in range(0x81, 0xFF):
        for i in range(0, len(SECOND_BYTES), 10):
            seconds = SECOND_BYTES[i:i + 10]
            values = ", ".join("0x%04X" % code_point(cd, bytes([lead, s])) for s in seconds)
            print("/* %02X %02X */ %s," % (lead, seconds[0], values))


main()
