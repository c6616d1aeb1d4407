#!/usr/bin/env python3
"""Generates platform/fonts/stroke_fonts.cpp: stroke fonts 1 (triplex), 2 (small), 3 (sans-serif).

Source glyphs are the Hershey fonts of Debian's hershey-fonts-data (see LICENSE-hershey.txt):
rowmant for the triplex font, rowmans scaled down for the small font, futural for the
sans-serif font, with Greek letters, mathematical signs and script f from the companion
Hershey sets. The letters of code page 437 that Hershey lacks (umlauts, accented letters, ß,
fractions, currency signs) are composed from Hershey glyphs plus accents drawn here.

Each font is laid out as a classic stroke font file:
  "PK" 0x08 0x08, description, 0x1A, 16-bit offset of the stroke header (128), zero padding;
  stroke header: "+", count (16 bit), unused, first char, offset of the stroke definitions
  from the header (16 bit), unused, top, unused, bottom, 5 unused bytes;
  count 16-bit offsets into the stroke definitions, count widths of one byte,
  the stroke definitions: 2-byte commands, bit 7 of both bytes the opcode
  ((1,0) move, (1,1) draw, bit 7 of byte 0 clear ends the glyph), the low 7 bits x and y in
  two's complement, y upward from the baseline. Every glyph ends with a move to (width, 0).

Hershey coordinates have y downward, capitals from -12 to the baseline at 9, x-height at -5
and descenders to 16. Composition works in those coordinates (as floats); each glyph is
scaled and rounded to font units only at the end.

Usage: gen_stroke_fonts.py [output.cpp]   (default: platform/fonts/stroke_fonts.cpp)
"""

import math
import os
import sys

HERSHEY_DIR = "/usr/share/hershey-fonts"
FIRST_CHAR = 32
CHAR_COUNT = 224
HEADER_OFFSET = 128
BASELINE = 9  # Hershey y of the baseline
CAP_TOP = -12
X_HEIGHT = -5


class Glyph:
    """Hershey glyph: left and right bearing and polylines of (x, y), y downward."""

    def __init__(self, left, right, strokes):
        self.left = left
        self.right = right
        self.strokes = [list(s) for s in strokes]

    def Points(self):
        return [p for s in self.strokes for p in s]

    def InkX(self):
        pts = self.Points()
        return (min(p[0] for p in pts), max(p[0] for p in pts)) if pts else (0, 0)

    def InkY(self):
        pts = self.Points()
        return (min(p[1] for p in pts), max(p[1] for p in pts)) if pts else (0, 0)

    def Shifted(self, dx, dy=0.0):
        return Glyph(self.left + dx, self.right + dx,
                     [[(x + dx, y + dy) for x, y in s] for s in self.strokes])

    def Scaled(self, factor, cx, cy):
        """Scaled about (cx, cy), bearings included."""
        def S(x, y):
            return (cx + (x - cx) * factor, cy + (y - cy) * factor)
        return Glyph(cx + (self.left - cx) * factor, cx + (self.right - cx) * factor,
                     [[S(x, y) for x, y in s] for s in self.strokes])

    def Rotated180(self, cx, cy):
        return Glyph(2 * cx - self.right, 2 * cx - self.left,
                     [[(2 * cx - x, 2 * cy - y) for x, y in s] for s in self.strokes])

    def With(self, strokes):
        return Glyph(self.left, self.right, self.strokes + [list(s) for s in strokes])


def ReadJhf(name):
    """Glyphs of a .jhf file in file order (ASCII 32 onward, maybe one glyph more)."""
    with open(os.path.join(HERSHEY_DIR, name + ".jhf"), encoding="latin-1") as f:
        text = f.read()
    glyphs = []
    pos = 0
    while True:
        while pos < len(text) and text[pos] in "\r\n":
            pos += 1
        if pos + 8 > len(text):
            break
        count = int(text[pos + 5:pos + 8])
        pos += 8
        body = []
        while len(body) < 2 * count:
            if text[pos] not in "\r\n":
                body.append(text[pos])
            pos += 1
        left, right = ord(body[0]) - 82, ord(body[1]) - 82
        strokes, current = [], []
        for i in range(1, count):
            a, b = body[2 * i], body[2 * i + 1]
            if a == " " and b == "R":  # pen up
                if current:
                    strokes.append(current)
                current = []
            else:
                current.append((ord(a) - 82, ord(b) - 82))
        if current:
            strokes.append(current)
        glyphs.append(Glyph(left, right, strokes))
    return glyphs


class Source:
    """Glyphs of one .jhf file, looked up by their ASCII position."""

    def __init__(self, name):
        self.glyphs = ReadJhf(name)

    def __getitem__(self, ch):
        return self.glyphs[ord(ch) - 32]

    def Extra(self):
        """The glyph after '~', which some files carry."""
        return self.glyphs[95]


# Where the Greek letters of code page 437 sit: timesg.jhf puts them at their Latin
# look-alikes, greeks.jhf in Greek alphabetical order from 'A' and 'a' (alpha, beta, gamma ...).
GREEK_PHONETIC = {"alpha": "a", "Gamma": "G", "pi": "p", "Sigma": "S", "sigma": "s",
                  "mu": "m", "tau": "t", "Phi": "F", "Theta": "Q", "Omega": "W",
                  "delta": "d", "phi": "f", "epsilon": "e"}
GREEK_ALPHABETICAL = {"alpha": "a", "Gamma": "C", "pi": "p", "Sigma": "R", "sigma": "r",
                      "mu": "l", "tau": "s", "Phi": "U", "Theta": "H", "Omega": "X",
                      "delta": "d", "phi": "u", "epsilon": "e"}


def Line(*points):
    return list(points)


def Parallel(stroke, dx, dy):
    return [(x + dx, y + dy) for x, y in stroke]


class FontBuilder:
    """Builds the 224 glyphs of one font from its Hershey sources."""

    def __init__(self, spec):
        self.spec = spec
        self.main = Source(spec["main"])
        self.greek = Source(spec["greek"])
        self.greekMap = spec["greekMap"]
        self.math = Source("mathlow")
        self.script = Source(spec["script"])
        self.heavy = spec["heavy"]  # triplex: accents and hand-drawn lines in two strokes

    # --- pieces -------------------------------------------------------------------------

    def Weighted(self, strokes, offset=(0.7, 0.0)):
        """Hand-drawn lines, doubled in a heavy font so that they match its stroke weight."""
        if not self.heavy:
            return strokes
        return strokes + [Parallel(s, *offset) for s in strokes]

    def Dot(self):
        """The i dot of the font, centred on (0, 0)."""
        i = self.main["i"]
        dots = [s for s in i.strokes if max(p[1] for p in s) < X_HEIGHT - 1]
        pts = [p for s in dots for p in s]
        cx = (min(p[0] for p in pts) + max(p[0] for p in pts)) / 2
        cy = (min(p[1] for p in pts) + max(p[1] for p in pts)) / 2
        return [[(x - cx, y - cy) for x, y in s] for s in dots], cy

    def Dotless(self, glyph):
        return Glyph(glyph.left, glyph.right,
                     [s for s in glyph.strokes if max(p[1] for p in s) >= X_HEIGHT - 1])

    @staticmethod
    def Centre(glyph):
        lo, hi = glyph.InkX()
        return (lo + hi) / 2

    def AccentZone(self, upper):
        """(bottom, top) y of an accent above a capital or a small letter."""
        return (-13.5, -17) if upper else (-8, -12)

    def Accent(self, kind, cx, upper):
        bottom, top = self.AccentZone(upper)
        mid = (bottom + top) / 2
        if kind == "diaeresis":
            dot, dotY = self.Dot()
            y = -15.5 if upper else dotY
            spread = 4 if upper else 3
            return [[(x + cx + side * spread, yy + y) for x, yy in s]
                    for side in (-1, 1) for s in dot]
        if kind == "acute":
            return self.Weighted([Line((cx - 1.5, bottom), (cx + 2, top))], (0.8, 0))
        if kind == "grave":
            return self.Weighted([Line((cx + 1.5, bottom), (cx - 2, top))], (-0.8, 0))
        if kind == "circumflex":
            return self.Weighted([Line((cx - 3.5, bottom), (cx, top), (cx + 3.5, bottom))],
                                 (0, 0.8))
        if kind == "tilde":
            w = [(-4, 1), (-3, 0), (-2, -0.5), (-1, 0), (1, 1), (2, 1.5), (3, 1), (4, 0)]
            return self.Weighted([[(cx + x, mid + y) for x, y in w]], (0, 0.8))
        if kind == "ring":
            r = 1.8
            ring = [(cx + r * math.cos(k * math.pi / 4), mid + r * math.sin(k * math.pi / 4))
                    for k in range(9)]
            return [ring]
        if kind == "cedilla":
            hook = [(cx + 0.5, BASELINE), (cx - 0.5, BASELINE + 2), (cx + 1.5, BASELINE + 2),
                    (cx + 2.5, BASELINE + 3), (cx + 1.5, BASELINE + 4.5), (cx - 1.5, BASELINE + 4.5)]
            return self.Weighted([hook], (0.7, 0))
        raise ValueError(kind)

    def Accented(self, base, kind, upper=None):
        glyph = self.main[base]
        if base == "i":
            glyph = self.Dotless(glyph)
        if upper is None:
            upper = base.isupper()
        return glyph.With(self.Accent(kind, self.Centre(glyph), upper))

    def GreekLetter(self, name):
        return self.greek[self.greekMap[name]]

    def Superscript(self, ch):
        """A small raised copy of a character: its top at cap height, 0.6 of the size."""
        glyph = self.main[ch].Scaled(0.6, self.main[ch].left, CAP_TOP)
        return glyph

    def Fraction(self, numerator, denominator):
        num = self.main[numerator].Scaled(0.5, 0, CAP_TOP).Shifted(-3, 0)
        den = self.main[denominator].Scaled(0.5, 0, BASELINE).Shifted(4, 0)
        slash = self.Weighted([Line((-5, 5), (5, -9))])
        return Glyph(-10, 10, num.strokes + den.strokes + slash)

    def Guillemets(self, ch):
        small = self.main[ch].Scaled(0.6, 0, 0)
        lo, hi = small.InkX()
        step = (hi - lo) + 1.5
        pair = small.strokes + small.Shifted(step).strokes
        return Glyph(lo - 2, hi + step + 2, pair)

    def Inverted(self, ch):
        glyph = self.main[ch]
        return glyph.Rotated180((glyph.left + glyph.right) / 2, (CAP_TOP + BASELINE) / 2).Shifted(0, 5)

    def Raised(self, ch, factor, y):
        """A copy scaled about its ink centre and moved so that its centre is at height y."""
        glyph = self.main[ch]
        lo, hi = glyph.InkY()
        cx = (glyph.left + glyph.right) / 2
        return glyph.Scaled(factor, cx, (lo + hi) / 2).Shifted(0, y - (lo + hi) / 2)

    def StemX(self, glyph):
        """x of the longest vertical line of a glyph (the stem of E, P ...)."""
        best, bestLen = 0, -1
        for s in glyph.strokes:
            for (x0, y0), (x1, y1) in zip(s, s[1:]):
                if x0 == x1 and abs(y1 - y0) > bestLen:
                    best, bestLen = x0, abs(y1 - y0)
        return best

    def LigatureAe(self, upper):
        if upper:
            e = self.main["E"]
            stem = self.StemX(e)
            dx = 9 - stem + e.left
            e = e.Shifted(dx)
            stem += dx
            left = stem - 11
            diag = self.Weighted([Line((left, BASELINE), (stem, CAP_TOP)),
                                  Line((left + 4.5, 1.5), (stem, 1.5))], (0.8, 0))
            return Glyph(left - 2, e.right, e.strokes + diag)
        a, e = self.main["a"], self.main["e"]
        dx = a.InkX()[1] - e.InkX()[0] - 2
        e = e.Shifted(dx)
        return Glyph(a.left, e.right, a.strokes + e.strokes)

    def Pound(self):
        strokes = [Line((4, -8), (3.5, -10), (2, -11.5), (0, -12), (-2, -11.5), (-3, -10),
                        (-3, -6), (-2.5, -1), (-3, 4), (-4.5, 7.5), (-6, 9), (6, 9)),
                   Line((-6.5, -2), (3, -2))]
        return Glyph(-9, 9, self.Weighted(strokes))

    def SharpS(self):
        strokes = [Line((-5, BASELINE), (-5, -5), (-4.7, -8), (-3.5, -10.5), (-1.5, -12),
                        (0.5, -12), (2.5, -11), (3.5, -9.5), (3.5, -7.5), (2.5, -6), (0.5, -5),
                        (2.5, -4.3), (4.5, -2.5), (5.5, 0), (5.5, 3), (4.5, 6), (2.5, 8),
                        (0.5, 9), (-1.5, 8.5))]
        if self.heavy:
            # A stem of three lines and a serif at its foot, like the stems of the font.
            strokes += [Line((-4, BASELINE), (-4, -6)), Line((-6, BASELINE), (-6, -4.5)),
                        Line((-8, BASELINE), (-3, BASELINE)),
                        Parallel(strokes[0][9:18], -1, 0), Parallel(strokes[0][3:8], 0.7, 1)]
        return Glyph(-8, 9, strokes)

    def Drawn(self, strokes, left=-8, right=8):
        """A glyph drawn here from lines in Hershey coordinates."""
        return Glyph(left, right, self.Weighted(strokes))

    def FilledSquare(self):
        strokes = [Line((-4, y / 2), (4, y / 2)) for y in range(-6, 11)]
        strokes.append(Line((-4, -3), (-4, 5), (4, 5), (4, -3), (-4, -3)))
        return Glyph(-7, 7, strokes)

    def Caret(self):
        source = self.spec["caret"]
        return Source(source[0])[source[1]]

    def Degree(self):
        kind, name = self.spec["degree"]
        if kind == "extra":
            return Source(name).Extra()
        return Source(name)[kind]

    # --- the code page -----------------------------------------------------------------

    def Build(self):
        """Glyphs for the codes FIRST_CHAR .. FIRST_CHAR + CHAR_COUNT - 1 (None: width 0)."""
        m = self.main
        glyphs = {}
        for code in range(32, 127):
            glyphs[code] = m[chr(code)]
        # futural's period and its relatives float three units above the baseline, which
        # makes "1.5" read badly; they are moved down onto it.
        for ch in self.spec.get("lowerPunctuation", ""):
            glyphs[ord(ch)] = m[ch].Shifted(0, 3)
        for ch, (left, right) in self.spec.get("bearings", {}).items():
            glyphs[ord(ch)] = Glyph(left, right, m[ch].strokes)
        glyphs[ord("^")] = self.Caret()
        glyphs[0x7F] = self.Drawn([Line((-6, BASELINE), (-6, -2), (0, -8), (6, -2), (6, BASELINE),
                                      (-6, BASELINE))])
        accented = {
            0x80: ("C", "cedilla"), 0x81: ("u", "diaeresis"), 0x82: ("e", "acute"),
            0x83: ("a", "circumflex"), 0x84: ("a", "diaeresis"), 0x85: ("a", "grave"),
            0x86: ("a", "ring"), 0x87: ("c", "cedilla"), 0x88: ("e", "circumflex"),
            0x89: ("e", "diaeresis"), 0x8A: ("e", "grave"), 0x8B: ("i", "diaeresis"),
            0x8C: ("i", "circumflex"), 0x8D: ("i", "grave"), 0x8E: ("A", "diaeresis"),
            0x8F: ("A", "ring"), 0x90: ("E", "acute"), 0x93: ("o", "circumflex"),
            0x94: ("o", "diaeresis"), 0x95: ("o", "grave"), 0x96: ("u", "circumflex"),
            0x97: ("u", "grave"), 0x98: ("y", "diaeresis"), 0x99: ("O", "diaeresis"),
            0x9A: ("U", "diaeresis"), 0xA0: ("a", "acute"), 0xA1: ("i", "acute"),
            0xA2: ("o", "acute"), 0xA3: ("u", "acute"), 0xA4: ("n", "tilde"),
            0xA5: ("N", "tilde"),
        }
        for code, (base, kind) in accented.items():
            glyphs[code] = self.Accented(base, kind)
        glyphs[0x91] = self.LigatureAe(False)
        glyphs[0x92] = self.LigatureAe(True)
        c = m["c"]
        cx = self.Centre(c)
        glyphs[0x9B] = c.With(self.Weighted([Line((cx, -8), (cx, 12))]))
        glyphs[0x9C] = self.Pound()
        y = m["Y"]
        cx = self.Centre(y)
        glyphs[0x9D] = y.With(self.Weighted([Line((cx - 5, 0), (cx + 5, 0)),
                                             Line((cx - 5, 3.5), (cx + 5, 3.5))], (0, 0.7)))
        p, t = m["P"], m["t"]
        glyphs[0x9E] = Glyph(p.left, p.right + (t.right - t.left) - 3,
                             p.strokes + t.Shifted(p.right - t.left - 3).strokes)
        glyphs[0x9F] = self.script["f"]
        for code, ch in ((0xA6, "a"), (0xA7, "o")):
            small = self.Superscript(ch)
            lo, hi = small.InkX()
            under = small.InkY()[1] + 2
            glyphs[code] = small.With(self.Weighted([Line((lo, under), (hi, under))], (0, 0.7)))
        glyphs[0xA8] = self.Inverted("?")
        glyphs[0xA9] = self.Drawn([Line((7, -2), (-7, -2), (-7, 3))])
        glyphs[0xAA] = self.Drawn([Line((-7, -2), (7, -2), (7, 3))])
        glyphs[0xAB] = self.Fraction("1", "2")
        glyphs[0xAC] = self.Fraction("1", "4")
        glyphs[0xAD] = self.Inverted("!")
        glyphs[0xAE] = self.Guillemets("<")
        glyphs[0xAF] = self.Guillemets(">")
        # 0xB0 .. 0xDF: shades, box drawing and blocks stay at width 0.
        glyphs[0xE0] = self.GreekLetter("alpha")
        glyphs[0xE1] = self.SharpS()
        for code, name in ((0xE2, "Gamma"), (0xE3, "pi"), (0xE4, "Sigma"), (0xE5, "sigma"),
                           (0xE6, "mu"), (0xE7, "tau"), (0xE8, "Phi"), (0xE9, "Theta"),
                           (0xEA, "Omega"), (0xEB, "delta"), (0xED, "phi"), (0xEE, "epsilon")):
            glyphs[code] = self.GreekLetter(name)
        math_glyphs = {0xEC: "_", 0xEF: "g", 0xF0: "@", 0xF1: "!", 0xF2: "'", 0xF3: "&",
                       0xF6: "x", 0xFB: "b"}
        for code, ch in math_glyphs.items():
            glyphs[code] = self.math[ch]
        tilde = self.math.Extra()
        glyphs[0xF7] = Glyph(tilde.left, tilde.right,
                             tilde.Shifted(0, -2.5).strokes + tilde.Shifted(0, 2.5).strokes)
        glyphs[0xF4] = self.Drawn([Line((0, 16), (0, -8), (0.5, -10), (1.5, -11.5), (3, -12),
                                      (4, -11.5), (4.5, -10.5))], -5, 5)
        glyphs[0xF5] = self.Drawn([Line((0, -12), (0, 12), (-0.5, 14), (-1.5, 15.5), (-3, 16),
                                      (-4, 15.5), (-4.5, 14.5))], -5, 5)
        glyphs[0xF8] = self.Degree()
        glyphs[0xF9] = self.Raised(".", 1.3, (X_HEIGHT + BASELINE) / 2)
        glyphs[0xFA] = self.Raised(".", 1.0, (X_HEIGHT + BASELINE) / 2)
        glyphs[0xFC] = self.Superscript("n")
        glyphs[0xFD] = self.Superscript("2")
        glyphs[0xFE] = self.FilledSquare()
        glyphs[0xFF] = m[" "]
        return [glyphs.get(code) for code in range(FIRST_CHAR, FIRST_CHAR + CHAR_COUNT)]


def Round(v):
    return math.floor(v + 0.5)


def Simplify(points, tolerance):
    """Douglas-Peucker on rounded points: removes the staircases that rounding a dense curve
    to a coarse grid leaves, keeping every point that is farther than tolerance off the line."""
    if tolerance <= 0 or len(points) < 3:
        return points
    (x0, y0), (x1, y1) = points[0], points[-1]
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    worst, worstIndex = -1.0, 0
    for i in range(1, len(points) - 1):
        px, py = points[i]
        d = (abs(dy * (px - x0) - dx * (py - y0)) / length if length
             else math.hypot(px - x0, py - y0))
        if d > worst:
            worst, worstIndex = d, i
    if worst <= tolerance:
        return [points[0], points[-1]]
    return (Simplify(points[:worstIndex + 1], tolerance)[:-1]
            + Simplify(points[worstIndex:], tolerance))


def Encode(glyph, scale, code, tolerance=0.0):
    """Stroke commands of one glyph in font units: list of (x, y, draw) and the width."""
    if glyph is None:
        return [(0, 0, False)], 0
    width = Round((glyph.right - glyph.left) * scale)
    commands = []
    seen = set()
    pen = None
    for stroke in glyph.strokes:
        exact = [((x - glyph.left) * scale, (BASELINE - y) * scale) for x, y in stroke]
        xs, ys = [p[0] for p in exact], [p[1] for p in exact]
        dot = len(stroke) > 2 and stroke[0] == stroke[-1]
        if dot and max(xs) - min(xs) <= 1.0 and max(ys) - min(ys) <= 1.0:
            # A dot (i dot, period) shrunk to one unit: one point reads better than
            # the triangle that rounding its outline gives.
            centre = (Round((min(xs) + max(xs)) / 2), Round((min(ys) + max(ys)) / 2))
            pts = [centre, centre]
        else:
            pts = []
            for x, y in exact:
                p = (Round(x), Round(y))
                if not pts or pts[-1] != p:
                    pts.append(p)
            closed = len(pts) > 2 and pts[0] == pts[-1]
            if closed:
                # Split a closed outline so that the simplification keeps its far side.
                far = max(range(len(pts)), key=lambda i: math.dist(pts[0], pts[i]))
                pts = Simplify(pts[:far + 1], tolerance)[:-1] + Simplify(pts[far:], tolerance)
            else:
                pts = Simplify(pts, tolerance)
        if len(pts) == 1:
            pts.append(pts[0])  # a dot: draw it as a line of length zero
        key = tuple(pts)
        if key in seen or key[::-1] in seen:
            continue  # strokes that rounding made identical
        seen.add(key)
        if pen != pts[0]:
            commands.append((pts[0][0], pts[0][1], False))
        for p in pts[1:]:
            commands.append((p[0], p[1], True))
        pen = pts[-1]
    commands.append((width, 0, False))
    for x, y, _ in commands:
        if not (-64 <= x <= 63 and -64 <= y <= 63):
            raise SystemExit(f"code 0x{code:02X}: ({x}, {y}) outside the 7-bit range")
    return commands, width


def FontBytes(spec):
    glyphs = FontBuilder(spec).Build()
    scale = spec["scale"]
    strokeData = bytearray()
    offsets, widths = [], []
    for index, glyph in enumerate(glyphs):
        code = FIRST_CHAR + index
        commands, width = Encode(glyph, scale, code, spec["tolerance"])
        offsets.append(len(strokeData))
        widths.append(width)
        for x, y, draw in commands:
            strokeData += bytes([0x80 | (x & 0x7F), (0x80 if draw else 0) | (y & 0x7F)])
        strokeData += b"\x00\x00"  # end of the glyph
    if len(strokeData) > 0xFFFF:
        raise SystemExit(f"font {spec['number']}: stroke data too large")
    description = ("PK\x08\x08" + spec["description"]).encode("ascii")
    prologue = description + b"\x1a" + HEADER_OFFSET.to_bytes(2, "little")
    assert len(prologue) <= HEADER_OFFSET
    prologue += bytes(HEADER_OFFSET - len(prologue))
    n = CHAR_COUNT
    strokeOffset = 16 + 3 * n
    header = bytearray(16)
    header[0] = ord("+")
    header[1:3] = n.to_bytes(2, "little")
    header[4] = FIRST_CHAR
    header[5:7] = strokeOffset.to_bytes(2, "little")
    header[8] = spec["top"] & 0xFF
    header[10] = spec["bottom"] & 0xFF
    tables = b"".join(o.to_bytes(2, "little") for o in offsets) + bytes(widths)
    return bytes(prologue) + bytes(header) + tables + bytes(strokeData), offsets


# top - bottom is the font height the text engine scales by; capitals reach from the
# baseline to top, descenders down to bottom.
FONTS = [
    {"number": 1, "name": "Triplex", "main": "rowmant", "greek": "timesg",
     "greekMap": GREEK_PHONETIC, "script": "scriptc", "heavy": True,
     "caret": ("timesg", "^"), "degree": ("extra", "rowmant"),
     # rowmant gives J the bearings -8, -8 (no advance at all); 8 leaves the space of I.
     "bearings": {"J": (-8, 8)},
     "top": 23, "bottom": -8, "scale": 23 / 21, "tolerance": 0.0,
     "description": "Triplex stroke font, code page 437, from the Hershey font rowmant"},
    {"number": 2, "name": "Small", "main": "rowmans", "greek": "greeks",
     "greekMap": GREEK_ALPHABETICAL, "script": "scripts", "heavy": False,
     "caret": ("futural", "^"), "degree": ("extra", "rowmans"),
     "top": 7, "bottom": -2, "scale": 7 / 21, "tolerance": 0.6,
     "description": "Small stroke font, code page 437, from the Hershey font rowmans"},
    {"number": 3, "name": "SansSerif", "main": "futural", "greek": "greeks",
     "greekMap": GREEK_ALPHABETICAL, "script": "scripts", "heavy": False,
     "caret": ("futural", "^"), "degree": ("extra", "rowmans"), "lowerPunctuation": ".,:;",
     "top": 24, "bottom": -8, "scale": 24 / 21, "tolerance": 0.0,
     "description": "Sans-serif stroke font, code page 437, from the Hershey font futural"},
]


def FormatFont(spec, data, offsets):
    header = HEADER_OFFSET + 16 + 3 * CHAR_COUNT
    glyphStarts = {header + o: FIRST_CHAR + i for i, o in enumerate(offsets)}
    lines = [f"// Font {spec['number']}: {spec['description']}; top {spec['top']}, "
             f"bottom {spec['bottom']}.",
             f"constexpr std::array<std::uint8_t, {len(data)}> {spec['name']}Font = {{"]
    regions = [(0, HEADER_OFFSET, "prologue"), (HEADER_OFFSET, HEADER_OFFSET + 16, "header"),
               (HEADER_OFFSET + 16, HEADER_OFFSET + 16 + 2 * CHAR_COUNT, "offsets"),
               (HEADER_OFFSET + 16 + 2 * CHAR_COUNT, header, "widths")]
    for start, end, label in regions:
        lines.append(f"    // {label}")
        for pos in range(start, end, 16):
            chunk = data[pos:min(pos + 16, end)]
            lines.append("    " + " ".join(f"0x{b:02X}," for b in chunk))
    starts = sorted(glyphStarts)
    for i, start in enumerate(starts):
        end = starts[i + 1] if i + 1 < len(starts) else len(data)
        code = glyphStarts[start]
        label = chr(code) if 33 <= code < 127 and chr(code) not in "\\" else f"0x{code:02X}"
        lines.append(f"    // {label}")
        for pos in range(start, end, 16):
            chunk = data[pos:min(pos + 16, end)]
            lines.append("    " + " ".join(f"0x{b:02X}," for b in chunk))
    lines.append("};")
    return "\n".join(lines)


def AllFonts():
    return {spec["number"]: FontBytes(spec) for spec in FONTS}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "platform", "fonts", "stroke_fonts.cpp")
    fonts = AllFonts()
    arrays = "\n\n".join(FormatFont(spec, *fonts[spec["number"]]) for spec in FONTS)
    cases = "\n".join(f"    case {spec['number']}:\n      return {spec['name']}Font;"
                      for spec in FONTS)
    text = f"""// Stroke fonts 1 (triplex), 2 (small) and 3 (sans-serif) in the stroke font file layout;
// generated by tools/gen_stroke_fonts.py from the Hershey fonts (see LICENSE-hershey.txt).
// Do not edit.
#include "platform/fonts/fonts.h"

#include <array>

namespace platform {{

namespace {{

{arrays}

}}  // namespace

std::span<const std::uint8_t> StrokeFontData(int font) {{
  switch (font) {{
{cases}
    default:
      return {{}};
  }}
}}

}}  // namespace platform
"""
    with open(out, "w", encoding="ascii") as f:
        f.write(text)
    print(f"wrote {out}: " + ", ".join(f"font {k} {len(v[0])} bytes" for k, v in fonts.items()))


if __name__ == "__main__":
    main()
