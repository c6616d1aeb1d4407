// Plot symbols as characters and the geometric plotter markers.
#include "kurvomat/output/plot_symbol.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string_view>

#include "kurvomat/output/device_round.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_text.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

void SelectSymbolText(SymbolText text) {
  platform::SetTextStyle(text.font, 0, 0);
  platform::SetUserCharSize(text.size, 10, text.size, 10);
  platform::SetTextJustify(1, 1);
}

void M(std::int32_t dx, std::int32_t dy) { PlotMoveRel(dx, dy); }
void D(std::int32_t dx, std::int32_t dy) { PlotDrawRel(dx, dy); }

void Plus(std::int32_t s, std::int32_t q) {
  M(0, q);
  D(0, -s);
  M(q, q);
  D(-s, 0);
  M(q, 0);
}

}  // namespace

void DrawSymbol(char c, SymbolText text) {
  SelectSymbolText(text);
  SetScreenTextDirection(1.0, 0.0);
  DrawStrokeText(std::string_view(&c, 1));
}

void PlotSymbol(char c, SymbolText text) {
  if (!PlotActive()) return;
  SelectSymbolText(text);
  PlotStrokeText(std::string_view(&c, 1));
}

void PlotMarker(char c, SymbolText text) {
  if (!PlotActive()) return;
  SelectSymbolText(text);
  const std::int32_t s = std::abs(PlotTextWidth("A"));
  const std::int32_t q = s / 2;
  const double sd = s;
  constexpr double Pi = std::numbers::pi;
  switch (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) {
    case '+':
      Plus(s, q);
      break;
    case 'D':
      M(0, q);
      D(-q, -q);
      D(q, -q);
      D(q, q);
      D(-q, q);
      M(0, -q);
      break;
    case 'O':
      // Chords between the points of the circle, so rounding errors add up only to a pixel
      // or two; the last move comes back by q whatever the chords reached.
      M(q, 0);
      for (int i = 1; i <= 16; ++i) {
        D(RoundDevice(q * (std::cos(i * Pi / 8) - std::cos((i - 1) * Pi / 8))),
          RoundDevice(q * (std::sin(i * Pi / 8) - std::sin((i - 1) * Pi / 8))));
      }
      M(-q, 0);
      break;
    case 'V': {
      // Not centred when the side is shorter than s: the corner (q, q) stays where it is.
      const std::int32_t side = (s * 10) / 14;
      M(q, q);
      D(0, -side);
      D(-side, 0);
      D(0, side);
      D(side, 0);
      M(-q, -q);
      break;
    }
    case '*': {
      Plus(s, q);
      const double k = std::sqrt(2.0) / 2;
      D(RoundDevice(sd * k / 2), RoundDevice(sd * k / 2));
      D(RoundDevice(-sd * k), RoundDevice(-sd * k));
      M(0, RoundDevice(sd * k));
      D(RoundDevice(sd * k), RoundDevice(-sd * k));
      M(RoundDevice(-sd * k / 2), RoundDevice(sd * k / 2));
      break;
    }
    case '^': {
      // Apex below the centre, base above it.
      const double phi = 7 * Pi / 6;
      M(0, -q);
      D(RoundDevice(std::cos(phi) * sd / 2), RoundDevice(-std::sin(phi) * sd / 2 + sd / 2));
      D(RoundDevice(-std::cos(phi) * sd), 0);
      D(RoundDevice(std::cos(phi) * sd / 2), RoundDevice(std::sin(phi) * sd / 2 - sd / 2));
      M(0, q);
      break;
    }
    default:
      break;
  }
}

}  // namespace kurvomat
