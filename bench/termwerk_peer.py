# The same work as ‹termwerk [d] = [fa] - [fb]›, written with numpy for the speed comparison:
# read two spectrum files (comment lines skipped, falling files reversed), combine them on the
# grid of the one that starts at the larger x, cut at its point nearest to the other's end,
# interpolating the other linearly (the outermost segments extended beyond its ends), and write
# the result file with its comment lines, six significant digits, four exponent digits, CR LF.
# Usage: python3 termwerk_peer.py out.asc fa.asc fb.asc   (numpy from python3-numpy)
import sys

import numpy as np


def load(name):
    data = np.loadtxt(name, comments="#", usecols=(0, 1), ndmin=2)
    x, y = data[:, 0], data[:, 1]
    if len(x) > 1 and x[-1] < x[0]:
        x, y = x[::-1], y[::-1]
    print(f"Eingabedatei : {name:>12}  x1  y2  i1  ( {len(x)} Werte, gesamt {len(x)} Werte )")
    return x, y


def interpolate(x, ox, oy):
    # np.interp holds the end values beyond the ends; the calculator extends the end segments.
    y = np.interp(x, ox, oy)
    if len(ox) > 1:
        below, above = x < ox[0], x > ox[-1]
        y[below] = oy[0] + (x[below] - ox[0]) / (ox[1] - ox[0]) * (oy[1] - oy[0])
        y[above] = oy[-2] + (x[above] - ox[-2]) / (ox[-1] - ox[-2]) * (oy[-1] - oy[-2])
    return y


def columns(v):
    # Mantissa and exponent of the form d.ddddd E±eeee, rounded the way "%.5f" rounds.
    magnitude = np.abs(v)
    exponent = np.where(magnitude > 0, np.floor(np.log10(np.where(magnitude > 0, magnitude, 1))), 0)
    mantissa = v / 10.0 ** exponent
    carry = np.round(np.abs(mantissa), 5) >= 10
    mantissa[carry] /= 10
    exponent[carry] += 1
    return mantissa, exponent.astype(np.int64)


def main():
    out, left, right = sys.argv[1], sys.argv[2], sys.argv[3]
    print("Termwerk  Version 1.0  -  Rechnen mit Spektren                 ")
    print()
    lx, ly = load(left)
    rx, ry = load(right)
    print()
    grid_left = rx[0] <= lx[0]
    gx, gy, ox, oy = (lx, ly, rx, ry) if grid_left else (rx, ry, lx, ly)
    count = len(gx)
    if ox[-1] < gx[-1]:
        # The grid point nearest to the other's end, the lower one on a tie.
        i = int(np.searchsorted(gx, ox[-1]))
        if i > 0 and (i == len(gx) or abs(gx[i - 1] - ox[-1]) <= abs(gx[i] - ox[-1])):
            i -= 1
        count = i + 1
    x, g = gx[:count], gy[:count]
    o = interpolate(x, ox, oy)
    y = g - o if grid_left else o - g
    print(f"Erstellen der Datei {out} ( {count} Werte )")
    print()
    mx, ex = columns(x)
    my, ey = columns(y)
    table = np.empty((count, 4), dtype=object)
    table[:, 0], table[:, 1], table[:, 2], table[:, 3] = mx, ex, my, ey
    names = [n[:-4] if n.endswith(".asc") else n for n in (left, right)]
    header = f"# [d]=[f{names[0]}]-[f{names[1]}]\r\n#\r\n#   x-Werte         y-Werte"
    np.savetxt(out, table, fmt="% .5fE%+05d  % .5fE%+05d", header=header, comments="",
               newline="\r\n")


main()
