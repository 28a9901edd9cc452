#!/usr/bin/env python3
"""Joins the menu icons' PNGs into one Windows .ico (PNG entries, as Windows Vista and later
read them), so Explorer, the task bar and the Start menu show the same rings.
Usage: make_icon.py OUTPUT.ico ICON.png..."""
import struct
import sys


def main(output, pngs):
    images = []
    for path in pngs:
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
            sys.exit(f"make_icon.py: {path}: not a PNG")
        width, height = struct.unpack(">II", data[16:24])
        images.append((width, height, data))
    images.sort()
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, bodies = b"", b""
    for width, height, data in images:
        # 256 is written as 0 in the one-byte sizes.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        bodies += data
    with open(output, "wb") as f:
        f.write(header + entries + bodies)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
