#!/usr/bin/env python3
"""Renders the stroke fonts of gen_stroke_fonts.py as PNG sheets, for looking at the glyphs.

Reads the font bytes as the text engine does (first 0x1A, header offset, "+" header, offsets,
widths, 2-byte commands) and draws every glyph of 32..255 in a grid, labelled with its code
page 437 character from the 8 x 16 bitmap font, plus a few lines of German sample text with
the glyph widths as advance. Python standard library only.

Usage: font_sample.py [output directory]   (default: the current directory)
writes stroke_font_<n>.png for n = 1, 2, 3.
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_bitmap_fonts  # noqa: E402
import gen_stroke_fonts  # noqa: E402

SAMPLE = [
    "Gr\x94\xE1e \x84nderung \x9Aberlauf \x8Erger \x99l s\x81\xE1 Stra\xE1e",
    "Wellenl\x84nge / nm  Intensit\x84t  10\xFD cm\xFD  \xE6A  25\xF8C  \xF11.5%",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789",
    "\x82\x8A\x88\x89 \x85\xA0\x83\x86 \xA4\xA5 \x87\x80 \x91\x92 \xE0\xE3\xE4\xE5\xEA \xAB\xAC \xAE\xAF \xA8\xAD \x9B\x9C\x9D\x9F",
]


def ParseFont(data):
    """(first, widths, glyph commands) read by the layout of a stroke font."""
    header = struct.unpack_from("<H", data, data.index(0x1A) + 1)[0]
    assert data[header] == ord("+")
    n = data[header + 1]
    first = data[header + 4]
    strokes = header + struct.unpack_from("<H", data, header + 5)[0]
    top = struct.unpack_from("b", data, header + 8)[0]
    bottom = struct.unpack_from("b", data, header + 10)[0]
    widths = data[header + 16 + 2 * n:header + 16 + 3 * n]
    glyphs = []
    for i in range(n):
        pos = strokes + struct.unpack_from("<H", data, header + 16 + 2 * i)[0]
        commands = []
        while data[pos] & 0x80:
            x = data[pos] & 0x7F
            y = data[pos + 1] & 0x7F
            x = x - 128 if x & 0x40 else x
            y = y - 128 if y & 0x40 else y
            commands.append((x, y, bool(data[pos + 1] & 0x80)))
            pos += 2
        glyphs.append(commands)
    return first, top, bottom, list(widths), glyphs


class Image:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray([255]) * (width * height)

    def Set(self, x, y, value):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = value

    def Line(self, x0, y0, x1, y1, value=0):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.Set(x0, y0, value)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def Text(self, x, y, codes, font16):
        for i, code in enumerate(codes):
            for row in range(16):
                bits = font16[code][row]
                for col in range(8):
                    if bits & (0x80 >> col):
                        self.Set(x + 8 * i + col, y + row, 0)

    def Write(self, path):
        raw = b"".join(b"\0" + bytes(self.pixels[y * self.width:(y + 1) * self.width])
                       for y in range(self.height))

        def Chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body)))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n"
                    + Chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 0, 0, 0, 0))
                    + Chunk(b"IDAT", zlib.compress(raw)) + Chunk(b"IEND", b""))


def DrawGlyph(image, commands, ox, oy, scale):
    pen = None
    for x, y, draw in commands:
        p = (ox + round(x * scale), oy - round(y * scale))
        if draw and pen is not None:
            image.Line(pen[0], pen[1], p[0], p[1])
        pen = p


def Sheet(data, path, font16):
    first, top, bottom, widths, glyphs = ParseFont(data)
    fh = top - bottom
    scale = 48 / fh  # every font drawn at the same height
    cols, cell = 16, 84
    rows = (len(glyphs) + cols - 1) // cols
    sampleHeight = 70 * len(SAMPLE)
    image = Image(cols * cell, rows * (cell + 16) + sampleHeight)
    for i, commands in enumerate(glyphs):
        cx, cy = (i % cols) * cell, (i // cols) * (cell + 16)
        image.Text(cx + 2, cy, [first + i], font16)
        ox, oy = cx + 14, cy + 16 + round(top * scale) + 10
        # Baseline and advance in grey, so widths can be judged.
        image.Line(ox, oy, ox + round(widths[i] * scale), oy, 170)
        image.Line(ox, oy - round(top * scale), ox, oy - round(bottom * scale), 210)
        DrawGlyph(image, commands, ox, oy, scale)
    y = rows * (cell + 16) + 50
    for line in SAMPLE:
        x = 10
        for ch in line.encode("latin-1"):
            index = ch - first if first <= ch < first + len(glyphs) else 0
            DrawGlyph(image, glyphs[index], x, y, scale * 0.6)
            x += round(widths[index] * scale * 0.6)
        y += 70 * 0.6 + 20
        y = round(y)
    image.Write(path)


def main():
    outDir = sys.argv[1] if len(sys.argv) > 1 else "."
    _, glyphs16, _ = gen_bitmap_fonts.BuildFont("16")
    for number, (data, _) in gen_stroke_fonts.AllFonts().items():
        path = os.path.join(outDir, f"stroke_font_{number}.png")
        Sheet(data, path, glyphs16)
        print("wrote", path)


if __name__ == "__main__":
    main()
