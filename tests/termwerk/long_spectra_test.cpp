// Whole runs on spectra of 100,000 points, far past the thousand points of the old capacity,
// checked point by point against a plain computation written here: the grid of the operand
// that starts later, cut at its point nearest to the other's end, the other interpolated on
// the segment around each grid x (found by bisection), the operation, and every result point
// in the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "termwerk/calc_test_helpers.h"

namespace {

using termwerk_test::RunCaptured;
using termwerk_test::ScratchDir;

constexpr int PointCount = 100000;

struct Spectrum {
  std::vector<double> x, y;
};

// The file text of a spectrum, with 9 significant digits (the 6-byte reals keep them).
std::string FileText(const Spectrum& s, bool descending) {
  std::string text = "# x y\n";
  char line[64];
  for (std::size_t k = 0; k < s.x.size(); ++k) {
    const std::size_t i = descending ? s.x.size() - 1 - k : k;
    std::snprintf(line, sizeof line, "%.9g\t%.9g\n", s.x[i], s.y[i]);
    text += line;
  }
  return text;
}

// The values as the program reads them back from the text written above.
Spectrum AsRead(const Spectrum& s) {
  Spectrum r;
  char text[32];
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    std::snprintf(text, sizeof text, "%.9g", s.x[i]);
    r.x.push_back(std::strtod(text, nullptr));
    std::snprintf(text, sizeof text, "%.9g", s.y[i]);
    r.y.push_back(std::strtod(text, nullptr));
  }
  return r;
}

// y of s at x on the segment whose left end is the last point at or below x (the first or
// last segment beyond the ends).
double Interpolate(const Spectrum& s, double x) {
  auto above = std::upper_bound(s.x.begin(), s.x.end(), x);
  std::size_t a = static_cast<std::size_t>(above - s.x.begin());
  a = std::clamp<std::size_t>(a, 1, s.x.size() - 1) - 1;
  const double x0 = s.x[a], x1 = s.x[a + 1];
  return s.y[a] + (x - x0) / (x1 - x0) * (s.y[a + 1] - s.y[a]);
}

std::vector<std::pair<double, double>> Reference(const Spectrum& l, const Spectrum& r, char op) {
  const bool gridLeft = r.x.front() <= l.x.front();
  const Spectrum& grid = gridLeft ? l : r;
  const Spectrum& other = gridLeft ? r : l;
  std::size_t count = grid.x.size();
  if (other.x.back() < grid.x.back()) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < grid.x.size(); ++i) {
      if (std::fabs(grid.x[i] - other.x.back()) < std::fabs(grid.x[nearest] - other.x.back())) nearest = i;
    }
    count = nearest + 1;
  }
  std::vector<std::pair<double, double>> points;
  for (std::size_t i = 0; i < count; ++i) {
    const double g = grid.y[i], o = Interpolate(other, grid.x[i]);
    const double a = gridLeft ? g : o, b = gridLeft ? o : g;
    const double y = op == '-' ? a - b : op == '*' ? a * b : a / b;
    points.emplace_back(grid.x[i], y);
  }
  return points;
}

std::vector<std::pair<double, double>> ResultPoints(const std::string& text) {
  std::vector<std::pair<double, double>> points;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    char* end = nullptr;
    const double x = std::strtod(line.c_str(), &end);
    points.emplace_back(x, std::strtod(end, nullptr));
  }
  return points;
}

// Six significant digits are written; the inputs carry 9 and the sums cancel, so a value may
// also be off by a small part of the operands' size.
bool Close(double got, double expected, double scale) {
  return std::fabs(got - expected) <= 6e-6 * std::fabs(expected) + 1e-8 * scale;
}

TEST(LongSpectraTest, HundredThousandPointOperandsAgainstAPlainComputation) {
  std::mt19937 random(4711);
  std::uniform_real_distribution<double> gap(0.2, 1.8);
  // a: an even grid to 1000; b: uneven gaps from 3 to about 993, with some of its x on a's
  // points; c: written falling, reversed when read, from before a to about 828.
  Spectrum a, b, c;
  for (int i = 0; i < PointCount; ++i) {
    a.x.push_back(i * 0.01);
    a.y.push_back(100 * std::sin(i * 0.0003) + i * 1e-4);
  }
  double x = 3.005;
  for (int i = 0; i < PointCount; ++i) {
    b.x.push_back(i % 1000 == 0 ? std::round(x * 100) / 100 : x);
    b.y.push_back(50 * std::cos(b.x.back() * 0.02) + 2);
    x = b.x.back() + 0.0099 * gap(random);
  }
  for (int i = 0; i < PointCount; ++i) {
    c.x.push_back(-1.5 + i * 0.0083);
    c.y.push_back(1 + 1e-3 * i);
  }
  ScratchDir dir;
  dir.Write("a.asc", FileText(a, false));
  dir.Write("b.asc", FileText(b, false));
  dir.Write("c.asc", FileText(c, true));
  a = AsRead(a), b = AsRead(b), c = AsRead(c);

  struct Case {
    const char* left;
    char op;
    const char* right;
    const Spectrum* l;
    const Spectrum* r;
  };
  const Case cases[] = {
      {"[fa]", '-', "[fb]", &a, &b},  // b's uneven grid, a interpolated
      {"[fb]", '/', "[fa]", &b, &a},  // the same grid, the operands in their order
      {"[fa]", '*', "[fc]", &a, &c},  // a's grid, cut where the reversed c ends
      {"[fc]", '-', "[fb]", &c, &b},  // b's grid, cut where c ends
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.left) + k.op + k.right);
    auto run = RunCaptured({"[d]", "=", k.left, std::string(1, k.op), k.right});
    ASSERT_EQ(run.status, 0) << run.console;
    const auto expected = Reference(*k.l, *k.r, k.op);
    const auto got = ResultPoints(dir.Read("d.asc"));
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_NE(run.console.find("( " + std::to_string(expected.size()) + " Werte )"), std::string::npos);
    int wrong = 0;
    for (std::size_t i = 0; i < got.size() && wrong < 5; ++i) {
      const double scale = 100;
      if (!Close(got[i].first, expected[i].first, 1e-3) || !Close(got[i].second, expected[i].second, scale)) {
        ++wrong;
        ADD_FAILURE() << "point " << i + 1 << ": (" << got[i].first << ", " << got[i].second
                      << ") instead of (" << expected[i].first << ", " << expected[i].second << ")";
      }
    }
  }
}

// A spectrum longer than the 1000 points of a number: every point meets the number.
TEST(LongSpectraTest, NumbersMeetEveryPointOfALongSpectrum) {
  ScratchDir dir;
  std::string text;
  for (int i = 0; i < PointCount; ++i) text += std::to_string(i) + " " + std::to_string(i % 7) + "\n";
  dir.Write("a.asc", text);
  auto run = RunCaptured({"[d]", "=", "2", "*", "[fa]", "+", "1"});
  ASSERT_EQ(run.status, 0) << run.console;
  const auto got = ResultPoints(dir.Read("d.asc"));
  ASSERT_EQ(got.size(), static_cast<std::size_t>(PointCount));
  for (int i = 0; i < PointCount; i += 997) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[static_cast<std::size_t>(i)], std::make_pair(static_cast<double>(i), 2.0 * (i % 7) + 1));
  }
  EXPECT_EQ(got.back(), std::make_pair(PointCount - 1.0, 2.0 * ((PointCount - 1) % 7) + 1));
}

}  // namespace
