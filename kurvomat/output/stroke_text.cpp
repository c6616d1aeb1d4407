// The stroke-text engine: font tables and scales per device, text directions, markup, and
// the glyph-by-glyph drawing on the screen and the plotter.
#include "kurvomat/output/stroke_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "kurvomat/output/device_round.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_font.h"
#include "kurvomat/spectra/exit_codes.h"
#include "kurvomat/spectra/text_capacity.h"
#include "platform/console.h"
#include "platform/fonts/fonts.h"
#include "platform/graphics.h"
#include "platform/program.h"

namespace kurvomat {

namespace {

constexpr double ScriptShrink = 1.5;
constexpr double SuperscriptRaise = 0.5;  // character heights, upwards
constexpr double SubscriptDrop = 0.3;     // character heights, downwards
constexpr double UnitWidthShare = 0.015;  // of the plot area's width, for an "A" at 1:1

struct Direction {
  double cos = 1.0;
  double sin = 0.0;
};

struct Engine {
  std::array<std::optional<StrokeFont>, 4> fonts;  // 1..3
  std::array<double, 4> screenScale{};
  std::array<double, 4> plotScale{};
  Direction screenDir;
  Direction plotDir;
  double aspect = 1.0;  // x aspect / y aspect of the screen
  bool markup = true;
};

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

bool IsStrokeFont(int font) { return font >= 1 && font <= 3; }

// The font data are part of the program; a font that cannot be read is a broken build, and
// the program ends as it always has for it.
const StrokeFont& LocateFont(int k) {
  std::optional<StrokeFont>& slot = TheEngine().fonts[static_cast<std::size_t>(k)];
  if (!slot) {
    slot = StrokeFont::Locate(platform::StrokeFontData(k));
    if (!slot) {
      platform::WriteLn("Invalid Font Found");
      platform::Halt(ExitNormal);
    }
  }
  return *slot;
}

std::int32_t Clamp32(std::int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

// The text as the font can draw it: characters outside the font's range and those of width
// 0 (their strokes cannot be scaled to the library's widths) become blanks.
std::string Drawable(const StrokeFont& font, std::string_view text) {
  std::string t(text.substr(0, TextCapacity));
  for (char& c : t) {
    const auto u = static_cast<std::uint8_t>(c);
    if (font.Width(u) == 0) c = ' ';
  }
  return t;
}

// The text as measured: the same replacements for a stroke font, the text itself otherwise.
std::string Measurable(std::string_view text) {
  const int font = platform::GetTextSettings().font;
  if (!IsStrokeFont(font)) return std::string(text.substr(0, TextCapacity));
  return Drawable(LocateFont(font), text);
}

// The library's width of a text as the sum of the widths of its characters: the glyphs are
// scaled one by one with those widths, so at a fractional character size (12/10) a justified
// text ends where its last glyph does (give or take the rounding of each glyph), not a few
// truncations away.
int LibraryWidth(std::string_view text) {
  int sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) sum += platform::TextWidth(text.substr(i, 1));
  return sum;
}

int MeasureWidth(std::string_view t) {
  if (!TheEngine().markup) return LibraryWidth(t);
  std::string normal;
  std::string scripted;
  bool sup = false;
  bool sub = false;
  for (char c : t) {
    if (c == '^' && !sub) {
      sup = !sup;
    } else if (c == '_' && !sup) {
      sub = !sub;
    } else if (c == '^' || c == '_') {
      // ignored inside the other kind of script
    } else {
      (sup || sub ? scripted : normal) += c;
    }
  }
  int w = LibraryWidth(normal);
  if (!scripted.empty()) w += RoundDevice(LibraryWidth(scripted) / ScriptShrink);
  return w;
}

// Draws the glyphs of t (already made drawable) with the working scale p, handling markup.
// Side supplies Begin() at the start of a glyph, Stroke(x', y', draw) in scaled font units,
// and Cells(dx, dy) for the script shifts.
template <typename Side>
void DrawGlyphs(const StrokeFont& font, const std::string& t, double p, int s, Side& side) {
  const bool markup = TheEngine().markup;
  const double fh = font.Height();
  bool sup = false;
  bool sub = false;
  for (char ch : t) {
    if (markup && ch == '^') {
      if (sub) continue;
      sup = !sup;
      if (sup) {
        p /= ScriptShrink;
        side.Cells(0.0, -SuperscriptRaise);
      } else {
        side.Cells(0.0, SuperscriptRaise);
        p *= ScriptShrink;
      }
      continue;
    }
    if (markup && ch == '_') {
      if (sup) continue;
      sub = !sub;
      if (sub) {
        p /= ScriptShrink;
        side.Cells(0.0, SubscriptDrop);
      } else {
        side.Cells(0.0, -SubscriptDrop);
        p *= ScriptShrink;
      }
      continue;
    }
    const auto c = static_cast<std::uint8_t>(ch);
    const int cw = font.Width(c);
    if (cw == 0) continue;  // only when even the blank has no width
    const int pw = LibraryWidth(std::string_view(&ch, 1));
    side.Begin();
    font.ForEachStroke(c, [&](const StrokeCommand& cmd) {
      const double xs = RoundDevice(cmd.x * p * pw / cw);
      const double ys = RoundDevice(cmd.y * p * s / fh);
      side.Stroke(xs, ys, cmd.draw);
    });
  }
}

struct ScreenSide {
  Direction dir;
  double aspect = 1.0;
  std::int64_t ox = 0;
  std::int64_t oy = 0;
  void Begin() {
    ox = platform::GetX();
    oy = platform::GetY();
  }
  void Stroke(double xs, double ys, bool draw) const {
    const int x = Clamp32(ox + RoundDevice(xs * dir.cos - ys * dir.sin / aspect));
    const int y = Clamp32(oy - RoundDevice(ys * dir.cos + aspect * dir.sin * xs));
    if (draw) {
      platform::LineTo(x, y);
    } else {
      platform::MoveTo(x, y);
    }
  }
  static void Cells(double dx, double dy) { MoveByTextCells(dx, dy); }
};

struct PlotSide {
  Direction dir;
  std::int64_t ox = 0;
  std::int64_t oy = 0;
  void Begin() {
    ox = PlotPos().x;
    oy = PlotPos().y;
  }
  void Stroke(double xs, double ys, bool draw) const {
    const std::int32_t x = Clamp32(ox + RoundDevice(xs * dir.cos - ys * dir.sin));
    const std::int32_t y = Clamp32(oy + RoundDevice(ys * dir.cos + xs * dir.sin));
    if (draw) {
      PlotDrawAbs(x, y);
    } else {
      PlotMoveAbs(x, y);
    }
  }
  static void Cells(double dx, double dy) { PlotMoveByTextCells(dx, dy); }
};

// Device units per library pixel for font k, from the width of an "A" at size 1:1.
double ScaleFor(int k, double widthUnits) {
  LocateFont(k);
  platform::SetTextStyle(k, 0, 0);
  platform::SetUserCharSize(1, 1, 1, 1);
  const int a = LibraryWidth("A");
  return a != 0 ? UnitWidthShare * widthUnits / a : 0.0;
}

void SetDirection(Direction& d, double dx, double dy) {
  const double l = std::sqrt(dx * dx + dy * dy);
  if (l == 0.0 || !std::isfinite(l)) return;
  d = Direction{dx / l, dy / l};
}

}  // namespace

void SetTextMarkup(bool on) { TheEngine().markup = on; }
bool TextMarkup() { return TheEngine().markup; }

void InitScreenFonts(int x1, int x2) {
  Engine& e = TheEngine();
  for (int k = 1; k <= 3; ++k) {
    e.screenScale[static_cast<std::size_t>(k)] = ScaleFor(k, static_cast<double>(x2) - x1);
  }
  int xAspect = 1;
  int yAspect = 1;
  platform::GetAspectRatio(xAspect, yAspect);
  e.aspect = (xAspect > 0 && yAspect > 0) ? static_cast<double>(xAspect) / yAspect : 1.0;
}

void InitPlotFonts() {
  if (!PlotActive()) return;
  Engine& e = TheEngine();
  for (int k = 1; k <= 3; ++k) {
    e.plotScale[static_cast<std::size_t>(k)] = ScaleFor(k, static_cast<double>(P2().x) - P1().x);
  }
}

void SetScreenTextDirection(double dx, double dy) { SetDirection(TheEngine().screenDir, dx, dy); }

void SetPlotTextDirection(double dx, double dy) { SetDirection(TheEngine().plotDir, dx, dy); }

void DrawStrokeText(std::string_view text) {
  text = text.substr(0, TextCapacity);
  const platform::TextSettings ts = platform::GetTextSettings();
  if (!IsStrokeFont(ts.font)) {
    platform::OutText(text);
    return;
  }
  const Engine& e = TheEngine();
  const StrokeFont& font = LocateFont(ts.font);
  const double p = e.screenScale[static_cast<std::size_t>(ts.font)];
  const platform::LineSettings saved = platform::GetLineSettings();
  platform::SetLineStyle(platform::LineStyle::Solid, 0xFFFF, saved.thickness);

  const std::string t = Drawable(font, text);
  const int s = platform::TextHeight(t);
  const Direction d = e.screenDir;
  const double aspect = e.aspect;
  if (ts.hJustify != 0 || ts.vJustify != 0) {
    const int w = MeasureWidth(t);
    if (ts.hJustify == 1 || ts.hJustify == 2) {
      const int ww = ts.hJustify == 2 ? w : w / 2;
      platform::MoveRel(RoundDevice(p * d.cos * -ww), RoundDevice(p * d.sin * ww * aspect));
    }
    if (ts.vJustify == 1 || ts.vJustify == 2) {
      const int ss = ts.vJustify == 2 ? s : s / 2;
      platform::MoveRel(RoundDevice(p * d.sin * ss / aspect), RoundDevice(p * d.cos * ss));
    }
  }
  ScreenSide side{d, aspect};
  DrawGlyphs(font, t, p, s, side);
  platform::SetLineStyle(saved.style, saved.pattern, saved.thickness);
}

void DrawStrokeTextAt(int x, int y, std::string_view text) {
  platform::MoveTo(x, y);
  DrawStrokeText(text);
}

int StrokeTextWidth(std::string_view text) { return MeasureWidth(Measurable(text)); }

void MoveByTextCells(double dx, double dy) {
  const Engine& e = TheEngine();
  const int font = platform::GetTextSettings().font;
  // Font 0 is measured in the library's own pixels.
  const double p = IsStrokeFont(font) ? e.screenScale[static_cast<std::size_t>(font)] : 1.0;
  const double w = LibraryWidth("E");
  const double h = platform::TextHeight("E");
  const Direction d = e.screenDir;
  platform::MoveRel(
      RoundDevice(p * d.sin * dy * h / e.aspect) + RoundDevice(p * d.cos * dx * w),
      RoundDevice(p * d.cos * dy * h) - RoundDevice(p * d.sin * dx * w * e.aspect));
}

void PlotStrokeText(std::string_view text) {
  if (!PlotActive()) return;
  text = text.substr(0, TextCapacity);
  const platform::TextSettings ts = platform::GetTextSettings();
  if (!IsStrokeFont(ts.font)) return;
  const Engine& e = TheEngine();
  const StrokeFont& font = LocateFont(ts.font);
  const double p = e.plotScale[static_cast<std::size_t>(ts.font)];

  const std::string t = Drawable(font, text);
  const int s = platform::TextHeight(t);
  const Direction d = e.plotDir;
  if (ts.hJustify != 0 || ts.vJustify != 0) {
    const int w = MeasureWidth(t);
    if (ts.hJustify == 1 || ts.hJustify == 2) {
      const int ww = ts.hJustify == 2 ? w : w / 2;
      PlotMoveRel(RoundDevice(p * d.cos * -ww), -RoundDevice(p * d.sin * ww));
    }
    if (ts.vJustify == 1 || ts.vJustify == 2) {
      const int ss = ts.vJustify == 2 ? s : s / 2;
      PlotMoveRel(RoundDevice(p * d.sin * ss), -RoundDevice(p * d.cos * ss));
    }
  }
  PlotSide side{d};
  DrawGlyphs(font, t, p, s, side);
}

int PlotTextWidth(std::string_view text) {
  if (!PlotActive()) return 0;
  const int font = platform::GetTextSettings().font;
  if (!IsStrokeFont(font)) return 0;
  return RoundDevice(StrokeTextWidth(text) * TheEngine().plotScale[static_cast<std::size_t>(font)]);
}

void PlotMoveByTextCells(double dx, double dy) {
  if (!PlotActive()) return;
  const Engine& e = TheEngine();
  const int font = platform::GetTextSettings().font;
  // Texts in font 0 never reach the plot file; their cells have no size there.
  const double p = IsStrokeFont(font) ? e.plotScale[static_cast<std::size_t>(font)] : 0.0;
  const double w = LibraryWidth("E");
  const double h = platform::TextHeight("E");
  const Direction d = e.plotDir;
  PlotMoveRel(RoundDevice(p * d.sin * dy * h) + RoundDevice(p * d.cos * dx * w),
              RoundDevice(p * d.sin * dx * w) - RoundDevice(p * d.cos * dy * h));
}

void ResetStrokeText() { TheEngine() = Engine{}; }

}  // namespace kurvomat
