# The same work as ‹termwerk [d] = [fa] - [fb]›, written in awk for the speed comparison:
# read two spectrum files (comment and empty lines skipped, falling files reversed), combine
# them on the grid of the one that starts at the larger x over the overlap, interpolating the
# other linearly in one pass beside the grid (on the line through the last point at or below
# each grid x), and write the result file with its comment lines and CR LF.
# Usage: mawk -f termwerk_peer.awk -v out=d.asc fa.asc fb.asc
function abs(v) { return v < 0 ? -v : v }

function load(file, X, Y,    n, line, f, i, t, total) {
  n = 0
  total = 0
  while ((getline line < file) > 0) {
    sub(/\r$/, "", line)
    sub(/^[ \t]+/, "", line)
    if (line == "" || substr(line, 1, 1) == "#") continue
    total++
    split(line, f, /[ \t]*[,;][ \t]*|[ \t]+/)
    n++
    X[n] = f[1] + 0
    Y[n] = f[2] + 0
  }
  close(file)
  if (n > 1 && X[n] < X[1]) {
    for (i = 1; i <= n / 2; i++) {
      t = X[i]; X[i] = X[n + 1 - i]; X[n + 1 - i] = t
      t = Y[i]; Y[i] = Y[n + 1 - i]; Y[n + 1 - i] = t
    }
  }
  printf "Eingabedatei : %12s  x1  y2  i1  ( %d Werte, gesamt %d Werte )\n", file, n, total
  return n
}

function nearest(lo, hi, x, X, tol,    mid) {
  while (1) {
    if (hi - lo <= 1) return abs(X[lo] - x) <= abs(X[hi] - x) ? lo : hi
    mid = int((lo + hi) / 2)
    if (abs(X[mid] - x) <= tol) return mid
    if (x > X[mid]) lo = mid
    else hi = mid
  }
}

# The segment (a, a + 1) of the other spectrum moves forward with the rising grid.
function interpolate(X, Y, n, x) {
  if (n == 1) return Y[1]
  while (seg < n - 1 && X[seg + 1] <= x) seg++
  if (X[seg + 1] == X[seg]) return (Y[seg] + Y[seg + 1]) / 2
  return Y[seg] + (x - X[seg]) / (X[seg + 1] - X[seg]) * (Y[seg + 1] - Y[seg])
}

function sci(v,    s, p, e) {
  s = sprintf("%.5e", v)
  p = index(s, "e")
  e = substr(s, p + 1) + 0
  return sprintf("%14s", (v < 0 ? "" : " ") substr(s, 1, p - 1) "E" (e < 0 ? "-" : "+") sprintf("%04d", abs(e)))
}

BEGIN {
  print "Termwerk  Version 1.0  -  Rechnen mit Spektren                 "
  print ""
  nl = load(ARGV[1], LX, LY)
  nr = load(ARGV[2], RX, RY)
  print ""
  left = RX[1] <= LX[1]
  if (left) { ng = nl; for (i = 1; i <= nl; i++) { GX[i] = LX[i]; GY[i] = LY[i] }
              no = nr; for (i = 1; i <= nr; i++) { OX[i] = RX[i]; OY[i] = RY[i] } }
  else      { ng = nr; for (i = 1; i <= nr; i++) { GX[i] = RX[i]; GY[i] = RY[i] }
              no = nl; for (i = 1; i <= nl; i++) { OX[i] = LX[i]; OY[i] = LY[i] } }
  count = ng
  if (OX[no] < GX[ng]) count = nearest(1, ng, OX[no], GX, (GX[ng] - GX[1]) / ng * 0.05)
  seg = 1
  printf "Erstellen der Datei %s ( %d Werte )\n\n", out, count
  a = ARGV[1]; b = ARGV[2]; sub(/\.asc$/, "", a); sub(/\.asc$/, "", b)
  printf "# [d]=[f%s]-[f%s]\r\n#\r\n#   x-Werte         y-Werte\r\n", a, b > out
  for (i = 1; i <= count; i++) {
    v = interpolate(OX, OY, no, GX[i])
    y = left ? GY[i] - v : v - GY[i]
    printf "%s  %s\r\n", sci(GX[i]), sci(y) > out
  }
  close(out)
}
