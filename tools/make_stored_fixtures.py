#!/usr/bin/env python3
"""Writes the saved graphics and settings files in which every stored field holds its own value.

The bytes are laid out here by offset, independently of the program's encoders, so that the
tests reading them pin the order and width of every field. Run from the top of the tree:

    tools/make_stored_fixtures.py tests/data/kurvomat/storage

The values below are the ones the tests expect, field by field; change both together.
"""
import struct
import sys
from pathlib import Path


def le16(v):
    return struct.pack("<h" if v < 0 else "<H", v)


def le32(v):
    return struct.pack("<i", v)


def real(v):
    return struct.pack("<d", v)


def string(capacity, text):
    data = text.encode("cp437")
    assert len(data) <= capacity
    return bytes([len(data)]) + data + bytes(capacity - len(data))


def flag(on):
    return bytes([1 if on else 0])


# Spectrum slots with values; every other slot is as an empty table holds it.
SPECTRA = {
    1: dict(x_offset=0.5, y_offset=-1.25, x_multiplier=2.5, y_multiplier=3.75, x_column=3,
            y_column=5, line_style=2, symbol="*", smoothing=0.0625, spline_points=700,
            spline_line_style=4, file_name="mess1.asc",
            points=[(0.125, 0.25, 0.375), (0.5, 0.625, 0.75)]),
    2: dict(x_offset=10.5, y_offset=-11.25, x_multiplier=12.5, y_multiplier=13.75, x_column=7,
            y_column=9, line_style=-1, symbol="+", smoothing=6.5, spline_points=80,
            spline_line_style=1, file_name="probe2.asc", points=[(1.125, 1.25, 1.375)]),
    40: dict(x_offset=41.5, y_offset=42.25, x_multiplier=43.5, y_multiplier=44.75, x_column=11,
             y_column=13, line_style=3, symbol="o", smoothing=45.125, spline_points=90,
             spline_line_style=6, file_name="letzter.asc", points=[(40.125, 40.25, 40.375)]),
}
SPECTRUM_COUNT = 2

DISPLAY = [  # (field, encoder, value) in record order, after the 2-byte type tag
    ("XMin", real, 1.5), ("XMax", real, 2.75), ("XTickStart", real, 3.125),
    ("XTickStep", real, 4.0625), ("XTickMode", le32, 5), ("XMinorTicks", le32, 6),
    ("XExponent", le32, 7), ("YMin", real, -8.5), ("YMax", real, -9.75),
    ("YTickStart", real, -10.125), ("YTickStep", real, -11.0625), ("YTickMode", le32, 12),
    ("YMinorTicks", le32, 13), ("YExponent", le32, -14), ("AxisPen", le32, 15),
    ("TickPen", le32, 16), ("LabelPen", le32, 17), ("SpectrumPen", le32, 18),
    ("XLabel", lambda t: string(33, t), "Wellenzahl / cm^-1"),
    ("YLabel", lambda t: string(33, t), "Intensit\u00e4t"),
    ("XLog", flag, True), ("YLog", flag, False), ("XDecimals", le32, 23),
    ("YDecimals", le32, 24), ("Font", le32, 2), ("HeightToWidth", le32, 26),
    ("LabelSize", le32, 27), ("ScaleLabelSize", le32, 28), ("SymbolSize", le32, 29),
    ("ShrinkFactor", real, 0.875), ("SoftClip", flag, False), ("ShowFileNames", flag, True),
    ("PlotFileName", lambda t: string(12, t), "bild.plt"), ("SaveGraphic", flag, False),
]
FRAME_TOP_RIGHT = True  # the one field the 1.1 form lacks

# (type index, x, y, angle, hJustify, vJustify, text or None)
ANNOTATIONS = [
    (5, 100.5, 1.25, 10.5, 1, 2, "X-Wert"),
    (6, 200.5, 2.25, 20.5, 2, 0, "Y-Wert"),
    (7, 300.5, 3.25, 30.5, 0, 1, "Peak \u00b5"),
    (8, 400.5, 4.25, 40.5, 1, 0, None),
    (9, 500.5, 5.25, 90.5, 2, 1, "x-Titel"),
    (10, 600.5, 6.25, 60.5, 0, 2, "y-Titel"),
    (11, 700.5, 7.25, 70.5, 1, 1, "alt x"),
    (12, 800.5, 8.25, 80.5, 2, 2, "alt y"),
]


def spectrum_record(slot):
    s = SPECTRA.get(slot)
    if s is None:  # an empty slot: zeros, the blank symbol, no file
        r = bytes(20) + real(0) * 4 + le16(0) * 3 + string(1, " ") + real(0) + le16(0) + \
            le16(0) + string(79, "")
    else:
        r = (bytes(20) + real(s["x_offset"]) + real(s["y_offset"]) + real(s["x_multiplier"]) +
             real(s["y_multiplier"]) + le16(s["x_column"]) + le16(s["y_column"]) +
             le16(s["line_style"]) + string(1, s["symbol"]) + real(s["smoothing"]) +
             le16(s["spline_points"]) + le16(s["spline_line_style"]) +
             string(79, s["file_name"]))
    assert len(r) == 152
    return r


def table_block(version11):
    block = le16(SPECTRUM_COUNT) + b"".join(spectrum_record(n) for n in range(1, 41))
    if version11:
        block += bytes(2)
    return block


def point_lists():
    out = b""
    for n in range(1, 41):
        for x, y, sigma in SPECTRA.get(n, {}).get("points", []):
            out += le16(2) + real(x) + real(y) + real(sigma)
        out += le16(0)
    return out


def display_record(version11):
    r = bytes(2) + b"".join(encode(value) for _, encode, value in DISPLAY)
    if not version11:
        r += flag(FRAME_TOP_RIGHT)
    assert len(r) == (228 if version11 else 229)
    return r


def annotations():
    out = b""
    for index, x, y, angle, h, v, text in ANNOTATIONS:
        out += le16(index) + real(x) + real(y) + real(angle) + bytes(2) + le16(h) + le16(v)
        if text is None:
            out += bytes(4)
        else:
            data = text.encode("cp437")
            out += bytes([1, 0, 0, 0]) + bytes([len(data)]) + data
    return out + le16(0)


def main():
    folder = Path(sys.argv[1])
    files = {
        "all-fields.kvg": table_block(False) + point_lists() + le16(13) + display_record(False) +
        annotations(),
        "all-fields-v11.kvg": table_block(True) + point_lists() + display_record(True) +
        annotations(),
        "all-fields.ini": le16(13) + display_record(False),
        "all-fields-v11.ini": le16(3) + display_record(True),
    }
    for name, data in files.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
