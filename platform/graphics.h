// Graphics screen: a software framebuffer of palette indices with the semantics of the classic
// BGI library (viewports, current position, line styles, write modes, fills, text settings).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// Line styles. Patterns are 16-bit masks; bit 15 is the first pixel of a line.
enum class LineStyle : int { Solid = 0, Dotted = 1, Center = 2, Dashed = 3, User = 4 };
inline constexpr std::uint16_t DottedPattern = 0xCCCC;
inline constexpr std::uint16_t CenterPattern = 0xF878;  // long dash, short dash
inline constexpr std::uint16_t DashedPattern = 0xF8F8;
enum class WriteMode : int { Copy = 0, Xor = 1 };
enum class FillStyle : int { Empty = 0, Solid = 1, CrossHatch = 8 };

// Text settings. Font 0 is the 8x8 bitmap font; 1 triplex, 2 small, 3 sans-serif (stroked).
// Direction 0 horizontal, 1 vertical (rotated 90 degrees, reading upwards).
// Horizontal justification: 0 left, 1 centre, 2 right; vertical: 0 bottom, 1 centre, 2 top.
// charSize 0 means "user character size" (multX/divX, multY/divY).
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
  int thickness = 1;  // 1 or 3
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
// Returns false when the mode from KURVOMAT_MODE is invalid.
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
// screen are clipped without overflow.
void SetViewPort(int left, int top, int right, int bottom, bool clip);
ViewPort GetViewSettings();
void ClearViewPort();  // fills the viewport with colour 0, position to (0, 0)
void ClearDevice();    // whole screen colour 0, viewport reset to the screen, position (0, 0)

void SetColor(int color);  // limited to 0..max colour
int GetColor();
void SetWriteMode(WriteMode mode);
WriteMode GetWriteMode();
void SetLineStyle(LineStyle style, std::uint16_t pattern, int thickness);
LineSettings GetLineSettings();

void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
void LineTo(int x, int y);   // the current position follows
void LineRel(int dx, int dy);
void Line(int x1, int y1, int x2, int y2);  // the current position stays
int GetX();
int GetY();
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);  // 0 outside the screen
void Rectangle(int left, int top, int right, int bottom);

void SetFillStyle(FillStyle style, int color);
// Fills the polygon (closed automatically) with the fill style, then draws its outline in the
// current colour and line style.
void FillPoly(std::span<const Point> points);
void Bar(int left, int top, int right, int bottom);  // filled, no outline

void SetTextStyle(int font, int direction, int charSize);
void SetUserCharSize(int multX, int divX, int multY, int divY);  // sets charSize 0
void SetTextJustify(int horizontal, int vertical);
TextSettings GetTextSettings();
// Width and height in pixels of a code page 437 text in the current font and size.
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);
// Draws a text at the current position (moves it for left-justified horizontal text).
// Stroked fonts are drawn by the library's own stroke renderer.
void OutText(std::string_view text);
void OutTextXY(int x, int y, std::string_view text);

// The framebuffer, row by row, one palette index per pixel; valid in graphics mode.
std::span<const std::uint8_t> FrameBuffer();
// RGB of a palette index in the current mode (two-colour modes show colour 1 as white).
std::uint32_t PaletteRgb(int color);

}  // namespace platform
