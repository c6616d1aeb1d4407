// Pixel-exact tests of the graphics library on tiny custom modes: lines, clipping, exclusive-or,
// current position, viewports, fills, text metrics and placement, colours and modes.
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/fonts/fonts.h"

namespace platform {
namespace {

using Mask = std::vector<std::string>;

// Mask characters: '.' colour 0, '#' colour 15, a hex digit that colour.
int MaskColour(char c) {
  if (c == '.') return 0;
  if (c == '#') return 15;
  if (c >= '0' && c <= '9') return c - '0';
  // Only capital letters work: 'C' gives 12, but 'c' gives 44, which matches no pixel of a
  // 16-colour mode.
  return c - 'A' + 10;
}

// The inverse of MaskColour for 0 to 15. Larger values would index past the digits, so the colour
// must be in that range.
char ColourChar(int colour) {
  if (colour == 0) return '.';
  if (colour == 15) return '#';
  return "0123456789ABCDEF"[colour];
}

// Turns the frame buffer, one element per pixel and row after row, into text with a line break
// after each row, the last one included. It serves failure messages and whole-screen comparisons.
std::string Picture() {
  std::string out;
  const auto pixels = FrameBuffer();
  const int w = GetMaxX() + 1;
  for (int y = 0; y <= GetMaxY(); ++y) {
    for (int x = 0; x < w; ++x) out += ColourChar(pixels[static_cast<std::size_t>(y * w + x)]);
    out += '\n';
  }
  return out;
}

// Compares the whole screen with the mask and names the first differing pixel.
void ExpectScreen(const Mask& mask) {
  // A fatal assertion in a helper leaves only the helper. It protects the indexing below, while
  // the calling test carries on.
  ASSERT_EQ(static_cast<int>(mask.size()), GetMaxY() + 1) << "mask rows";
  const auto pixels = FrameBuffer();
  const int w = GetMaxX() + 1;
  for (int y = 0; y < static_cast<int>(mask.size()); ++y) {
    ASSERT_EQ(static_cast<int>(mask[y].size()), w) << "mask row " << y;
    for (int x = 0; x < w; ++x) {
      const int actual = pixels[static_cast<std::size_t>(y * w + x)];
      if (actual != MaskColour(mask[y][x])) {
        ADD_FAILURE() << "first difference at x=" << x << ", y=" << y << ": expected "
                      << MaskColour(mask[y][x]) << ", got " << actual << "\n"
                      << Picture();
        // Stops at the first difference, as the message already carries the whole picture.
        return;
      }
    }
  }
}

// The graphics library keeps its state globally and takes its mode from an environment variable,
// so the fixture sets the variable on entry and puts both back after each test.
class GraphicsTest : public ::testing::Test {
 protected:
  void Enter(const char* mode) {
    // The 1 overwrites an existing value, which is needed because tests call Enter several times
    // with different modes.
    setenv("KURVOMAT_MODE", mode, 1);
    ASSERT_TRUE(EnterGraphics()) << mode;
  }
  // Runs after a fatal failure too, so neither an open mode nor the variable reaches the next
  // test. It also runs when the test has already left graphics, so LeaveGraphics has to accept a
  // second call.
  void TearDown() override {
    LeaveGraphics();
    unsetenv("KURVOMAT_MODE");
  }
};

// The end points are viewport coordinates, whereas the mask shows the whole screen. The pattern is
// 0 in the cases with a built-in style and carries meaning only with LineStyle::User.
struct LineCase {
  const char* name;
  ViewPort view;
  LineStyle style;
  std::uint16_t pattern;
  int thickness;
  int x1, y1, x2, y2;
  Mask expected;
};

TEST_F(GraphicsTest, LinesMatchTheirMasks) {
  const ViewPort screen{0, 0, 19, 7, true};
  // Patterns count from the first end point. 0x8001 has bits 0 and 15 set, so pixels 0, 15 and 16
  // light up. The dashed line from x=19 to 0 reads 5 on, 3 off from the right. With the clip
  // starting at x=5, the dotted line still shows its sixth pixel there, which is the second of a
  // lit pair, so one pixel appears before the gap.
  const LineCase cases[] = {
      {"solid horizontal", screen, LineStyle::Solid, 0, 1, 0, 1, 19, 1,
       {"....................",
        "####################",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"dotted", screen, LineStyle::Dotted, 0, 1, 0, 1, 19, 1,
       {"....................",
        "##..##..##..##..##..",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"centre", screen, LineStyle::Center, 0, 1, 0, 1, 19, 1,
       {"....................",
        "#####....####...####",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"dashed, drawn right to left", screen, LineStyle::Dashed, 0, 1, 19, 1, 0, 1,
       {"....................",
        "####...#####...#####",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"user pattern repeats after 16 pixels", screen, LineStyle::User, 0x8001, 1, 0, 1, 19, 1,
       {"....................",
        "#..............##...",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"user pattern 0 draws nothing", screen, LineStyle::User, 0, 1, 0, 1, 19, 1,
       {"....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"vertical dashed", screen, LineStyle::Dashed, 0, 1, 2, 0, 2, 7,
       {"..#.................",
        "..#.................",
        "..#.................",
        "..#.................",
        "..#.................",
        "....................",
        "....................",
        "...................."}},
      {"shallow diagonal", screen, LineStyle::Solid, 0, 1, 0, 0, 19, 3,
       {"####................",
        "....######..........",
        "..........######....",
        "................####",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"steep diagonal", screen, LineStyle::Solid, 0, 1, 1, 0, 3, 7,
       {".#..................",
        ".#..................",
        "..#.................",
        "..#.................",
        "..#.................",
        "..#.................",
        "...#................",
        "...#................"}},
      {"single point", screen, LineStyle::Solid, 0, 1, 4, 4, 4, 4,
       {"....................",
        "....................",
        "....................",
        "....................",
        "....#...............",
        "....................",
        "....................",
        "...................."}},
      {"thick horizontal", screen, LineStyle::Solid, 0, 3, 2, 3, 10, 3,
       {"....................",
        "....................",
        "..#########.........",
        "..#########.........",
        "..#########.........",
        "....................",
        "....................",
        "...................."}},
      {"thick vertical dotted", screen, LineStyle::Dotted, 0, 3, 5, 1, 5, 6,
       {"....................",
        "....###.............",
        "....###.............",
        "....................",
        "....................",
        "....###.............",
        "....###.............",
        "...................."}},
      {"thick diagonal", screen, LineStyle::Solid, 0, 3, 1, 1, 5, 5,
       {".#..................",
        ".##.................",
        ".###................",
        "..###...............",
        "...###..............",
        "....##..............",
        ".....#..............",
        "...................."}},
      {"thick line at the screen corner", screen, LineStyle::Solid, 0, 3, 0, 0, 3, 0,
       {"####................",
        "####................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"clipped at the viewport", {5, 2, 14, 5, true}, LineStyle::Solid, 0, 1, -10, 1, 30, 1,
       {"....................",
        "....................",
        "....................",
        ".....##########.....",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"viewport without clipping", {5, 2, 14, 5, false}, LineStyle::Solid, 0, 1, -10, 1, 30, 1,
       {"....................",
        "....................",
        "....................",
        "####################",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"clipping keeps the pattern phase", {5, 0, 19, 7, true}, LineStyle::Dotted, 0, 1, -5, 1,
       14, 1,
       {"....................",
        ".....#..##..##..##..",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"slope entering and leaving a viewport across", {4, 3, 15, 4, true}, LineStyle::Solid, 0,
       1, -4, -3, 8, 3,
       {"....................",
        "....................",
        "....................",
        ".....##.............",
        ".......##...........",
        "....................",
        "....................",
        "...................."}},
      {"thick line clipped at the viewport", {0, 2, 19, 4, true}, LineStyle::Solid, 0, 3, 3, -1,
       8, -1,
       {"....................",
        "....................",
        "...######...........",
        "....................",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"screen edges", screen, LineStyle::Solid, 0, 1, -5, -5, 25, 25,
       {"#...................",
        ".#..................",
        "..#.................",
        "...#................",
        "....#...............",
        ".....#..............",
        "......#.............",
        ".......#............"}},
      {"huge horizontal", screen, LineStyle::Dotted, 0, 1, INT_MIN, 2, INT_MAX, 2,
       {"....................",
        "....................",
        "##..##..##..##..##..",
        "....................",
        "....................",
        "....................",
        "....................",
        "...................."}},
      {"huge diagonal", screen, LineStyle::Solid, 0, 1, INT_MIN, INT_MIN, INT_MAX, INT_MAX,
       {"#...................",
        ".#..................",
        "..#.................",
        "...#................",
        "....#...............",
        ".....#..............",
        "......#.............",
        ".......#............"}},
      {"huge line of slope one half", screen, LineStyle::Solid, 0, 1, -1000000000, -500000000,
       1000000000, 500000000,
       {"#...................",
        ".##.................",
        "...##...............",
        ".....##.............",
        ".......##...........",
        ".........##.........",
        "...........##.......",
        ".............##....."}},
      {"huge line from a viewport far away", {-2000000000, 0, 19, 7, true}, LineStyle::Solid,
       0, 1, 2000000000, 3, 2000000019, 3,
       {"....................",
        "....................",
        "....................",
        "####################",
        "....................",
        "....................",
        "....................",
        "...................."}},
  };
  // The cases with INT_MIN and INT_MAX span 2^32 - 1 pixels, more than an int can hold. In the
  // dotted one x=0 is pixel 2^31 of the line, a multiple of 16, so the pattern starts afresh there
  // and the mask begins with two lit pixels.
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Entering the mode anew for each case gives an empty screen, default settings and colour 15,
    // which is the '#' of the masks.
    Enter("20x8");
    SetViewPort(c.view.left, c.view.top, c.view.right, c.view.bottom, c.view.clip);
    SetLineStyle(c.style, c.pattern, c.thickness);
    Line(c.x1, c.y1, c.x2, c.y2);
    ExpectScreen(c.expected);
  }
}

// A thin solid vertical line in copy mode lights its column from end to end, cut to the clip
// rectangle, whichever way it runs and however far its ends lie.
TEST_F(GraphicsTest, ThinSolidVerticalLinesLightTheirColumnCutToTheClip) {
  struct Case {
    const char* name;
    ViewPort view;  // on a 20 x 8 screen
    int x, y1, y2;  // viewport coordinates
  };
  // From -Far to Far is 2^31, one more than the largest int, so a line length computed as an int
  // would overflow.
  constexpr int Far = 1 << 30;
  const Case cases[] = {
      {"inside, downwards", {0, 0, 19, 7, true}, 3, 1, 6},
      {"inside, upwards", {0, 0, 19, 7, true}, 3, 6, 1},
      {"one pixel", {0, 0, 19, 7, true}, 0, 7, 7},
      {"through the top and bottom", {4, 2, 15, 5, true}, 2, -Far, Far},
      {"out at the top", {4, 2, 15, 5, true}, 5, 2, -3},
      {"out at the bottom", {4, 2, 15, 5, true}, 5, 1, 9},
      {"wholly above", {4, 2, 15, 5, true}, 5, -9, -1},
      {"left of the clip", {4, 2, 15, 5, true}, -1, 0, 3},
      {"right of the clip", {4, 2, 15, 5, true}, 12, 0, 3},
      {"viewport without clipping, cut to the screen", {4, 2, 15, 5, false}, 12, -Far, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter("20x8");
    SetViewPort(c.view.left, c.view.top, c.view.right, c.view.bottom, c.view.clip);
    SetColor(15);
    Line(c.x, c.y1, c.x, c.y2);
    // Without clipping the screen itself is the limit, so the expected column can leave the
    // viewport but not the 20 x 8 pixels.
    const int left = c.view.clip ? c.view.left : 0, right = c.view.clip ? c.view.right : 19;
    const int top = c.view.clip ? c.view.top : 0, bottom = c.view.clip ? c.view.bottom : 7;
    const long ax = long{c.x} + c.view.left;
    // The smaller end comes first whichever way the line runs. For "out at the top", 2 and -3
    // become screen rows 4 and -1, which the loop cuts to rows 2 to 4 of column 9.
    const long from = std::min(c.y1, c.y2) + long{c.view.top};
    const long to = std::max(c.y1, c.y2) + long{c.view.top};
    Mask expected(8, std::string(20, '.'));
    // A line wholly above the clip gives an empty range here: -9 to -1 becomes rows -7 to 1, while
    // the clip starts at 2.
    for (long y = std::max<long>(from, top); y <= std::min<long>(to, bottom); ++y) {
      // This test drops columns beside the clip and also keeps ax a valid index into the row.
      if (ax >= left && ax <= right) expected[static_cast<std::size_t>(y)][ax] = '#';
    }
    ExpectScreen(expected);
  }
}

// Clipping must not change which pixels a line covers, nor their pattern bits: a line drawn
// into a clipping viewport equals the same line drawn unclipped, cut to the viewport.
struct ClipEquivalenceCase {
  const char* mode;
  int width, height;
  int lines;
  ViewPort view;
};

TEST_F(GraphicsTest, ClippedLinesEqualUnclippedLinesCutToTheViewport) {
  // The second mode has 1.65 million pixels to compare for each line, so it gets a tenth of the
  // lines. Its long lines give rounding errors in the clipping more room to show.
  const ClipEquivalenceCase cases[] = {
      {"64x48", 64, 48, 400, {13, 9, 40, 30, true}},
      {"1500x1100", 1500, 1100, 40, {300, 200, 1150, 900, true}},
  };
  for (const ClipEquivalenceCase& c : cases) {
    SCOPED_TRACE(c.mode);
    Enter(c.mode);
    // The fixed seed repeats the same lines on every run with one standard library. Another
    // library may give different ones, because the standard does not fix how the distributions map
    // the generator's output.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> xs(0, c.width - 1), ys(0, c.height - 1);
    // The number is cast to LineStyle without a check, so 0 to 4 must all remain valid styles.
    std::uniform_int_distribution<int> styleNumber(0, 4);
    const ViewPort& view = c.view;
    for (int n = 0; n < c.lines; ++n) {
      const int x1 = xs(random), y1 = ys(random), x2 = xs(random), y2 = ys(random);
      const auto style = static_cast<LineStyle>(styleNumber(random));
      // Every third line is thick, beginning with the first.
      const int thickness = n % 3 == 0 ? 3 : 1;
      SCOPED_TRACE(testing::Message() << "line (" << x1 << "," << y1 << ")-(" << x2 << ","
                                      << y2 << ") style " << static_cast<int>(style)
                                      << " thickness " << thickness);
      ClearDevice();
      // The pattern matters only for the user style. Its halves 0xB3 and 0x8F differ, so no
      // rotation of the 16 bits gives the same word, and a phase lost in clipping changes the
      // pattern.
      SetLineStyle(style, 0xB38F, thickness);
      Line(x1, y1, x2, y2);
      // The pixels are copied because the screen is cleared and drawn again before the comparison.
      std::vector<std::uint8_t> reference(FrameBuffer().begin(), FrameBuffer().end());
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          // Viewport borders are inclusive: 13 to 40 keeps 28 columns.
          if (x < view.left || x > view.right || y < view.top || y > view.bottom) {
            reference[static_cast<std::size_t>(y) * c.width + x] = 0;
          }
        }
      }
      ClearDevice();
      SetViewPort(view.left, view.top, view.right, view.bottom, true);
      // Subtracting the corner aims at the same screen pixels as before. End points left of or
      // above the viewport become negative, for example 5 - 13 = -8, and have to be clipped.
      Line(x1 - view.left, y1 - view.top, x2 - view.left, y2 - view.top);
      const auto clipped = FrameBuffer();
      for (std::size_t i = 0; i < reference.size(); ++i) {
        if (clipped[i] != reference[i]) {
          // The buffer index is split back into a column and a row. Only the first difference of
          // each line is reported.
          ADD_FAILURE() << "first difference at x=" << i % c.width << ", y=" << i / c.width;
          break;
        }
      }
    }
  }
}

// The callable runs four times per case, in copy mode and then in exclusive-or mode, so it must
// produce the same figure each time and has to set any line style it needs itself.
struct XorCase {
  const char* name;
  std::function<void()> draw;
};

// Drawn on an empty screen in exclusive-or mode, a figure must look as in copy mode (no pixel
// touched twice), and drawn a second time it must restore any picture exactly.
TEST_F(GraphicsTest, ExclusiveOrFiguresShowFullyAndVanishWhenDrawnTwice) {
  const XorCase cases[] = {
      {"line", [] { Line(1, 2, 25, 9); }},
      {"steep dotted line", [] {
         SetLineStyle(LineStyle::Dotted, 0, 1);
         Line(30, 0, 20, 15);
       }},
      {"thick line", [] {
         SetLineStyle(LineStyle::Solid, 0, 3);
         Line(2, 14, 29, 3);
       }},
      {"thick line through the screen edge", [] {
         SetLineStyle(LineStyle::Solid, 0, 3);
         Line(-5, 0, 40, 0);
       }},
      {"rectangle", [] { Rectangle(3, 2, 20, 12); }},
      {"rectangle given by the other corners", [] { Rectangle(20, 2, 3, 12); }},
      {"flat rectangle", [] { Rectangle(3, 5, 20, 5); }},
      {"narrow rectangle", [] { Rectangle(7, 2, 7, 12); }},
      {"thick rectangle", [] {
         SetLineStyle(LineStyle::Solid, 0, 3);
         Rectangle(3, 2, 20, 12);
       }},
      {"small thick rectangle", [] {
         SetLineStyle(LineStyle::Solid, 0, 3);
         Rectangle(10, 6, 12, 7);
       }},
      {"dashed thick rectangle", [] {
         SetLineStyle(LineStyle::Dashed, 0, 3);
         Rectangle(3, 2, 28, 13);
       }},
      {"pixel", [] { PutPixel(5, 5, 9); }},
  };
  for (const XorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Enter("32x16");
    // Colour 12 differs from both the background and the default 15, so the masks also show that
    // the set colour is used.
    SetColor(12);
    c.draw();
    const Mask copied = [] {
      Mask rows;
      std::string picture = Picture();
      // Cuts the picture into rows at the line breaks. It relies on the break after the last row:
      // find then always succeeds, and the position after it equals the size and ends the loop.
      // Without that break, npos + 1 would wrap to 0 and start over.
      for (std::size_t at = 0; at < picture.size(); at = picture.find('\n', at) + 1) {
        rows.push_back(picture.substr(at, picture.find('\n', at) - at));
      }
      return rows;
    }();
    ClearDevice();
    SetWriteMode(WriteMode::Xor);
    c.draw();
    // On an empty screen one touch gives 0 ^ 12 = 12, the same as copying, but a second touch
    // gives 12 ^ 12 = 0 and leaves a hole that the mask reveals.
    ExpectScreen(copied);

    // A picture underneath: stripes of several colours.
    ClearDevice();
    SetWriteMode(WriteMode::Copy);
    for (int y = 0; y < 16; ++y) {
      // One colour for each of the 16 rows, so the figure crosses several colours. Over colour 5
      // the first drawing gives 5 ^ 12 = 9 and the second 9 ^ 12 = 5.
      SetColor(y % 16);
      Line(0, y, 31, y);
    }
    SetColor(12);
    const std::string before = Picture();
    SetWriteMode(WriteMode::Xor);
    c.draw();
    // Without this check a figure that draws nothing would pass the restoring test below.
    EXPECT_NE(Picture(), before) << "the figure left no mark";
    c.draw();
    EXPECT_EQ(Picture(), before);
  }
}

TEST_F(GraphicsTest, RectangleCornersAndSidesAppearOnce) {
  Enter("12x8");
  SetLineStyle(LineStyle::Solid, 0, 3);
  // Three pixels wide, the sides reach one pixel beyond the corners, covering columns 1 to 9 and
  // rows 1 to 6. The top side takes rows 1 to 3 and the bottom one rows 4 to 6, so no hole remains
  // in the middle.
  Rectangle(2, 2, 8, 5);
  ExpectScreen({"............",
                ".#########..",
                ".#########..",
                ".#########..",
                ".#########..",
                ".#########..",
                ".#########..",
                "............"});
  ClearDevice();
  SetLineStyle(LineStyle::Solid, 0, 1);
  // In exclusive-or mode a corner drawn by both of its sides would cancel out and be missing from
  // the mask.
  SetWriteMode(WriteMode::Xor);
  Rectangle(1, 1, 6, 4);
  ExpectScreen({"............",
                ".######.....",
                ".#....#.....",
                ".#....#.....",
                ".######.....",
                "............",
                "............",
                "............"});
}

// The position expected after act, in coordinates of the viewport that is then set.
struct PositionCase {
  const char* name;
  std::function<void()> act;
  int x, y;
};

TEST_F(GraphicsTest, CurrentPositionFollowsMovesAndLines) {
  // Text moves the position only when it is horizontal and left-justified: three characters of 8
  // pixels take x from 2 to 26. Positions may lie off the screen, as with 4 - 6 = -2, and at the
  // ends of the int range they stop instead of wrapping round.
  const PositionCase cases[] = {
      {"MoveTo", [] { MoveTo(3, 4); }, 3, 4},
      {"MoveRel", [] { MoveTo(3, 4); MoveRel(2, -6); }, 5, -2},
      {"LineTo follows", [] { MoveTo(1, 1); LineTo(10, 12); }, 10, 12},
      {"LineRel follows", [] { MoveTo(10, 10); LineRel(-2, -3); }, 8, 7},
      {"Line leaves it", [] { MoveTo(6, 7); Line(0, 0, 20, 20); }, 6, 7},
      {"a new viewport resets it", [] { MoveTo(6, 7); SetViewPort(2, 2, 20, 10, true); }, 0, 0},
      {"clearing the viewport resets it", [] { MoveTo(6, 7); ClearViewPort(); }, 0, 0},
      {"clearing the device resets it", [] { MoveTo(6, 7); ClearDevice(); }, 0, 0},
      {"left-justified text advances", [] { MoveTo(2, 3); OutText("abc"); }, 26, 3},
      {"centred text stays", [] { MoveTo(2, 3); SetTextJustify(1, 2); OutText("abc"); }, 2, 3},
      {"vertical text stays", [] { MoveTo(2, 3); SetTextStyle(0, 1, 1); OutText("abc"); }, 2, 3},
      {"OutTextXY leaves it", [] { MoveTo(2, 3); OutTextXY(9, 9, "abc"); }, 2, 3},
      {"far moves saturate", [] { MoveTo(INT_MAX, INT_MIN); MoveRel(10, -10); },
       INT_MAX, INT_MIN},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Entering again discards the text style, justification and viewport that an earlier case has
    // set.
    Enter("32x16");
    c.act();
    EXPECT_EQ(GetX(), c.x);
    EXPECT_EQ(GetY(), c.y);
  }
}

TEST_F(GraphicsTest, ViewportCoordinatesCountFromItsCorner) {
  Enter("12x8");
  // The corner (4, 2) becomes the origin, so the first pixel lands on screen (4, 2) and the line
  // from (1, 3) to (3, 3) on columns 5 to 7 of row 5.
  SetViewPort(4, 2, 9, 5, true);
  PutPixel(0, 0, 3);
  MoveTo(1, 3);
  LineTo(3, 3);
  PutPixel(-1, 0, 5);  // outside the viewport: clipped
  EXPECT_EQ(GetPixel(0, 0), 3);
  // Reading uses viewport coordinates as well, so this is screen (0, 0). Positions off the screen,
  // as in the next check, read as 0.
  EXPECT_EQ(GetPixel(-4, -2), 0);
  EXPECT_EQ(GetPixel(100, 100), 0);
  ExpectScreen({"............",
                "............",
                "....3.......",
                "............",
                "............",
                ".....###....",
                "............",
                "............"});
  SetViewPort(4, 2, 9, 5, false);
  PutPixel(-1, 0, 5);  // allowed anywhere on the screen now
  EXPECT_EQ(GetPixel(-1, 0), 5);
  // The new viewport covers screen columns 2 and 3 in rows 1 to 3. Clearing it removes the pixel
  // just set at screen (3, 2) and must leave its neighbour at (4, 2) alone.
  SetViewPort(2, 1, 3, 3, true);
  ClearViewPort();
  ExpectScreen({"............",
                "............",
                "....3.......",
                "............",
                "............",
                ".....###....",
                "............",
                "............"});
}

TEST_F(GraphicsTest, FillPolyHatchesInsideAndDrawsTheOutline) {
  Enter("16x10");
  SetFillStyle(FillStyle::CrossHatch, 2);
  const Point square[] = {{0, 0}, {15, 0}, {15, 9}, {0, 9}};
  // The outline takes the drawing colour 15 and covers the fill at the border. The hatch repeats
  // every 8 pixels: in row 1 it lights columns 1, 6, 9 and 14.
  FillPoly(square);
  ExpectScreen({"################",
                "#2....2..2....2#",
                "#.2..2....2..2.#",
                "#..22......22..#",
                "#..22......22..#",
                "#.2..2....2..2.#",
                "#2....2..2....2#",
                "#......22......#",
                "#......22......#",
                "################"});
}

TEST_F(GraphicsTest, FillPolyFillsBetweenTheEdges) {
  Enter("10x10");
  SetFillStyle(FillStyle::Solid, 2);
  // Three points are enough, as the edge from the last point back to the first is drawn without
  // being given. In row 7 the outline sits at columns 1 and 7 with fill colour in 2 to 6.
  const Point triangle[] = {{1, 1}, {8, 8}, {1, 8}};
  FillPoly(triangle);
  const Mask filled = {"..........",
                       ".#........",
                       ".##.......",
                       ".#2#......",
                       ".#22#.....",
                       ".#222#....",
                       ".#2222#...",
                       ".#22222#..",
                       ".########.",
                       ".........."};
  ExpectScreen(filled);
}

TEST_F(GraphicsTest, FillsCoverHugeAndClippedAreas) {
  Enter("8x4");
  SetFillStyle(FillStyle::Solid, 6);
  // The sides are 2^32 - 1 long, so an edge length held in an int would overflow. The outline lies
  // far off the screen, which leaves only the fill visible.
  const Point huge[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX},
                        {INT_MIN, INT_MAX}};
  FillPoly(huge);
  ExpectScreen({"66666666", "66666666", "66666666", "66666666"});
  SetViewPort(2, 1, 5, 2, true);
  // The empty style paints with the background instead of leaving the area as it is, and its
  // colour 6 is ignored. The bar is cut to the viewport's columns 2 to 5 and rows 1 to 2.
  SetFillStyle(FillStyle::Empty, 6);
  Bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  ExpectScreen({"66666666", "66....66", "66....66", "66666666"});
  SetFillStyle(FillStyle::CrossHatch, 9);
  // The corners may come in any order. The hatch is fixed to the screen and not to the viewport or
  // the bar: screen row 2 lights columns 2 and 5, just as row 2 of the hatched square above does,
  // and row 1 has no pixel between columns 2 and 5.
  Bar(3, 1, -1, 0);
  ExpectScreen({"66666666", "66....66", "669..966", "66666666"});
}

TEST_F(GraphicsTest, BitmapTextIsEightPixelsPerSizeStep) {
  Enter("32x16");
  EXPECT_EQ(TextWidth("abc"), 24);
  EXPECT_EQ(TextHeight("abc"), 8);
  EXPECT_EQ(TextWidth(""), 0);
  SetTextStyle(0, 0, 2);
  EXPECT_EQ(TextWidth("abc"), 48);
  EXPECT_EQ(TextHeight("abc"), 16);
  SetTextStyle(0, 1, 3);
  EXPECT_EQ(TextWidth("ab"), 48) << "the width is measured along the text";
  // The bitmap font falls back to size 1 here, dropping the 3 set before: two characters of 8
  // pixels give 16.
  SetUserCharSize(5, 1, 5, 1);
  EXPECT_EQ(TextWidth("ab"), 16) << "the user size does not apply to the bitmap font";
}

// Widths of the stroke fonts come from their width tables; a character outside a font's range
// counts as a blank.
TEST_F(GraphicsTest, StrokeTextMetricsFollowTheWidthTables) {
  Enter("32x16");
  for (int font = 1; font <= 3; ++font) {
    SCOPED_TRACE(testing::Message() << "font " << font);
    const auto data = StrokeFontData(font);
    std::size_t at = 0;
    while (at < data.size() && data[at] != 0x1A) ++at;
    // Both bytes of the header offset must follow the mark. The skip ends the whole test, so the
    // remaining fonts are not looked at either.
    if (at + 2 >= data.size()) {
      GTEST_SKIP() << "no stroke font data";
    }
    const std::size_t header = data[at + 1] | (data[at + 2] << 8);
    ASSERT_LT(header + 16, data.size());
    ASSERT_EQ(data[header], '+');
    const int count = data[header + 1];
    const int first = data[header + 4];
    const int top = static_cast<std::int8_t>(data[header + 8]);
    const int bottom = static_cast<std::int8_t>(data[header + 10]);
    // The width table is located from the raw data, independently of the library, so that the
    // expected values do not come from the code under test.
    const std::size_t widths = header + 16 + 2 * static_cast<std::size_t>(count);
    auto width = [&](unsigned char c) {
      // Masking to a byte turns codes below the first one into large indexes: with first 32, code
      // 1 becomes 225. With 224 characters in the font that is out of range, and the blank's width
      // is used.
      const int index = (c - first) & 0xFF;
      return index < count ? data[widths + index] : data[widths + ((' ' - first) & 0xFF)];
    };
    const int abc = width('A') + width('b') + width('c');

    SetTextStyle(font, 0, 1);
    EXPECT_EQ(TextWidth("Abc"), abc);
    EXPECT_EQ(TextHeight("Abc"), top - bottom);
    SetTextStyle(font, 0, 4);
    EXPECT_EQ(TextWidth("Abc"), 4 * abc);
    EXPECT_EQ(TextHeight("Abc"), 4 * (top - bottom));
    SetUserCharSize(3, 2, 5, 4);
    // The factor 3/2 is applied to the sum, with one rounding down at the end: a sum of 41 gives
    // 61. Rounding each character separately could give another result.
    EXPECT_EQ(TextWidth("Abc"), 3 * abc / 2);
    EXPECT_EQ(TextHeight("Abc"), 5 * (top - bottom) / 4);
    SetUserCharSize(1, 1, 1, 1);
    // Code 1 serves as the character outside the range, which holds only if the font starts above
    // it.
    if (first > 1) {
      EXPECT_EQ(TextWidth("\x01"), width(' '));
    }
  }
}

// Horizontal 0, 1 and 2 mean left, centre and right; vertical 0, 1 and 2 mean bottom, centre and
// top.
struct JustifyCase {
  int horizontal, vertical;
  int left, top;  // expected upper-left corner of the 8 x 8 block drawn at (10, 8)
};

TEST_F(GraphicsTest, BitmapTextIsPlacedByItsJustification) {
  // Right and bottom justification put the block's last pixel on the given point, not next to it:
  // 10 - 7 = 3 and 8 - 7 = 1. Centring subtracts half of the 8 pixels, giving 6 and 4.
  const JustifyCase cases[] = {
      {0, 2, 10, 8}, {1, 2, 6, 8}, {2, 2, 3, 8},
      {0, 1, 10, 4}, {0, 0, 10, 1}, {2, 0, 3, 1},
  };
  for (const JustifyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "justify " << c.horizontal << "/" << c.vertical);
    Enter("32x16");
    SetTextJustify(c.horizontal, c.vertical);
    OutTextXY(10, 8, "\xDB");  // the full block
    // Start values outside the 32 x 16 screen, so the first lit pixel replaces them all.
    int minX = 99, minY = 99, maxX = -1, maxY = -1, count = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (GetPixel(x, y) == 0) continue;
        ++count;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
    // Together with the 8 x 8 extent checked below, 64 lit pixels mean that the block has no gaps.
    EXPECT_EQ(count, 64);
    EXPECT_EQ(minX, c.left);
    EXPECT_EQ(minY, c.top);
    EXPECT_EQ(maxX, c.left + 7);
    EXPECT_EQ(maxY, c.top + 7);
  }
}

TEST_F(GraphicsTest, BitmapTextIsClippedAtTheScreenEdges) {
  Enter("12x6");
  // The first block covers columns -4 to 3 and the second 4 to 11, both in rows -4 to 3, so rows 0
  // to 3 of the screen fill up.
  OutTextXY(-4, -4, "\xDB\xDB");
  SetColor(2);
  SetTextStyle(0, 1, 1);
  SetTextJustify(0, 0);
  // Drawn upwards from row 5, the first block takes rows -2 to 5 and the second -10 to -3. Columns
  // 8 to 15 are cut at the screen's last column, 11.
  OutTextXY(8, 5, "\xDB\xDB");  // the second block lies wholly above the screen
  ExpectScreen({"########2222",
                "########2222",
                "########2222",
                "########2222",
                "........2222",
                "........2222"});
}

// Vertical text reads upwards: the glyph's top row becomes its left column, its left column
// the bottom row.
TEST_F(GraphicsTest, VerticalBitmapTextIsRotatedAQuarterTurn) {
  Enter("32x32");
  const auto glyphs = BitmapFont8x8();
  const unsigned char letter = 'F';
  SetColor(7);
  SetTextJustify(0, 0);
  SetTextStyle(0, 1, 2);
  OutTextXY(4, 27, "F");
  for (int gy = 0; gy < 8; ++gy) {
    for (int gx = 0; gx < 8; ++gx) {
      // The glyph's leftmost pixel is the top bit of its row byte.
      const bool set = (glyphs[letter * 8 + gy] & (0x80 >> gx)) != 0;
      for (int b = 0; b < 4; ++b) {
        // At size 2 each glyph pixel covers 2 x 2 screen pixels, counted by b. Glyph row gy
        // becomes a column to the right of 4 and glyph column gx a row above 27: gx=1, gy=0 covers
        // columns 4 and 5 in rows 25 and 24.
        const int x = 4 + 2 * gy + b % 2;
        const int y = 27 - 2 * gx - b / 2;
        ASSERT_EQ(GetPixel(x, y), set ? 7 : 0) << "glyph pixel " << gx << "," << gy;
      }
    }
  }
}

struct StrokePlacementCase {
  int direction, horizontal, vertical;
  // Expected box of the text drawn at (80, 80) as offsets in units of the text's width w and
  // height h: left = 80 + leftW * w + leftH * h, and so on.
  double leftW, leftH, topW, topH, rightW, rightH, bottomW, bottomH;
};

// Stroke text stays inside the box that TextWidth and TextHeight give, placed by the
// justification, and fills most of it.
TEST_F(GraphicsTest, StrokeTextLiesInItsJustifiedBox) {
  // The justification follows the screen's axes in both directions. Vertical text swaps the
  // extents, so with 0/0 its box runs from 80 to 80 + h across and from 80 - w to 80 down. With
  // 2/2 it lies to the left of the point and below it.
  const StrokePlacementCase cases[] = {
      {0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 1},
      {0, 2, 0, -1, 0, 0, -1, 0, 0, 0, 0},
      {0, 1, 1, -0.5, 0, 0, -0.5, 0.5, 0, 0, 0.5},
      {1, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0},
      {1, 2, 2, 0, -1, 0, 0, 0, 0, 1, 0},
  };
  for (int font = 1; font <= 3; ++font) {
    for (const StrokePlacementCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "font " << font << " direction " << c.direction
                                      << " justify " << c.horizontal << "/" << c.vertical);
      Enter("160x160");
      SetTextStyle(font, c.direction, 1);
      SetTextJustify(c.horizontal, c.vertical);
      // The library's own metrics define the box, so this test ties drawing and measuring
      // together. The metrics themselves are checked against the width tables above.
      const int w = TextWidth("HH"), h = TextHeight("HH");
      ASSERT_GT(w, 4);
      ASSERT_GT(h, 4);
      OutTextXY(80, 80, "HH");
      const double left = 80 + c.leftW * w + c.leftH * h, right = 80 + c.rightW * w + c.rightH * h;
      const double top = 80 + c.topW * w + c.topH * h, bottom = 80 + c.bottomW * w + c.bottomH * h;
      int minX = 999, minY = 999, maxX = -1, maxY = -1;
      for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
          if (GetPixel(x, y) == 0) continue;
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
      }
      // With nothing drawn, the start values would satisfy all four bounds below.
      ASSERT_GE(maxX, 0) << "nothing drawn";
      // One pixel of tolerance on each side allows for rounding, as with the half units of the
      // centred case.
      EXPECT_GE(minX, left - 1);
      EXPECT_LE(maxX, right + 1);
      EXPECT_GE(minY, top - 1);
      EXPECT_LE(maxY, bottom + 1);
      // A lower limit on the size catches text drawn too small or only in part, which would still
      // lie inside the box.
      EXPECT_GE(maxX - minX, (right - left) / 2);
      EXPECT_GE(maxY - minY, (bottom - top) / 2);
    }
  }
}

TEST_F(GraphicsTest, ColoursAreLimitedToTheMode) {
  Enter("cga");
  EXPECT_EQ(GetMaxColor(), 1);
  EXPECT_EQ(GetColor(), 1) << "the default colour is the highest";
  // Colours are limited to the range of the mode, not wrapped: 14 becomes 1 and -3 becomes 0.
  SetColor(14);
  EXPECT_EQ(GetColor(), 1);
  SetColor(-3);
  EXPECT_EQ(GetColor(), 0);
  PutPixel(0, 0, 7);
  EXPECT_EQ(GetPixel(0, 0), 1);
  SetWriteMode(WriteMode::Xor);
  // The colour has to be limited before the exclusive-or: 9 becomes 1, and 1 ^ 1 = 0. Combining
  // first would give 1 ^ 9 = 8, which is not 0.
  PutPixel(0, 0, 9);
  EXPECT_EQ(GetPixel(0, 0), 0);
  EXPECT_EQ(PaletteRgb(1), 0xFFFFFFu) << "two-colour modes show colour 1 white";
  EXPECT_EQ(PaletteRgb(0), 0x000000u);

  Enter("vga");
  SetColor(99);
  EXPECT_EQ(GetColor(), 15);
  // Colours are packed as 0xRRGGBB. Colour 6 is brown, with its green at half the strength of the
  // red.
  EXPECT_EQ(PaletteRgb(1), 0x0000AAu);
  EXPECT_EQ(PaletteRgb(6), 0xAA5500u);
  EXPECT_EQ(PaletteRgb(14), 0xFFFF55u);
}

// The expected mode is compared only for valid texts; the others leave it empty.
struct ModeCase {
  const char* text;
  bool valid;
  GraphicsMode mode;
};

TEST(GraphicsModeTest, ParsesTheModeNames) {
  // Names and the x are accepted in either case, but the whole text must match: blanks, signs,
  // missing numbers, a trailing x, zero sizes and excessive sizes are refused.
  const ModeCase cases[] = {
      {"vga", true, {640, 480, 15, 10000, 10000}},
      {"ega", true, {640, 350, 15, 7750, 10000}},
      {"cga", true, {640, 200, 1, 4167, 10000}},
      {"herc", true, {720, 348, 1, 7500, 10000}},
      {"HERC", true, {720, 348, 1, 7500, 10000}},
      {"1600x1200", true, {1600, 1200, 15, 10000, 10000}},
      {"32X16", true, {32, 16, 15, 10000, 10000}},
      {"", false, {}},
      {"svga", false, {}},
      {"0x10", false, {}},
      {"10x0", false, {}},
      {"-5x5", false, {}},
      {"640x", false, {}},
      {"x480", false, {}},
      {"640x480x", false, {}},
      {" 640x480", false, {}},
      {"99999x99999", false, {}},
      {"640x480 ", false, {}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Filled with values that match no expected field, so a field that the parser forgets to set
    // is noticed.
    GraphicsMode mode{1, 2, 3, 4, 5};
    ASSERT_EQ(ParseGraphicsMode(c.text, mode), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(mode.width, c.mode.width);
    EXPECT_EQ(mode.height, c.mode.height);
    EXPECT_EQ(mode.maxColor, c.mode.maxColor);
    EXPECT_EQ(mode.aspectX, c.mode.aspectX);
    EXPECT_EQ(mode.aspectY, c.mode.aspectY);
  }
}

TEST_F(GraphicsTest, EnteringGraphicsResetsEverything) {
  // With the variable unset the mode defaults to 640 x 480 with square pixels.
  unsetenv("KURVOMAT_MODE");
  ASSERT_TRUE(EnterGraphics());
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(FrameBuffer().size(), 640u * 480u);
  int ax = 0, ay = 0;
  GetAspectRatio(ax, ay);
  EXPECT_EQ(ax, 10000);
  EXPECT_EQ(ay, 10000);

  Enter("ega");
  GetAspectRatio(ax, ay);
  EXPECT_EQ(ax, 7750);
  // From here on the settings are moved away from their defaults, so that the checks after the
  // next Enter can tell a reset from a value that never changed.
  SetViewPort(5, 5, 20, 20, false);
  SetColor(3);
  SetWriteMode(WriteMode::Xor);
  SetLineStyle(LineStyle::Dashed, 0, 3);
  SetTextStyle(2, 1, 4);
  SetTextJustify(1, 1);
  MoveTo(7, 7);
  PutPixel(0, 0, 3);
  // Entered without leaving first, so EnterGraphics itself has to reset the settings and replace
  // the old frame buffer.
  Enter("20x10");
  const ViewPort view = GetViewSettings();
  EXPECT_EQ(view.left, 0);
  EXPECT_EQ(view.top, 0);
  EXPECT_EQ(view.right, 19);
  EXPECT_EQ(view.bottom, 9);
  EXPECT_TRUE(view.clip);
  EXPECT_EQ(GetColor(), 15);
  EXPECT_EQ(GetWriteMode(), WriteMode::Copy);
  EXPECT_EQ(GetLineSettings().style, LineStyle::Solid);
  EXPECT_EQ(GetLineSettings().thickness, 1);
  const TextSettings text = GetTextSettings();
  EXPECT_EQ(text.font, 0);
  EXPECT_EQ(text.direction, 0);
  EXPECT_EQ(text.charSize, 1);
  EXPECT_EQ(text.hJustify, 0);
  EXPECT_EQ(text.vJustify, 2);
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
  // The pixel set in the earlier mode must not survive either.
  for (std::uint8_t p : FrameBuffer()) ASSERT_EQ(p, 0);

  setenv("KURVOMAT_MODE", "bogus", 1);
  // An unknown name is an error and does not fall back to the default mode. EnterGraphics is
  // called directly because Enter asserts success.
  EXPECT_FALSE(EnterGraphics());
}

TEST_F(GraphicsTest, DrawingOutsideGraphicsModeDoesNothing) {
  Enter("8x4");
  // The calls below then have no frame buffer to work on and must return without touching one. The
  // test covers a line, a pixel, a bar and text, and reading a pixel has to give 0.
  LeaveGraphics();
  EXPECT_FALSE(InGraphics());
  Line(0, 0, 7, 3);
  PutPixel(1, 1, 5);
  Bar(0, 0, 7, 3);
  OutText("x");
  EXPECT_EQ(GetPixel(1, 1), 0);
}

}  // namespace
}  // namespace platform
