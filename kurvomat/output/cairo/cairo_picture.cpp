// The picture module: a recorded plot drawn through cairo as a PDF page, an SVG drawing or a
// PNG image, with the pens, the dash patterns of the line types and the grouping of strokes
// into paths of moderate size.
#include "kurvomat/output/picture_module.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

namespace kurvomat {

namespace {

// Dash patterns of the line types, as fractions of the pattern length (dash, gap, ...); a dash
// of length 0 is a dot of the pen's width.
struct DashPattern {
  std::size_t count;
  double parts[6];
};
constexpr DashPattern DashPatterns[7] = {
    {0, {}},                                   // 0: dots at the points (drawn apart)
    {2, {0.0, 1.0}},                           // 1: dots
    {2, {0.5, 0.5}},                           // 2: dash, gap
    {2, {0.7, 0.3}},                           // 3: long dash, short gap
    {4, {0.8, 0.1, 0.0, 0.1}},                 // 4: dash, dot
    {4, {0.7, 0.1, 0.1, 0.1}},                 // 5: long and short dash
    {6, {0.5, 0.1, 0.1, 0.1, 0.1, 0.1}},       // 6: dash and two short ones
};

// Points in one cairo path: big enough to keep the number of elements of a long spectrum low,
// small enough for the path attributes of an SVG file.
constexpr std::size_t MaxPathPoints = 4096;

struct WriteContext {
  const ByteWriter* write;
};

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  const auto* context = static_cast<const WriteContext*>(closure);
  return (*context->write)(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// What one cairo stroke needs: strokes of the same pen, dash and start in the pattern share it.
struct PathStyle {
  int pen = 0;
  int dash = SolidLine;  // SolidLine, or 1..6
  double length = 0.0;
  double offset = 0.0;
  bool operator==(const PathStyle&) const = default;
};

class Painter {
 public:
  Painter(cairo_t* cr, const PenTable& pens) : cr_(cr), pens_(pens) {}

  void Draw(const PlotPicture& picture) {
    const auto& strokes = picture.strokes;
    std::size_t i = 0;
    while (i < strokes.size()) {
      // A run of strokes under the same window shares one clip.
      const auto& window = picture.styles[strokes[i].style].window;
      std::size_t end = i;
      while (end < strokes.size() && picture.styles[strokes[end].style].window == window) ++end;
      cairo_save(cr_);
      if (window) {
        cairo_rectangle(cr_, window->x1 - PenHalfWidth, window->y1 - PenHalfWidth,
                        window->x2 - window->x1 + 2 * PenHalfWidth,
                        window->y2 - window->y1 + 2 * PenHalfWidth);
        cairo_clip(cr_);
      }
      for (; i < end; ++i) Add(picture, strokes[i]);
      Flush();
      cairo_restore(cr_);
    }
  }

 private:
  void Add(const PlotPicture& picture, const PlotStroke& s) {
    const StrokeStyle& style = picture.styles[s.style];
    const std::span<const PlotPoint> points(picture.points.data() + s.first, s.count);
    const bool dots = s.count == 1 || style.lineType == 0;
    PathStyle want;
    want.pen = style.pen;
    if (!dots && style.lineType >= 1 && style.patternLength > 0.0) {
      want.dash = style.lineType;
      want.length = style.patternLength;
      want.offset = std::fmod(s.patternOffset, style.patternLength);
    }
    const std::size_t added = dots ? 2 * points.size() : points.size();
    if (!(want == current_) || pathPoints_ + added > MaxPathPoints) Flush();
    current_ = want;
    if (dots) {
      for (const PlotPoint p : points) {
        cairo_move_to(cr_, p.x, p.y);
        cairo_line_to(cr_, p.x, p.y);
      }
    } else {
      cairo_move_to(cr_, points[0].x, points[0].y);
      for (const PlotPoint p : points.subspan(1)) cairo_line_to(cr_, p.x, p.y);
    }
    pathPoints_ += added;
  }

  void Flush() {
    if (pathPoints_ == 0) return;
    const PenColour c = pens_.Colour(current_.pen);
    cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    if (current_.dash == SolidLine) {
      cairo_set_dash(cr_, nullptr, 0, 0.0);
    } else {
      const DashPattern& pattern = DashPatterns[current_.dash];
      double parts[6];
      for (std::size_t k = 0; k < pattern.count; ++k) parts[k] = pattern.parts[k] * current_.length;
      cairo_set_dash(cr_, parts, static_cast<int>(pattern.count), current_.offset);
    }
    cairo_stroke(cr_);
    pathPoints_ = 0;
  }

  cairo_t* cr_;
  const PenTable& pens_;
  PathStyle current_;
  std::size_t pathPoints_ = 0;
};

// Plotter units, y upward, onto the surface: device = scale * (x - left, top - y).
void SetUpDrawing(cairo_t* cr, const PlotRect& sheet, double scale) {
  cairo_scale(cr, scale, -scale);
  cairo_translate(cr, -sheet.x1, -sheet.y2);
  cairo_set_line_width(cr, 2 * PenHalfWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

RenderResult WithStatus(cairo_status_t status, RenderResult result) {
  result.ok = status == CAIRO_STATUS_SUCCESS;
  if (!result.ok) {
    result.reason = status == CAIRO_STATUS_WRITE_ERROR ? "Schreibfehler"
                                                       : cairo_status_to_string(status);
  }
  return result;
}

RenderResult Render(const PlotPicture& picture, const PenTable& pens,
                    const RenderOptions& options, const ByteWriter& write, const PlotRect& sheet) {
  const std::int32_t w = sheet.x2 - sheet.x1;
  const std::int32_t h = sheet.y2 - sheet.y1;
  WriteContext context{&write};
  RenderResult result;

  if (options.format == PictureFormat::Png) {
    double dpi = options.dpi > 0.0 && std::isfinite(options.dpi) ? options.dpi : DefaultDpi;
    const std::int32_t side = std::max(w, h);
    if (PixelsAt(side, dpi) > MaxPngSide) dpi = std::floor(MaxPngSide * PlotUnitsPerInch / side);
    result.dpi = dpi;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, PixelsAt(w, dpi),
                                                          PixelsAt(h, dpi));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    SetUpDrawing(cr, sheet, dpi / PlotUnitsPerInch);
    Painter(cr, pens).Draw(picture);
    cairo_surface_flush(surface);
    cairo_status_t status = cairo_status(cr);
    if (status == CAIRO_STATUS_SUCCESS) {
      status = cairo_surface_write_to_png_stream(surface, WriteBytes, &context);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return WithStatus(status, result);
  }

  const double points = 72.0 / PlotUnitsPerInch;  // PDF and SVG measure in points
  cairo_surface_t* surface = nullptr;
  if (options.format == PictureFormat::Pdf) {
    surface = cairo_pdf_surface_create_for_stream(WriteBytes, &context, w * points, h * points);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Kurvomat");
  } else {
    surface = cairo_svg_surface_create_for_stream(WriteBytes, &context, w * points, h * points);
  }
  cairo_t* cr = cairo_create(surface);
  SetUpDrawing(cr, sheet, points);
  Painter(cr, pens).Draw(picture);
  cairo_show_page(cr);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return WithStatus(status, result);
}

}  // namespace
}  // namespace kurvomat

extern "C" void kurvomat_render_picture(const kurvomat::PictureJob* job,
                                        kurvomat::RenderResult* result) {
  using namespace kurvomat;
  *result = Render(*job->picture, *job->pens, job->options, *job->write, job->sheet);
}
