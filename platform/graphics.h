// Graphics screen: a software framebuffer of palette indices with the semantics of the classic
// BGI library (viewports, current position, line styles, write modes, fills, text settings).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// Line styles. Patterns are 16-bit masks; bit 15 is the first pixel of a line, and every line
// (each call, each edge of a rectangle or polygon) starts the pattern anew.
enum class LineStyle : int { Solid = 0, Dotted = 1, Center = 2, Dashed = 3, User = 4 };
inline constexpr std::uint16_t DottedPattern = 0xCCCC;
inline constexpr std::uint16_t CenterPattern = 0xF878;  // long dash, short dash
inline constexpr std::uint16_t DashedPattern = 0xF8F8;
enum class WriteMode : int { Copy = 0, Xor = 1 };
// Fills are opaque and drawn in copy mode: Empty paints colour 0, CrossHatch paints the fill
// colour where its 8 x 8 pattern (anchored to the screen) is set and colour 0 elsewhere.
enum class FillStyle : int { Empty = 0, Solid = 1, CrossHatch = 8 };

// Text settings. Font 0 is the 8x8 bitmap font; 1 triplex, 2 small, 3 sans-serif (stroked).
// Direction 0 horizontal, 1 vertical (rotated 90 degrees, reading upwards).
// Horizontal justification: 0 left, 1 centre, 2 right; vertical: 0 bottom, 1 centre, 2 top.
// charSize 0 means "user character size" (multX/divX, multY/divY); the bitmap font has whole
// sizes only and draws charSize 0 at size 1.
struct TextSettings {
  int font = 0;
  int direction = 0;
  int charSize = 1;
  int hJustify = 0;
  int vJustify = 2;
  int multX = 1, divX = 1, multY = 1, divY = 1;
};

struct LineSettings {
  LineStyle style = LineStyle::Solid;
  std::uint16_t pattern = 0xFFFF;
  int thickness = 1;  // 1 or 3 (three pixels across the line's minor axis)
};

struct ViewPort {
  int left = 0, top = 0, right = 0, bottom = 0;  // absolute screen pixels, inclusive
  bool clip = true;
};

struct Point {
  int x = 0, y = 0;
};

// Mode of the screen, chosen from KURVOMAT_MODE (vga, ega, cga, herc or <W>x<H>).
struct GraphicsMode {
  int width = 640, height = 480;
  int maxColor = 15;
  int aspectX = 10000, aspectY = 10000;
};

// Parses a KURVOMAT_MODE value; an empty or unknown value yields false.
bool ParseGraphicsMode(std::string_view text, GraphicsMode& mode);

// Enters graphics mode (the framebuffer is created and cleared, all settings reset to their
// defaults: full-screen clipping viewport, colour = max colour, solid lines of thickness 1,
// copy mode, font 0 at size 1, left/top justification, position (0, 0)).
// An unset or empty KURVOMAT_MODE means vga. Returns false, changing nothing, when the mode
// from KURVOMAT_MODE is invalid. While not in graphics mode, drawing calls do nothing.
bool EnterGraphics();
// Leaves graphics mode; the text screen is shown again. Harmless when not in graphics mode.
void LeaveGraphics();
bool InGraphics();
const GraphicsMode& CurrentMode();

int GetMaxX();      // width - 1
int GetMaxY();      // height - 1
int GetMaxColor();  // highest colour number of the mode
void GetAspectRatio(int& xAspect, int& yAspect);

// Viewport coordinates count from the viewport's top-left corner. With clip on, drawing is
// limited to the viewport; it is always limited to the screen. Coordinates far outside the
// screen are clipped without overflow. Any rectangle is accepted (parts off the screen are
// never drawn; an inverted one with clip on draws nothing). A new viewport moves the position
// to (0, 0).
void SetViewPort(int left, int top, int right, int bottom, bool clip);
ViewPort GetViewSettings();
void ClearViewPort();  // fills the viewport (within the screen) with colour 0, position (0, 0)
void ClearDevice();    // whole screen colour 0, viewport reset to the screen, position (0, 0)

void SetColor(int color);  // limited to 0..max colour
int GetColor();
// Exclusive-or applies to lines, rectangles, pixels and polygon outlines; a line or rectangle
// touches each pixel once, so drawing it twice restores the picture exactly.
void SetWriteMode(WriteMode mode);
WriteMode GetWriteMode();
// pattern is used for LineStyle::User only; GetLineSettings reports the pattern in effect.
// A thickness other than 3 means 1.
void SetLineStyle(LineStyle style, std::uint16_t pattern, int thickness);
LineSettings GetLineSettings();

// The position is kept within the range of int (relative moves beyond it saturate); a line to
// a point beyond that range is still drawn to the point itself.
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
void LineTo(int x, int y);   // the current position follows
void LineRel(int dx, int dy);
void Line(int x1, int y1, int x2, int y2);  // the current position stays
int GetX();
int GetY();
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);  // 0 outside the screen
void Rectangle(int left, int top, int right, int bottom);  // outline, corners in any order

void SetFillStyle(FillStyle style, int color);
// Fills the polygon (closed automatically) with the fill style, then draws its outline in the
// current colour and line style.
void FillPoly(std::span<const Point> points);
void Bar(int left, int top, int right, int bottom);  // filled, no outline, corners in any order

// A font outside 0..3 or a direction other than 0 and 1 leaves that setting as it is; charSize
// is limited to 0..10.
void SetTextStyle(int font, int direction, int charSize);
// Sets charSize 0. Negative multipliers count as 0, divisors below 1 as 1.
void SetUserCharSize(int multX, int divX, int multY, int divY);
// Values outside 0..2 leave that setting as it is.
void SetTextJustify(int horizontal, int vertical);
TextSettings GetTextSettings();
// Width and height in pixels of a code page 437 text in the current font and size, measured
// along and across the text whatever its direction. Font 0: 8 pixels per character and size
// step. Stroke fonts: the sum of the widths of the font's width table, and top - bottom, times
// charSize or the user size (the product divided, rounding toward zero); a character outside
// the font's range counts as a blank. The height does not depend on the text.
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);
// Draws a text at the current position (moves it for left-justified horizontal text), in the
// current colour and always in copy mode; only the glyphs' set pixels or strokes are drawn.
// Justification goes by the screen axes: horizontal left puts the text's box at x, centre
// centres it, right ends it on x (last pixel column x for the bitmap font); vertical top puts
// the box's top at y, bottom its bottom (the last pixel row y for the bitmap font, the
// descenders' depth for stroke fonts). Vertical text reads upwards, its glyph tops to the left;
// its box is TextHeight wide and TextWidth high.
// Stroked fonts are drawn by the library's own stroke renderer: each character's strokes from
// its origin on the baseline, scaled like TextWidth, as solid thin lines.
void OutText(std::string_view text);
void OutTextXY(int x, int y, std::string_view text);

// The framebuffer, row by row, one palette index per pixel; valid in graphics mode (after
// LeaveGraphics it keeps the last picture until graphics mode is entered again).
std::span<const std::uint8_t> FrameBuffer();
// RGB (0xRRGGBB) of a palette index in the current mode (two-colour modes show colour 1 as
// white); an index is taken modulo 16.
std::uint32_t PaletteRgb(int color);

}  // namespace platform
