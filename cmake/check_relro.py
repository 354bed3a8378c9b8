#!/usr/bin/env python3
"""Refuses an ELF program whose read-only-after-relocation range does not lie within a writable loaded segment.

The loader makes that range read-only with mprotect once it has relocated the program. Where part of it lies on a
page that no writable segment maps, the call fails and the program does not start at all, with a message about
memory protection that tells nobody why. Some linkers lay programs out so by chance, so every program is checked
as soon as it is linked.

    check_relro.py PROGRAM...   exit 0 when all are sound, 1 with a line for each that is not
"""
import struct
import sys

PT_LOAD = 1
PT_GNU_RELRO = 0x6474E552
PF_W = 2
# The smallest page that a loader maps: a segment's last page is mapped whole, however far into it the segment ends.
PAGE = 0x1000


def segments(data):
    """Yields (type, flags, address, size in memory) of each program header."""
    if data[:4] != b"\x7fELF":
        raise ValueError("not an ELF file")
    wide = data[4] == 2
    order = "<" if data[5] == 1 else ">"
    if wide:
        phoff, = struct.unpack_from(order + "Q", data, 0x20)
        phentsize, phnum = struct.unpack_from(order + "HH", data, 0x36)
        layout = order + "IIQQQQQQ"  # type, flags, offset, vaddr, paddr, filesz, memsz, align
    else:
        phoff, = struct.unpack_from(order + "I", data, 0x1C)
        phentsize, phnum = struct.unpack_from(order + "HH", data, 0x2A)
        layout = order + "IIIIIIII"  # type, offset, vaddr, paddr, filesz, memsz, flags, align
    for index in range(phnum):
        fields = struct.unpack_from(layout, data, phoff + index * phentsize)
        if wide:
            kind, flags, _, address, _, _, size, _ = fields
        else:
            kind, _, address, _, _, size, flags, _ = fields
        yield kind, flags, address, size


def fault(path):
    """What keeps the program from starting, or None."""
    with open(path, "rb") as program:
        data = program.read()
    try:
        headers = list(segments(data))
    except (ValueError, struct.error) as error:
        return f"cannot read its program headers ({error})"
    writable = [(address, -(-(address + size) // PAGE) * PAGE) for kind, flags, address, size in headers
                if kind == PT_LOAD and flags & PF_W]
    for kind, _, address, size in headers:
        if kind != PT_GNU_RELRO or size == 0:
            continue
        end = address + size
        if not any(start <= address and end <= stop for start, stop in writable):
            return (f"its read-only-after-relocation range {address:#x}-{end:#x} lies outside every writable "
                    "loaded segment: where no segment maps its first page, the loader cannot protect it and the "
                    "program does not start; link it with a linker that lays it out soundly")
    return None


def main(paths):
    faults = [(path, fault(path)) for path in paths]
    for path, reason in faults:
        if reason:
            print(f"{path}: {reason}", file=sys.stderr)
    return 1 if any(reason for _, reason in faults) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
