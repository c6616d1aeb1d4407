// Drawing of the spectra on the screen and into the plot file.
#include "kurvomat/render/spectrum_drawing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/plot_symbol.h"
#include "kurvomat/output/screen_line_style.h"
#include "kurvomat/output/stroke_text.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/screen_line_cache.h"
#include "kurvomat/render/screen_mapping.h"
#include "kurvomat/render/spline.h"
#include "kurvomat/spectra/exit_codes.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace kurvomat {

namespace {

// Where a point is drawn, in axis units: the spectrum's own multipliers and offsets apply
// after the logarithm of a logarithmic axis.
struct Placement {
  const DisplayParams& p;
  const Spectrum& s;

  double X(const DataPoint& point) const { return p.AxisX(point.x) * s.xMultiplier + s.xOffset; }
  double Y(const DataPoint& point) const { return p.AxisY(point.y) * s.yMultiplier + s.yOffset; }
};

SymbolText SymbolTextOf(const DisplayParams& p) {
  return {static_cast<std::int16_t>(p.Font), static_cast<std::int16_t>(p.SymbolSize)};
}

bool IsMarker(char c) {
  switch (c) {
    case '+':
    case '^':
    case 'O':
    case 'o':
    case 'V':
    case 'v':
    case '*':
    case 'D':
    case 'd': return true;
    default: return false;
  }
}

void PlotLines(const Placement& at) {
  const Spectrum& s = at.s;
  const DisplayParams& p = at.p;
  PlotClipToArea();
  PlotPen(p.SpectrumPen);
  auto point = s.begin();
  PlotMoveTo(at.X(*point), at.Y(*point));
  PlotLineType(s.lineStyle);
  if (s.lineStyle == 0) return;
  // A segment is drawn only when neither end is outside; after an outside point the next
  // inside one is reached with the pen up. The first point is never tested.
  const SoftClipTest softClip(p);
  bool outside = false;
  constexpr std::size_t Batch = 256;
  std::array<double, Batch> xs;
  std::array<double, Batch> ys;
  std::array<bool, Batch> clipped;
  ++point;
  while (point != s.end()) {
    std::size_t n = 0;
    for (; n < Batch && point != s.end(); ++n, ++point) {
      xs[n] = at.X(*point);
      ys[n] = at.Y(*point);
      clipped[n] = softClip.Clipped(xs[n], ys[n]);
    }
    PlotSoftClippedPoints(xs.data(), ys.data(), clipped.data(), n, outside);
  }
}

void PlotSymbols(const Placement& at) {
  PlotLineType(-1);
  const char symbol = at.s.plotSymbol;
  if (symbol == ' ') return;
  const bool marker = IsMarker(symbol);
  const SymbolText text = SymbolTextOf(at.p);
  const SoftClipTest softClip(at.p);
  for (const DataPoint& point : at.s) {
    const double x = at.X(point);
    const double y = at.Y(point);
    PlotMoveTo(x, y);
    if (softClip.Clipped(x, y)) continue;
    if (marker) {
      PlotMarker(symbol, text);
    } else {
      PlotSymbol(symbol, text);
    }
  }
}

// A thin solid line in copy mode lights, for a run of consecutive points inside one pixel
// column, exactly the pixels from the run's lowest to its highest point: each line of the run
// is vertical and shares its ends with its neighbours. Such a run is drawn as that one span;
// the lines that change column are drawn as they come. Dense spectra have thousands of points
// a column, so this is most of the screen time they would otherwise take.
//
// The calls are handed to the record as they are made, when there is one: drawing the same
// calls again in the same order gives the same pixels, so a redraw can replay them.
class ColumnSpans {
 public:
  ColumnSpans(std::int16_t x, std::int16_t y, ScreenLineRecord* record)
      : record_(record), x_(x), y_(y), low_(y), high_(y) {}

  void To(std::int16_t x, std::int16_t y) {
    if (x == x_) {
      y_ = y;
      open_ = true;
      low_ = std::min(low_, y);
      high_ = std::max(high_, y);
      return;
    }
    Flush();
    platform::LineTo(x, y);
    Keep(ScreenLineCall::LineTo(x, y));
    x_ = x;
    y_ = y;
    low_ = high_ = y;
  }

  // Draws the open span and leaves the current position on the last point. A run on one
  // pixel is drawn too: a spectrum all on one pixel lights it.
  void Flush() {
    if (!open_) return;
    platform::Line(x_, low_, x_, high_);
    platform::MoveTo(x_, y_);
    Keep(ScreenLineCall::Span(x_, low_, high_, y_));
    low_ = high_ = y_;
    open_ = false;
  }

  // The record, unless it gave up.
  ScreenLineRecord* Record() const { return record_; }

 private:
  void Keep(ScreenLineCall call) {
    if (record_ != nullptr && !record_->Add(call)) record_ = nullptr;
  }

  ScreenLineRecord* record_;
  std::int16_t x_, y_;       // the last point
  std::int16_t low_, high_;  // the span of the open run in the last point's column
  bool open_ = false;        // the run has a line in its column
};

// A line is kept for redraws only when its record costs at most a byte a point, so a sparse
// spectrum, whose every point changes column, keeps nothing.
std::size_t RecordLimit(const Spectrum& s) {
  return s.Count() / sizeof(ScreenLineCall);
}

// The pixels of the points are worked out a batch at a time, apart from the drawing, so
// that the divisions of consecutive points overlap instead of waiting on each line.
void DrawScreenLines(const Placement& at, const PlotArea& area) {
  const Spectrum& s = at.s;
  const ScreenMapping map(at.p, area);
  ScreenLineStyle(s.lineStyle);
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, true);
  const DataPoint& start = *s.begin();
  const auto startX = map.X(at.X(start));
  const auto startY = map.Y(at.Y(start));
  platform::MoveTo(startX, startY);
  if (s.lineStyle == 0) return;
  // With patterns, thick lines or exclusive-or every line is drawn as it comes.
  const platform::LineSettings line = platform::GetLineSettings();
  const bool spans = line.style == platform::LineStyle::Solid && line.thickness == 1 &&
                     platform::GetWriteMode() == platform::WriteMode::Copy;
  // The spans of a line drawn before with nothing changed are made again from its record.
  ScreenLineRecord* record = nullptr;
  if (spans) {
    ScreenLineCache& cache = TheScreenLineCache();
    const ScreenLineKey key(s, at.p, area);
    if (const std::vector<ScreenLineCall>* calls = cache.Find(s, key)) {
      ReplayScreenLine(*calls);
      return;
    }
    // A line across the plot makes about a span and a line for each column.
    const auto columns = static_cast<std::size_t>(std::max(area.Width(), 0) + 1);
    record = cache.Start(s, key, RecordLimit(s), 2 * columns);
  }
  ColumnSpans columns(static_cast<std::int16_t>(startX), static_cast<std::int16_t>(startY),
                      record);
  constexpr std::size_t Batch = 256;
  std::array<double, Batch> ax;
  std::array<double, Batch> ay;
  std::array<std::int16_t, Batch> xs;
  std::array<std::int16_t, Batch> ys;
  // Both axes linear (the usual case): the placement with the factors held in registers.
  const bool linear = !at.p.XLog && !at.p.YLog;
  const double xMultiplier = s.xMultiplier, xOffset = s.xOffset;
  const double yMultiplier = s.yMultiplier, yOffset = s.yOffset;
  const DataPoint* point = NextPoint(&*s.begin());
#if defined(__SSE2__)
  // The usual case, linear axes and a thin solid line: each point's x and y placed and mapped
  // together, straight into the spans.
  if (linear && spans) {
    const __m128d multipliers = _mm_set_pd(yMultiplier, xMultiplier);
    const __m128d offsets = _mm_set_pd(yOffset, xOffset);
    for (; point != nullptr; point = NextPoint(point)) {
      const __m128d axis =
          _mm_add_pd(_mm_mul_pd(_mm_set_pd(point->y, point->x), multipliers), offsets);
      std::int16_t px;
      std::int16_t py;
      map.XY(axis, px, py);
      columns.To(px, py);
    }
  }
#endif
  while (point != nullptr) {
    std::size_t n = 0;
    if (linear) {
      for (; n < Batch && point != nullptr; ++n, point = NextPoint(point)) {
        ax[n] = point->x * xMultiplier + xOffset;
        ay[n] = point->y * yMultiplier + yOffset;
      }
    } else {
      for (; n < Batch && point != nullptr; ++n, point = NextPoint(point)) {
        ax[n] = at.X(*point);
        ay[n] = at.Y(*point);
      }
    }
    map.Xs(ax.data(), xs.data(), n);
    map.Ys(ay.data(), ys.data(), n);
    if (spans) {
      for (std::size_t i = 0; i < n; ++i) columns.To(xs[i], ys[i]);
    } else {
      for (std::size_t i = 0; i < n; ++i) platform::LineTo(xs[i], ys[i]);
    }
  }
  if (spans) {
    columns.Flush();
    if (columns.Record() != nullptr) TheScreenLineCache().Finish(*columns.Record());
  }
}

void DrawScreenSymbols(const Placement& at, const PlotArea& area) {
  const ScreenMapping map(at.p, area);
  const char symbol = at.s.plotSymbol;
  auto point = at.s.begin();
  platform::MoveTo(map.X(at.X(*point)), map.Y(at.Y(*point)));
  if (symbol == ' ') return;
  const SymbolText text = SymbolTextOf(at.p);
  for (; point != at.s.end(); ++point) {
    platform::MoveTo(map.X(at.X(*point)), map.Y(at.Y(*point)));
    DrawSymbol(symbol, text);
  }
}

}  // namespace

void DrawSpectrum(const Spectrum& spectrum) {
  if (spectrum.IsEmpty()) return;
  const DisplayParams& p = TheDisplayParams();
  const PlotArea area = ThePlotArea();
  const Placement at{p, spectrum};

  SetTextMarkup(false);  // "^" and "_" are symbols here
  const SymbolText text = SymbolTextOf(p);
  platform::SetTextStyle(text.font, 0, 0);
  platform::SetUserCharSize(text.size, 10, text.size, 10);

  if (PlotActive()) {
    PlotLines(at);
    PlotSymbols(at);
  }
  DrawScreenLines(at, area);
  DrawScreenSymbols(at, area);
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, false);

  if (spectrum.splinePoints > 0) {
    ScreenLineStyle(spectrum.splineLineStyle);
    PlotLineType(spectrum.splineLineStyle);
    DrawSpline(spectrum);
  }
  SetTextMarkup(true);
  platform::SetLineStyle(platform::LineStyle::Solid, 0xFFFF, 1);
  PlotLineType(-1);
}

void DrawAllSpectra(const SpectrumTable& spectra) {
  const int count = std::clamp<int>(spectra.count, 0, MaxSpectra);
  const int maxColour = std::max(platform::GetMaxColor(), 1);
  bool stop = false;
  for (int i = 1; i <= count && !stop; ++i) {
    stop = platform::KeyPressed();  // the key stays for the main loop
    platform::SetColor(i % maxColour + 1);
    const Spectrum& spectrum = spectra.Slot(i);
    if (spectrum.Count() < 2) platform::Halt(ExitShortList);
    DrawSpectrum(spectrum);
  }
}

void DrawAllSpectra() { DrawAllSpectra(TheSpectrumTable()); }

}  // namespace kurvomat
