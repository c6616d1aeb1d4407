// Graphics screen: the one framebuffer, its mode and the drawing state (viewport, position,
// colour, line, fill and text settings); lines and fills are rasterised by raster_line/_fill.
#include "platform/graphics.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/fonts/fonts.h"
#include "platform/raster_fill.h"
#include "platform/raster_line.h"
#include "platform/stroke_font_file.h"
#include "platform/wide_math.h"

namespace platform {

namespace {

constexpr int MaxModeSide = 8192;

constexpr std::uint32_t Palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The cross-hatch: two diagonals crossing in every 8 x 8 cell.
constexpr std::uint8_t CrossHatchPattern[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};

struct GraphicsState {
  bool active = false;
  GraphicsMode mode;
  std::vector<std::uint8_t> pixels;
  ViewPort view;
  ClipRect clip;  // where drawing may go, absolute: the viewport or the screen, within the screen
  std::int64_t x = 0, y = 0;  // current position, viewport coordinates
  int colour = 15;
  WriteMode writeMode = WriteMode::Copy;
  LineSettings line;
  LinePen pen;  // colour, pattern, thickness and write mode as the rasteriser takes them
  FillStyle fillStyle = FillStyle::Solid;
  int fillColour = 15;
  TextSettings text;
};

GraphicsState state;

RasterTarget Target() { return {state.pixels.data(), state.mode.width, state.mode.height}; }

ClipRect ScreenRect() { return {0, 0, state.mode.width - 1, state.mode.height - 1}; }

// The current position is kept within int, so GetX/GetY report it exactly; a line to a point
// beyond that range is still drawn to the point itself.
std::int64_t ClampToInt(std::int64_t v) {
  return std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max());
}

int SaturateToInt(Wide v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Text geometry far beyond the screen is cut to this range; the rasteriser accepts it.
std::int64_t ClampCoordinate(Wide v) {
  constexpr std::int64_t Limit = std::int64_t{1} << 40;
  return static_cast<std::int64_t>(std::clamp<Wide>(v, -Limit, Limit));
}

int LimitColour(int colour) { return std::clamp(colour, 0, state.mode.maxColor); }

void UpdatePen() {
  state.pen.colour = static_cast<std::uint8_t>(state.colour);
  state.pen.pattern = state.line.pattern;
  state.pen.thick = state.line.thickness == 3;
  state.pen.xorMode = state.writeMode == WriteMode::Xor;
}

void SetClip() {
  const ClipRect screen = ScreenRect();
  if (!state.view.clip) {
    state.clip = screen;
    return;
  }
  state.clip.left = std::max<std::int64_t>(state.view.left, screen.left);
  state.clip.top = std::max<std::int64_t>(state.view.top, screen.top);
  state.clip.right = std::min<std::int64_t>(state.view.right, screen.right);
  state.clip.bottom = std::min<std::int64_t>(state.view.bottom, screen.bottom);
}

// Viewport coordinates to absolute ones.
std::int64_t AbsX(std::int64_t x) { return x + state.view.left; }
std::int64_t AbsY(std::int64_t y) { return y + state.view.top; }

void DrawLineAbs(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (!state.active) return;
  RasterLine(Target(), state.clip, state.pen, x1, y1, x2, y2);
}

// One pixel with the current write mode; the pattern bit is the caller's business.
void PlotPixel(std::int64_t x, std::int64_t y, std::uint8_t colour, bool xorMode) {
  if (!state.clip.Contains(x, y)) return;
  std::uint8_t& p = state.pixels[static_cast<std::size_t>(y * state.mode.width + x)];
  p = xorMode ? static_cast<std::uint8_t>(p ^ colour) : colour;
}

// Pattern bit of pixel number i of a line (bit 15 first, every 16 pixels again).
bool PatternBit(std::uint16_t pattern, std::int64_t i) {
  return (pattern & (0x8000u >> (i & 15))) != 0;
}

FillPen CurrentFillPen() {
  FillPen pen;
  switch (state.fillStyle) {
    case FillStyle::Empty:
      pen.colour = 0;
      break;
    case FillStyle::CrossHatch:
      pen.colour = static_cast<std::uint8_t>(state.fillColour);
      std::copy(std::begin(CrossHatchPattern), std::end(CrossHatchPattern), pen.pattern);
      break;
    case FillStyle::Solid:
    default:
      pen.colour = static_cast<std::uint8_t>(state.fillColour);
      break;
  }
  return pen;
}

// --- text -----------------------------------------------------------------------------

const StrokeFontFile& StrokeFont(int font) {
  static const StrokeFontFile fonts[3] = {StrokeFontFile(StrokeFontData(1)),
                                          StrokeFontFile(StrokeFontData(2)),
                                          StrokeFontFile(StrokeFontData(3))};
  return fonts[std::clamp(font, 1, 3) - 1];
}

// Scale of the current text: font units (stroke fonts) or pixels per font pixel (bitmap font)
// are multiplied by mult / div.
struct TextScale {
  std::int64_t multX = 1, divX = 1, multY = 1, divY = 1;
};

TextScale CurrentScale() {
  const TextSettings& t = state.text;
  if (t.font == 0) {
    // The bitmap font has whole sizes only; the user size does not apply to it.
    const int size = std::max(t.charSize, 1);
    return {size, 1, size, 1};
  }
  if (t.charSize == 0) return {t.multX, t.divX, t.multY, t.divY};
  return {t.charSize, 1, t.charSize, 1};
}

// Sum of the unscaled widths of a text (font units, or 8 per character in the bitmap font).
Wide UnscaledWidth(std::string_view text) {
  if (state.text.font == 0) return Wide{8} * static_cast<Wide>(text.size());
  const StrokeFontFile& font = StrokeFont(state.text.font);
  Wide sum = 0;
  for (char c : text) sum += font.Width(static_cast<unsigned char>(c));
  return sum;
}

Wide UnscaledHeight() {
  if (state.text.font == 0) return 8;
  const StrokeFontFile& font = StrokeFont(state.text.font);
  return font.Top() - font.Bottom();
}

Wide ScaledX(Wide units, const TextScale& s) { return units * s.multX / s.divX; }
Wide ScaledY(Wide units, const TextScale& s) { return units * s.multY / s.divY; }

// Rounded (halves away from zero) units * mult / div, div > 0.
Wide RoundScaled(Wide units, std::int64_t mult, std::int64_t div) {
  const Wide n = units * mult;
  return n >= 0 ? (n + div / 2) / div : -((-n + div / 2) / div);
}

// Bitmap font: the glyphs' set pixels in the current colour (copy), each as a size x size
// block. Horizontal: (left, top) is the text's upper-left corner. Vertical (reading upwards):
// left is the first column, bottom the last row, and the text runs upward from there.
void DrawBitmapText(std::string_view text, std::int64_t left, std::int64_t topOrBottom,
                    bool vertical) {
  const auto glyphs = BitmapFont8x8();
  const std::int64_t size = std::max(state.text.charSize, 1);
  const auto colour = static_cast<std::uint8_t>(state.colour);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const std::size_t glyph = static_cast<unsigned char>(text[k]) * std::size_t{8};
    const std::int64_t along = static_cast<std::int64_t>(k) * 8 * size;
    // Whole glyphs off the clip rectangle are skipped: long texts may run far off the screen.
    const std::int64_t extent = 8 * size - 1;
    const std::int64_t glyphLeft = vertical ? left : left + along;
    const std::int64_t glyphTop = vertical ? topOrBottom - along - extent : topOrBottom;
    if (glyphLeft > state.clip.right || glyphLeft + extent < state.clip.left ||
        glyphTop > state.clip.bottom || glyphTop + extent < state.clip.top) {
      continue;
    }
    for (int gy = 0; gy < 8; ++gy) {
      const std::uint8_t bits = glyphs[glyph + static_cast<std::size_t>(gy)];
      if (bits == 0) continue;
      for (int gx = 0; gx < 8; ++gx) {
        if ((bits & (0x80u >> gx)) == 0) continue;
        for (std::int64_t by = 0; by < size; ++by) {
          for (std::int64_t bx = 0; bx < size; ++bx) {
            if (vertical) {
              PlotPixel(left + gy * size + by, topOrBottom - along - gx * size - bx, colour, false);
            } else {
              PlotPixel(left + along + gx * size + bx, topOrBottom + gy * size + by, colour, false);
            }
          }
        }
      }
    }
  }
}

// Stroke font: each glyph's strokes from its origin on the baseline, scaled, solid thin lines
// in the current colour. Horizontal: origin (x, baseline y), advancing right. Vertical: the
// baseline is the column x, the text advancing upward from row y, glyph tops to the left.
void DrawStrokeTextAt(std::string_view text, std::int64_t originX, std::int64_t originY,
                      bool vertical) {
  const StrokeFontFile& font = StrokeFont(state.text.font);
  const TextScale s = CurrentScale();
  LinePen pen;
  pen.colour = static_cast<std::uint8_t>(state.colour);
  const RasterTarget target = Target();
  Wide advance = 0;  // unscaled width of the characters before this one
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const Wide glyphOrigin = ScaledX(advance, s);
    std::int64_t penX = 0, penY = 0;
    font.ForEachCommand(c, [&](const StrokeCommand& cmd) {
      const Wide along = glyphOrigin + RoundScaled(cmd.x, s.multX, s.divX);
      const Wide up = RoundScaled(cmd.y, s.multY, s.divY);
      const std::int64_t x = vertical ? ClampCoordinate(originX - up)
                                      : ClampCoordinate(originX + along);
      const std::int64_t y = vertical ? ClampCoordinate(originY - along)
                                      : ClampCoordinate(originY - up);
      if (cmd.draw) RasterLine(target, state.clip, pen, penX, penY, x, y);
      penX = x;
      penY = y;
    });
    advance += font.Width(c);
  }
}

void DrawText(std::int64_t x, std::int64_t y, std::string_view text) {
  if (!state.active || text.empty()) return;
  const TextSettings& t = state.text;
  const bool vertical = t.direction == 1;
  const TextScale s = CurrentScale();
  const Wide w = ScaledX(UnscaledWidth(text), s);
  const Wide h = ScaledY(UnscaledHeight(), s);
  // The text's box: w along the text, h across it. Justification is by screen axes: for
  // vertical text the horizontal setting places the box's width h, the vertical one its
  // length w. Right and bottom put the text's last pixel on the position.
  const Wide along = t.hJustify == 1 ? w / 2 : (t.hJustify == 2 ? w : 0);
  if (t.font == 0) {
    if (!vertical) {
      const Wide left = x - (t.hJustify == 1 ? w / 2 : (t.hJustify == 2 ? w - 1 : 0));
      const Wide top = y - (t.vJustify == 1 ? h / 2 : (t.vJustify == 0 ? h - 1 : 0));
      DrawBitmapText(text, ClampCoordinate(left), ClampCoordinate(top), false);
    } else {
      const Wide left = x - (t.hJustify == 1 ? h / 2 : (t.hJustify == 2 ? h - 1 : 0));
      const Wide bottom = y + (t.vJustify == 1 ? w / 2 : (t.vJustify == 2 ? w - 1 : 0));
      DrawBitmapText(text, ClampCoordinate(left), ClampCoordinate(bottom), true);
    }
    return;
  }
  const StrokeFontFile& font = StrokeFont(t.font);
  const Wide top = ScaledY(font.Top(), s);
  const Wide bottom = ScaledY(font.Bottom(), s);  // negative: below the baseline
  if (!vertical) {
    const Wide originX = x - along;
    // Top: capitals' top on y; bottom: descenders' bottom on y; centre: between them.
    const Wide baseline = t.vJustify == 2 ? y + top : (t.vJustify == 0 ? y + bottom
                                                                         : y + (top + bottom) / 2);
    DrawStrokeTextAt(text, ClampCoordinate(originX), ClampCoordinate(baseline), false);
  } else {
    const Wide baseline = t.hJustify == 0 ? x + top : (t.hJustify == 2 ? x + bottom
                                                                        : x + (top + bottom) / 2);
    const Wide originY = y + (t.vJustify == 1 ? w / 2 : (t.vJustify == 2 ? w : 0));
    DrawStrokeTextAt(text, ClampCoordinate(baseline), ClampCoordinate(originY), true);
  }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
           return std::tolower(static_cast<unsigned char>(p)) ==
                  std::tolower(static_cast<unsigned char>(q));
         });
}

bool ParseSide(std::string_view digits, int& value) {
  if (digits.empty() || digits.size() > 5) return false;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc{} && end == digits.data() + digits.size() && value >= 1 &&
         value <= MaxModeSide;
}

}  // namespace

bool ParseGraphicsMode(std::string_view text, GraphicsMode& mode) {
  struct Named {
    std::string_view name;
    GraphicsMode mode;
  };
  static constexpr Named Modes[] = {
      {"vga", {640, 480, 15, 10000, 10000}},
      {"ega", {640, 350, 15, 7750, 10000}},
      {"cga", {640, 200, 1, 4167, 10000}},
      {"herc", {720, 348, 1, 7500, 10000}},
  };
  for (const Named& named : Modes) {
    if (EqualsIgnoringCase(text, named.name)) {
      mode = named.mode;
      return true;
    }
  }
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return false;
  int width = 0, height = 0;
  if (!ParseSide(text.substr(0, cross), width) || !ParseSide(text.substr(cross + 1), height)) {
    return false;
  }
  mode = {width, height, 15, 10000, 10000};
  return true;
}

bool EnterGraphics() {
  GraphicsMode mode;
  const char* env = std::getenv("KURVOMAT_MODE");
  if (env != nullptr && *env != '\0' && !ParseGraphicsMode(env, mode)) return false;
  state = GraphicsState{};
  state.mode = mode;
  state.pixels.assign(static_cast<std::size_t>(mode.width) * static_cast<std::size_t>(mode.height),
                      0);
  state.view = {0, 0, mode.width - 1, mode.height - 1, true};
  SetClip();
  state.colour = mode.maxColor;
  state.fillColour = mode.maxColor;
  UpdatePen();
  state.active = true;
  return true;
}

void LeaveGraphics() { state.active = false; }
bool InGraphics() { return state.active; }
const GraphicsMode& CurrentMode() { return state.mode; }

int GetMaxX() { return state.mode.width - 1; }
int GetMaxY() { return state.mode.height - 1; }
int GetMaxColor() { return state.mode.maxColor; }
void GetAspectRatio(int& xAspect, int& yAspect) {
  xAspect = state.mode.aspectX;
  yAspect = state.mode.aspectY;
}

void SetViewPort(int left, int top, int right, int bottom, bool clip) {
  state.view = {left, top, right, bottom, clip};
  SetClip();
  state.x = 0;
  state.y = 0;
}

ViewPort GetViewSettings() { return state.view; }

void ClearViewPort() {
  state.x = 0;
  state.y = 0;
  if (!state.active) return;
  const ClipRect screen = ScreenRect();
  FillPen background;
  background.colour = 0;
  if (state.view.left > state.view.right || state.view.top > state.view.bottom) return;
  RasterBar(Target(), screen, background, state.view.left, state.view.top, state.view.right,
            state.view.bottom);
}

void ClearDevice() {
  state.view = {0, 0, state.mode.width - 1, state.mode.height - 1, true};
  SetClip();
  state.x = 0;
  state.y = 0;
  std::fill(state.pixels.begin(), state.pixels.end(), std::uint8_t{0});
}

void SetColor(int color) {
  state.colour = LimitColour(color);
  UpdatePen();
}
int GetColor() { return state.colour; }

void SetWriteMode(WriteMode mode) {
  state.writeMode = mode == WriteMode::Xor ? WriteMode::Xor : WriteMode::Copy;
  UpdatePen();
}
WriteMode GetWriteMode() { return state.writeMode; }

void SetLineStyle(LineStyle style, std::uint16_t pattern, int thickness) {
  // A table, not a switch: spectra and markers change styles often.
  static constexpr std::uint16_t Patterns[5] = {0xFFFF, DottedPattern, CenterPattern,
                                                DashedPattern, 0};
  auto index = static_cast<unsigned>(style);
  if (index > 4) index = 0;  // unknown styles draw solid
  state.line.style = static_cast<LineStyle>(index);
  state.line.pattern = index == 4 ? pattern : Patterns[index];
  state.line.thickness = thickness == 3 ? 3 : 1;
  UpdatePen();
}
LineSettings GetLineSettings() { return state.line; }

void MoveTo(int x, int y) {
  state.x = x;
  state.y = y;
}

void MoveRel(int dx, int dy) {
  state.x = ClampToInt(state.x + dx);
  state.y = ClampToInt(state.y + dy);
}

void LineTo(int x, int y) {
  DrawLineAbs(AbsX(state.x), AbsY(state.y), AbsX(x), AbsY(y));
  state.x = x;
  state.y = y;
}

void LineRel(int dx, int dy) {
  const std::int64_t x = state.x + dx, y = state.y + dy;
  DrawLineAbs(AbsX(state.x), AbsY(state.y), AbsX(x), AbsY(y));
  state.x = ClampToInt(x);
  state.y = ClampToInt(y);
}

void Line(int x1, int y1, int x2, int y2) { DrawLineAbs(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2)); }

int GetX() { return static_cast<int>(state.x); }
int GetY() { return static_cast<int>(state.y); }

void PutPixel(int x, int y, int color) {
  if (!state.active) return;
  PlotPixel(AbsX(x), AbsY(y), static_cast<std::uint8_t>(LimitColour(color)),
            state.writeMode == WriteMode::Xor);
}

int GetPixel(int x, int y) {
  if (!state.active) return 0;
  const std::int64_t ax = AbsX(x), ay = AbsY(y);
  if (!ScreenRect().Contains(ax, ay)) return 0;
  return state.pixels[static_cast<std::size_t>(ay * state.mode.width + ax)];
}

void Rectangle(int left, int top, int right, int bottom) {
  if (!state.active) return;
  // The outline as four bands that share no pixel (a corner belongs to the top or bottom
  // band), so an exclusive-or rectangle has its corners and vanishes when drawn again. Each
  // band takes the line pattern along its edge, clockwise from the top left.
  const std::int64_t l = AbsX(std::min(left, right)), r = AbsX(std::max(left, right));
  const std::int64_t t = AbsY(std::min(top, bottom)), b = AbsY(std::max(top, bottom));
  const std::int64_t half = state.pen.thick ? 1 : 0;
  const std::uint16_t pattern = state.pen.pattern;
  const bool xorMode = state.pen.xorMode;
  const std::uint8_t colour = state.pen.colour;
  const ClipRect& clip = state.clip;
  // Rows and columns are cut to the clip rectangle first, so huge rectangles cost nothing.
  auto rows = [&](std::int64_t from, std::int64_t to, auto visit) {
    for (std::int64_t y = std::max(from, clip.top); y <= std::min(to, clip.bottom); ++y) visit(y);
  };
  auto columns = [&](std::int64_t from, std::int64_t to, auto visit) {
    for (std::int64_t x = std::max(from, clip.left); x <= std::min(to, clip.right); ++x) visit(x);
  };
  const std::int64_t outerL = l - half, outerR = r + half;
  const std::int64_t topLast = t + half;
  const std::int64_t bottomFirst = std::max(b - half, topLast + 1);
  const std::int64_t sideFirst = topLast + 1, sideLast = bottomFirst - 1;
  const std::int64_t leftLast = l + half;
  const std::int64_t rightFirst = std::max(r - half, leftLast + 1);
  rows(t - half, topLast, [&](std::int64_t y) {
    columns(outerL, outerR, [&](std::int64_t x) {
      if (PatternBit(pattern, x - outerL)) PlotPixel(x, y, colour, xorMode);
    });
  });
  rows(sideFirst, sideLast, [&](std::int64_t y) {
    columns(rightFirst, outerR, [&](std::int64_t x) {
      if (PatternBit(pattern, y - sideFirst)) PlotPixel(x, y, colour, xorMode);
    });
  });
  rows(bottomFirst, b + half, [&](std::int64_t y) {
    columns(outerL, outerR, [&](std::int64_t x) {
      if (PatternBit(pattern, outerR - x)) PlotPixel(x, y, colour, xorMode);
    });
  });
  rows(sideFirst, sideLast, [&](std::int64_t y) {
    columns(outerL, std::min(leftLast, rightFirst - 1), [&](std::int64_t x) {
      if (PatternBit(pattern, sideLast - y)) PlotPixel(x, y, colour, xorMode);
    });
  });
}

void SetFillStyle(FillStyle style, int color) {
  state.fillStyle = (style == FillStyle::Empty || style == FillStyle::CrossHatch)
                        ? style
                        : FillStyle::Solid;
  state.fillColour = LimitColour(color);
}

void FillPoly(std::span<const Point> points) {
  if (!state.active || points.empty()) return;
  // Kept between calls: the integral fills many small polygons.
  static std::vector<WidePoint> absolute;
  absolute.clear();
  for (const Point& p : points) absolute.push_back({AbsX(p.x), AbsY(p.y)});
  RasterPolygon(Target(), state.clip, CurrentFillPen(), absolute);
  const std::size_t n = absolute.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    DrawLineAbs(absolute[i].x, absolute[i].y, absolute[i + 1].x, absolute[i + 1].y);
  }
  const WidePoint& last = absolute[n - 1];
  const WidePoint& first = absolute[0];
  if (n == 1 || last.x != first.x || last.y != first.y) {
    DrawLineAbs(last.x, last.y, first.x, first.y);
  }
}

void Bar(int left, int top, int right, int bottom) {
  if (!state.active) return;
  RasterBar(Target(), state.clip, CurrentFillPen(), AbsX(left), AbsY(top), AbsX(right),
            AbsY(bottom));
}

void SetTextStyle(int font, int direction, int charSize) {
  if (font >= 0 && font <= 3) state.text.font = font;
  if (direction == 0 || direction == 1) state.text.direction = direction;
  state.text.charSize = std::clamp(charSize, 0, 10);
}

void SetUserCharSize(int multX, int divX, int multY, int divY) {
  state.text.multX = std::max(multX, 0);
  state.text.divX = divX > 0 ? divX : 1;
  state.text.multY = std::max(multY, 0);
  state.text.divY = divY > 0 ? divY : 1;
  state.text.charSize = 0;
}

void SetTextJustify(int horizontal, int vertical) {
  if (horizontal >= 0 && horizontal <= 2) state.text.hJustify = horizontal;
  if (vertical >= 0 && vertical <= 2) state.text.vJustify = vertical;
}

TextSettings GetTextSettings() { return state.text; }

int TextWidth(std::string_view text) {
  return SaturateToInt(ScaledX(UnscaledWidth(text), CurrentScale()));
}

int TextHeight(std::string_view /*text*/) {
  return SaturateToInt(ScaledY(UnscaledHeight(), CurrentScale()));
}

void OutText(std::string_view text) {
  DrawText(AbsX(state.x), AbsY(state.y), text);
  if (state.text.direction == 0 && state.text.hJustify == 0) {
    state.x = ClampToInt(state.x + TextWidth(text));
  }
}

void OutTextXY(int x, int y, std::string_view text) { DrawText(AbsX(x), AbsY(y), text); }

std::span<const std::uint8_t> FrameBuffer() { return state.pixels; }

std::uint32_t PaletteRgb(int color) {
  if (state.mode.maxColor == 1 && color == 1) return 0xFFFFFF;
  return Palette[static_cast<unsigned>(color) & 15u];
}

}  // namespace platform
