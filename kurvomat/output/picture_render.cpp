// The sheet of a recorded plot, and its rendering through the picture module.
#include "kurvomat/output/picture_render.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "kurvomat/output/picture_module.h"
#include "platform/module_loader.h"

namespace kurvomat {

namespace {

constexpr std::int32_t QuarterInch = 254;  // plotter units
constexpr std::int32_t MinMargin = 80;     // 2 mm

// Widens [lo, hi] by the margin and rounds its length up to whole quarter inches, the extra
// split evenly on both sides.
void FitSide(double lo, double hi, std::int32_t& outLo, std::int32_t& outHi) {
  const double wanted = (hi - lo) + 2.0 * MinMargin;
  const auto quarters = static_cast<std::int64_t>(std::ceil(wanted / QuarterInch));
  const std::int64_t length = std::max<std::int64_t>(1, quarters) * QuarterInch;
  const auto start = static_cast<std::int64_t>(std::floor((lo + hi) / 2.0 - length / 2.0));
  outLo = static_cast<std::int32_t>(start);
  outHi = static_cast<std::int32_t>(start + length);
}

}  // namespace

PlotRect PaperOf(const PlotPicture& picture) {
  double x1 = std::numeric_limits<double>::infinity();
  double y1 = x1;
  double x2 = -x1;
  double y2 = -x1;
  for (const PlotStroke& s : picture.strokes) {
    double a = std::numeric_limits<double>::infinity(), b = a, c = -a, d = -a;
    for (std::uint32_t i = 0; i < s.count; ++i) {
      const PlotPoint p = picture.points[s.first + i];
      a = std::min<double>(a, p.x);
      b = std::min<double>(b, p.y);
      c = std::max<double>(c, p.x);
      d = std::max<double>(d, p.y);
    }
    a -= PenHalfWidth;
    b -= PenHalfWidth;
    c += PenHalfWidth;
    d += PenHalfWidth;
    if (const auto& w = picture.styles[s.style].window) {
      a = std::max(a, w->x1 - PenHalfWidth);
      b = std::max(b, w->y1 - PenHalfWidth);
      c = std::min(c, w->x2 + PenHalfWidth);
      d = std::min(d, w->y2 + PenHalfWidth);
      if (a > c || b > d) continue;  // wholly outside its window
    }
    x1 = std::min(x1, a);
    y1 = std::min(y1, b);
    x2 = std::max(x2, c);
    y2 = std::max(y2, d);
  }
  if (x1 > x2) return PlotRect{0, 0, QuarterInch, QuarterInch};
  PlotRect r;
  FitSide(x1, x2, r.x1, r.x2);
  FitSide(y1, y2, r.y1, r.y2);
  return r;
}

namespace {

// Set by the build: the picture module's file name, empty when the build has no cairo.
constexpr std::string_view ModuleFile = KURVOMAT_PICTURE_MODULE_FILE;

struct Module {
  PictureModuleEntry entry = nullptr;
  std::string why;  // why there is no entry
};

const Module& Loaded() {
  static const Module module = [] {
    Module m;
    if (ModuleFile.empty()) {
      m.why = "PDF, SVG und PNG sind in diesem Programm nicht eingebaut (ohne cairo gebaut)";
    } else {
      m.entry = reinterpret_cast<PictureModuleEntry>(
          platform::LoadModuleEntry(ModuleFile, PictureModuleEntryName, m.why));
    }
    return m;
  }();
  return module;
}

}  // namespace

bool PicturesAvailable() { return Loaded().entry != nullptr; }

RenderResult RenderPicture(const PlotPicture& picture, const PenTable& pens,
                           const RenderOptions& options, const ByteWriter& write) {
  RenderResult result;
  const Module& module = Loaded();
  if (module.entry == nullptr) {
    result.reason = module.why;
    return result;
  }
  const PictureJob job{&picture, &pens, options, &write, PaperOf(picture)};
  module.entry(&job, &result);
  return result;
}

}  // namespace kurvomat
