#!/usr/bin/env python3
"""Generates platform/fonts/bitmap_fonts.cpp: the 8 x 8 and 8 x 16 code page 437 fonts.

The glyphs come from the VGA console fonts of Debian's console-setup-linux package. Those
fonts are ordered by their own glyph tables, not by code page 437, so every code page 437
position is looked up by its Unicode character through the font's unicode table; a character
missing from the first font is taken from the next font of the list.

Usage: gen_bitmap_fonts.py [output.cpp]   (default: platform/fonts/bitmap_fonts.cpp)
"""

import gzip
import os
import struct
import sys

FONT_DIR = "/usr/share/consolefonts"
# Searched in order for each character. FullGreek first: Uni2 draws the double-line box
# characters with single lines and the triangles of 0x1E, 0x1F as arrows.
FONT_FAMILIES = ["FullGreek", "Uni2", "Uni1", "Lat15", "Lat2", "Lat38", "Lat7", "Greek",
                 "CyrSlav", "FullCyrSlav"]

# Positions 0..31 and 127 are pictures in code page 437, not control characters; the
# codec of Python only knows the control characters.
LOW_GLYPHS = ("\u0000\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640"
              "\u266A\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193"
              "\u2192\u2190\u221F\u2194\u25B2\u25BC")
# Alternatives a font may use for a code page 437 character instead of the canonical one.
ALTERNATIVES = {
    "\u25BA": ["\u25B6"], "\u25C4": ["\u25C0"], "\u00DF": ["\u03B2"], "\u03B2": ["\u00DF"],
    "\u00B5": ["\u03BC"], "\u03BC": ["\u00B5"], "\u2211": ["\u03A3"], "\u03A3": ["\u2211"],
    "\u2126": ["\u03A9"], "\u03A9": ["\u2126"], "\u2208": ["\u03B5"], "\u03B5": ["\u2208"],
    "\u00A0": [" "], "\u2302": ["\u25B3"],
}


# 8 x 8 glyphs drawn here in the style of the VGA font ('#' a set pixel): five characters that
# no 8 x 8 font of the package carries, and the Greek letters of 0xE0..0xEE, whose bitmaps are
# wrong in every 8 x 8 font of the package (alpha shows a sharp s, Gamma a box corner, pi a
# triple bar ...). These take precedence over the fonts.
HAND_DRAWN_8X8 = {
    "\u20A7": ["##......", "#.#.....", "#.#.#...", "##.####.", "#...#...", "#...#.#.", "#....#..", "........"],
    "\u2310": ["........", "........", "........", "######..", "##......", "##......", "........", "........"],
    "\u221E": ["........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..", "........", "........"],
    "\u2229": ["........", ".####...", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "........"],
    "\u2261": ["........", "######..", "........", "######..", "........", "######..", "........", "........"],
    "\u03B1": ["........", "........", ".###.##.", "##.###..", "##.#....", "##.###..", ".###.##.", "........"],
    "\u0393": ["######..", "##..##..", "##......", "##......", "##......", "##......", "##......", "........"],
    "\u03C0": ["........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..", "........"],
    "\u03A3": ["#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.", "#######.", "........"],
    "\u03C3": ["........", "........", ".######.", "##.##...", "##.##...", "##.##...", ".###....", "........"],
    "\u03C4": ["........", "........", ".###.##.", "##.###..", "...##...", "...##...", "...###..", "........"],
    "\u03A6": ["######..", "..##....", ".####...", "##..##..", "##..##..", ".####...", "..##....", "######.."],
    "\u0398": ["..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...", "........"],
    "\u03A9": ["..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", "........"],
    "\u03B4": ["..####..", ".##.....", "..##....", ".#####..", "##..##..", "##..##..", ".####...", "........"],
    "\u03C6": ["......##", ".....##.", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....", "##......"],
    "\u03B5": ["..####..", ".##.....", "##......", "#####...", "##......", ".##.....", "..####..", "........"],
}


def HandDrawn(rows):
    return bytes(int(row.replace(" ", ".").replace(".", "0").replace("#", "1"), 2) for row in rows)


def Cp437Char(code):
    if code < 32:
        return LOW_GLYPHS[code]
    if code == 127:
        return "\u2302"
    return bytes([code]).decode("cp437")


def ReadPsf(path):
    """Returns (height, glyph list, {char: glyph index}) of a PSF1 or PSF2 font."""
    data = gzip.open(path, "rb").read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        table = {}
        if mode & 2:
            pos = 4 + count * height
            for index in range(count):
                inSequence = False
                while True:
                    (value,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if value == 0xFFFF:
                        break
                    # After 0xFFFE come combining sequences; only single characters map.
                    inSequence = inSequence or value == 0xFFFE
                    if not inSequence:
                        table.setdefault(chr(value), index)
        return height, glyphs, table
    if data[:4] == b"\x72\xb5\x4a\x86":
        _, header_size, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        if width != 8:
            raise ValueError(f"{path}: width {width}")
        glyphs = [data[header_size + i * size:header_size + (i + 1) * size] for i in range(count)]
        table = {}
        if flags & 1:
            pos = header_size + count * size
            for index in range(count):
                end = data.index(b"\xff", pos)
                # Sequences after 0xFE are combinations; only single characters matter here.
                for part in data[pos:end].split(b"\xfe")[:1]:
                    for ch in part.decode("utf-8"):
                        table.setdefault(ch, index)
                pos = end + 1
        return height, glyphs, table
    raise ValueError(f"{path}: not a PSF font")


def BuildFont(size_suffix):
    fonts = []
    for family in FONT_FAMILIES:
        path = os.path.join(FONT_DIR, f"{family}-VGA{size_suffix}.psf.gz")
        if os.path.exists(path):
            fonts.append((family, ReadPsf(path)))
    height = fonts[0][1][0]
    result = []
    sources = {}
    for code in range(256):
        ch = Cp437Char(code)
        glyph = None
        if code == 0:
            glyph = bytes(height)
        elif height == 8 and ch in HAND_DRAWN_8X8:
            glyph = HandDrawn(HAND_DRAWN_8X8[ch])
            sources["hand"] = sources.get("hand", 0) + 1
        for candidate in [ch] + ALTERNATIVES.get(ch, []):
            for family, (h, glyphs, table) in fonts:
                if glyph is None and h == height and candidate in table:
                    glyph = glyphs[table[candidate]]
                    sources[family] = sources.get(family, 0) + 1
        if glyph is None:
            raise SystemExit(f"VGA{size_suffix}: no glyph for 0x{code:02X} U+{ord(ch):04X}")
        result.append(bytes(glyph))
    return height, result, sources


def FormatArray(name, height, glyphs):
    lines = [f"constexpr std::array<std::uint8_t, 256 * {height}> {name} = {{"]
    for code, glyph in enumerate(glyphs):
        body = ", ".join(f"0x{b:02X}" for b in glyph)
        lines.append(f"    {body},  // 0x{code:02X}")
    lines.append("};")
    return "\n".join(lines)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "platform", "fonts", "bitmap_fonts.cpp")
    h8, glyphs8, src8 = BuildFont("8")
    h16, glyphs16, src16 = BuildFont("16")
    assert h8 == 8 and h16 == 16
    text = f"""// Code page 437 bitmap fonts, 8 x 8 and 8 x 16; generated by tools/gen_bitmap_fonts.py from
// the VGA console fonts of console-setup-linux (see LICENSE-bitmap-fonts.txt). Do not edit.
#include "platform/fonts/fonts.h"

#include <array>

namespace platform {{

namespace {{

{FormatArray("Font8x8", 8, glyphs8)}

{FormatArray("Font8x16", 16, glyphs16)}

}}  // namespace

std::span<const std::uint8_t, 256 * 8> BitmapFont8x8() {{ return Font8x8; }}

std::span<const std::uint8_t, 256 * 16> BitmapFont8x16() {{ return Font8x16; }}

}}  // namespace platform
"""
    with open(out, "w", encoding="ascii") as f:
        f.write(text)
    print(f"wrote {out}; 8x8 from {src8}, 8x16 from {src16}")


if __name__ == "__main__":
    main()
