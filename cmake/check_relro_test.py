#!/usr/bin/env python3
"""Shows check_relro.py small programs laid out as a sound linker and as a faulty one lays them out."""
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_relro  # noqa: E402

R, W, X = 4, 2, 1


def elf(segments, wide=True):
    """An ELF file holding just its header and these program headers: (type, flags, address, size)."""
    if wide:
        header = bytearray(0x40)
        header[:6] = b"\x7fELF\x02\x01"
        struct.pack_into("<QHH", header, 0x20, 0x40, 0, 0)
        struct.pack_into("<HH", header, 0x36, 56, len(segments))
        entries = [struct.pack("<IIQQQQQQ", kind, flags, 0, address, address, size, size, 0x1000)
                   for kind, flags, address, size in segments]
    else:
        header = bytearray(0x34)
        header[:6] = b"\x7fELF\x01\x01"
        struct.pack_into("<I", header, 0x1C, 0x34)
        struct.pack_into("<HH", header, 0x2A, 32, len(segments))
        entries = [struct.pack("<IIIIIIII", kind, 0, address, address, size, size, flags, 0x1000)
                   for kind, flags, address, size in segments]
    return bytes(header) + b"".join(entries)


LOAD, RELRO, TLS = check_relro.PT_LOAD, check_relro.PT_GNU_RELRO, 7
CODE = (LOAD, R | X, 0x1000, 0x5000)


class CheckRelro(unittest.TestCase):
    def verdict(self, data):
        with tempfile.NamedTemporaryFile(delete=False) as program:
            program.write(data)
        try:
            return check_relro.fault(program.name)
        finally:
            os.unlink(program.name)

    def test_sound_layouts_pass(self):
        cases = {
            "one writable segment begins with the range": [CODE, (LOAD, R | W, 0xA000, 0x3000), (RELRO, R, 0xA000, 0x1000)],
            "the range fills a writable segment of its own": [CODE, (LOAD, R | W, 0xA000, 0x1000),
                                                              (LOAD, R | W, 0xC000, 0x800), (RELRO, R, 0xA000, 0x1000)],
            # As lld lays it out: the range ends on the page boundary after the end of its segment, on the segment's page.
            "the range ends at the end of its segment's last page": [CODE, (LOAD, R | W, 0xA170, 0x3440),
                                                                    (LOAD, R | W, 0xE5B0, 0x1000),
                                                                    (RELRO, R, 0xA170, 0x3E90)],
            "no range at all": [CODE, (LOAD, R | W, 0xA000, 0x1000)],
            "an empty range": [CODE, (RELRO, R, 0x9000, 0)],
        }
        for name, segments in cases.items():
            with self.subTest(name):
                self.assertIsNone(self.verdict(elf(segments)))
        self.assertIsNone(self.verdict(elf(cases["one writable segment begins with the range"], wide=False)))

    def test_a_range_outside_the_writable_segments_is_refused(self):
        cases = {
            # An empty thread-local section placed just below the first writable segment, and the range begun there.
            "begins below, at an empty TLS": [CODE, (TLS, R, 0xA24D, 0), (LOAD, R | W, 0xA250, 0x3000),
                                              (RELRO, R, 0xA24D, 0x1DB3)],
            "begins a page below": [CODE, (LOAD, R | W, 0xB000, 0x3000), (RELRO, R, 0xA000, 0x2000)],
            "ends past its segment": [CODE, (LOAD, R | W, 0xA000, 0x1000), (RELRO, R, 0xA000, 0x1800)],
            "ends past its segment's last page": [CODE, (LOAD, R | W, 0xA170, 0x3440), (RELRO, R, 0xA170, 0x4E90)],
            "lies in a segment that is not writable": [CODE, (LOAD, R, 0xA000, 0x1000), (RELRO, R, 0xA000, 0x1000)],
        }
        for name, segments in cases.items():
            with self.subTest(name):
                self.assertIn("outside every writable loaded segment", self.verdict(elf(segments)) or "")
        self.assertEqual(check_relro.main([]), 0)

    def test_what_is_no_program_is_refused_with_its_reason(self):
        self.assertIn("not an ELF file", self.verdict(b"#!/bin/sh\n"))
        self.assertIn("cannot read its program headers", self.verdict(b"\x7fELF\x02\x01" + bytes(10)))


if __name__ == "__main__":
    unittest.main()
