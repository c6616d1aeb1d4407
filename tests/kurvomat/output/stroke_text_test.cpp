// Tests of the stroke-text engine: sizes tied to the plot width, super- and subscript markup,
// directions on both devices, justification, font 0, blanks for missing glyphs, and reading
// the font data.
#include "kurvomat/output/stroke_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "kurvomat/output/hpgl_test_helpers.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_font.h"
#include "platform/fonts/fonts.h"
#include "platform/graphics.h"

namespace kurvomat {
namespace {

using testing::CaptureCommands;
using testing::PenSteps;
using testing::PenStep;

// Checks text drawn from stroke fonts, on the plotter through captured HPGL commands and on the
// screen through the frame buffer and the current position. Plotted text is parsed into pen steps,
// so tests can compare single moves, bounding boxes or the place where the pen ends. Expected
// sizes are derived from the graphics library's own text metrics, which depend on the font and
// size selected last; a selection must therefore precede each measurement. Text direction and
// markup are shared state too, and the fixture resets them for each test.
constexpr int StartX = 1000;
constexpr int StartY = 1000;
constexpr int PlotWidth = 6000;  // P2.x - P1.x of every plot

// Starts inverted, with the least edges very large and the greatest very small, so the first point
// sets all four. A box that received no point has a negative width and fails a check for a minimum
// size. Width and Height are differences of coordinates: a single pixel gives 0.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// Sets global text state. InitScreenFonts leaves font 3 selected at 1:1, so this has to be called
// after it, not before.
void SelectText(int font, int mult, int div, int hJustify = 0, int vJustify = 0) {
  platform::SetTextStyle(font, 0, 0);
  platform::SetUserCharSize(mult, div, mult, div);
  platform::SetTextJustify(hJustify, vJustify);
}

// Plotter units per library unit of font k (an "A" at 1:1 is 1.5 % of the plot width).
double PlotScale(int font) {
  // The selection stays in force after the return. Callers that go on to ask for the height of an
  // "E" rely on it and get the value for this font at 1:1.
  SelectText(font, 1, 1);
  return 0.015 * PlotWidth / platform::TextWidth("A");
}

// Gives each test a VGA screen with fonts tied to a plot width of 600 pixels, and helpers that
// turn one text into plot commands, pen steps or a box of lit pixels.
class StrokeTextTest : public ::testing::Test {
 protected:
  void SetUp() override { Enter("vga"); }
  void TearDown() override {
    platform::LeaveGraphics();
    unsetenv("KURVOMAT_MODE");
  }

  // Tests may call this again to change the mode or to start on an empty screen. Markup and both
  // directions are reset because they outlive a test. A failed assertion here only leaves this
  // function, so a test body that calls it would run on.
  static void Enter(const char* mode) {
    setenv("KURVOMAT_MODE", mode, 1);
    ASSERT_TRUE(platform::EnterGraphics());
    InitScreenFonts(0, 600);
    SetTextMarkup(true);
    SetScreenTextDirection(1, 0);
    SetPlotTextDirection(1, 0);
  }

  // The plot commands of one text at (StartX, StartY), after the move there.
  static std::string Plotted(const std::string& text, int font = 1, int mult = 1, int div = 1,
                             int hJustify = 0, int vJustify = 0) {
    return CaptureCommands([&] {
      // Has to run while the captured plot is open, since the character size follows from the plot
      // width. The selection comes after it so that the requested font and size are the ones in
      // force.
      InitPlotFonts();
      SelectText(font, mult, div, hJustify, vJustify);
      PlotMoveAbs(StartX, StartY);
      PlotStrokeText(text);
    });
  }
  static std::vector<PenStep> Steps(const std::string& text, int font = 1) {
    std::vector<PenStep> steps = PenSteps(Plotted(text, font));
    steps.erase(steps.begin());  // the move to the start
    return steps;
  }

  // Bounding box of the pixels drawn on the screen.
  static Box DrawnBox() {
    Box box;
    const auto pixels = platform::FrameBuffer();
    const int w = platform::GetMaxX() + 1;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] == 0) continue;
      // The frame buffer holds one element per pixel, row after row: at a width of 640, index 1300
      // is x = 20, y = 2.
      const int x = static_cast<int>(i) % w;
      const int y = static_cast<int>(i) / w;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
    return box;
  }
};

// Counts moves with a raised pen as well as lines. The y axis of the plotter points up, so top,
// being the least y, is here the lower edge of the text.
Box StepBox(const std::vector<PenStep>& steps) {
  Box box;
  for (const PenStep& s : steps) {
    box.left = std::min(box.left, s.x);
    box.right = std::max(box.right, s.x);
    box.top = std::min(box.top, s.y);
    box.bottom = std::max(box.bottom, s.y);
  }
  return box;
}

TEST_F(StrokeTextTest, CapitalAIsOnePointFivePercentOfPlotWidthInEveryFont) {
  for (int font = 1; font <= 3; ++font) {
    SCOPED_TRACE(font);
    int width = 0;
    CaptureCommands([&] {
      InitPlotFonts();
      SelectText(font, 1, 1);
      width = PlotTextWidth("A");
    });
    // 1.5 percent of 6000 units. The fonts have their own unit widths, so each needs its own scale
    // to arrive at 90.
    EXPECT_EQ(width, 90);
    SelectText(font, 1, 1);
    EXPECT_EQ(StrokeTextWidth("A"), platform::TextWidth("A"));
  }
  InitScreenFonts(100, 700);
  const platform::TextSettings left = platform::GetTextSettings();
  EXPECT_EQ(left.font, 3);
  EXPECT_EQ(left.charSize, 0);
  // Compares the ratio, since any equal pair of multiplier and divisor means 1:1.
  EXPECT_EQ(left.multX * 1.0 / left.divX, 1.0);
  EXPECT_EQ(PlotTextWidth("A"), 0) << "no plot file open";
}

TEST_F(StrokeTextTest, SuperscriptIsSmallerRaisedAndStaysRaisedUntilClosed) {
  const double p = PlotScale(1);
  // A superscript rises by half the height of an "E", scaled to plotter units. PlotScale has just
  // selected font 1 at 1:1, which the height depends on.
  const int raise = static_cast<int>(std::nearbyint(p * 0.5 * platform::TextHeight("E")));
  ASSERT_GT(raise, 10);

  const std::vector<PenStep> m = Steps("m");
  const std::vector<PenStep> open = Steps("m^2");
  const std::vector<PenStep> closed = Steps("m^2^");
  // Makes sure that the step after the m exists before it is read below.
  ASSERT_GT(open.size(), m.size() + 1);
  const std::vector<PenStep> prefix(open.begin(), open.begin() + static_cast<long>(m.size()));
  EXPECT_EQ(prefix, m) << "the m is drawn at full size as alone";

  const PenStep afterM = m.back();
  // The first step beyond those of the plain m is the move to the raised baseline: pen up, same x,
  // y higher by the raise.
  const PenStep shift = open[m.size()];
  EXPECT_EQ(shift, (PenStep{false, afterM.x, afterM.y + raise}));

  // The 2 at 1/1.5 of its full height, standing on the raised baseline.
  const std::vector<PenStep> small(open.begin() + static_cast<long>(m.size()) + 1, open.end());
  const Box full = StepBox(Steps("2"));
  const Box scripted = StepBox(small);
  EXPECT_NEAR(scripted.Height(), full.Height() / 1.5, 2.0);
  // Compares how far the lower edge of the 2 lies from its own baseline, which must shrink by 1.5
  // like the height. The tolerance of 2 covers the rounding of points to whole units.
  EXPECT_NEAR(scripted.top - (afterM.y + raise), (full.top - StartY) / 1.5, 2.0);

  EXPECT_EQ(open.back().y, StartY + raise) << "an open superscript leaves the pen raised";
  EXPECT_EQ(closed.back().y, StartY) << "the closing ^ returns to the baseline";
  EXPECT_EQ(closed.back().x, open.back().x);
}

TEST_F(StrokeTextTest, CaretInsideSubscriptIsIgnored) {
  const double p = PlotScale(1);
  // A subscript drops by 0.3 of the height of an "E", less than a superscript rises.
  const int drop = static_cast<int>(std::nearbyint(p * 0.3 * platform::TextHeight("E")));
  EXPECT_EQ(Plotted("a_1^2"), Plotted("a_12"));
  const std::vector<PenStep> a = Steps("a");
  const std::vector<PenStep> sub = Steps("a_12");
  ASSERT_GT(sub.size(), a.size());
  EXPECT_EQ(sub[a.size()], (PenStep{false, a.back().x, a.back().y - drop}));
  EXPECT_EQ(Plotted("x^a_b^"), Plotted("x^ab^")) << "and _ inside a superscript";
}

TEST_F(StrokeTextTest, MarkupOffDrawsCaretAndUnderscoreAsGlyphs) {
  SetTextMarkup(false);
  const std::string whole = Plotted("m^2_");
  const std::string pieces = CaptureCommands([] {
    InitPlotFonts();
    SelectText(1, 1, 1);
    PlotMoveAbs(StartX, StartY);
    // Each piece goes on where the pen stopped after the one before, so the four calls together
    // must give the same commands as the whole string.
    for (const char* piece : {"m", "^", "2", "_"}) PlotStrokeText(piece);
  });
  EXPECT_EQ(whole, pieces);
  SelectText(1, 1, 1);
  EXPECT_EQ(StrokeTextWidth("m^2_"), platform::TextWidth("m^2_"));
  SetTextMarkup(true);
  EXPECT_NE(Plotted("m^2_"), whole);
  // With markup on, the carets take no width, and the 2 counts at its reduced size, rounded to a
  // whole unit.
  SelectText(1, 1, 1);
  EXPECT_EQ(StrokeTextWidth("m^2^"),
            platform::TextWidth("m") + std::nearbyint(platform::TextWidth("2") / 1.5));
}

TEST_F(StrokeTextTest, UpwardDirectionOnPlotterRotatesEveryPoint) {
  const std::vector<PenStep> across = Steps("Ab");
  SetPlotTextDirection(0, 7);  // only the direction counts
  const std::vector<PenStep> up = Steps("Ab");
  ASSERT_EQ(up.size(), across.size());
  for (std::size_t i = 0; i < up.size(); ++i) {
    SCOPED_TRACE(i);
    const int dx = across[i].x - StartX;
    const int dy = across[i].y - StartY;
    // A quarter turn to the left about the start: an offset (dx, dy) becomes (-dy, dx). A point at
    // 1030,1040 in level text is expected at 960,1030.
    EXPECT_EQ(up[i], (PenStep{across[i].down, StartX - dy, StartY + dx}));
  }
}

TEST_F(StrokeTextTest, ZeroDirectionIsIgnored) {
  SetPlotTextDirection(0, 1);
  SetPlotTextDirection(0, 0);
  // A vector of length zero has no direction, so the upward one set before it must remain: the
  // text ends above its start at the same x.
  const std::vector<PenStep> steps = Steps("W");
  EXPECT_EQ(steps.back().x, StartX);
  EXPECT_GT(steps.back().y, StartY);
}

TEST_F(StrokeTextTest, UpwardDirectionOnScreenKeepsProportionsOnNonSquarePixels) {
  Enter("ega");  // pixels 0.775 as wide as high
  SelectText(1, 4, 1);
  platform::MoveTo(100, 250);
  DrawStrokeText("HH");
  const Box across = DrawnBox();
  const int acrossEndX = platform::GetX();

  // Entering the mode again must clear the screen, or the box measured next would include the
  // level text.
  Enter("ega");
  SelectText(1, 4, 1);
  SetScreenTextDirection(0, 1);
  platform::MoveTo(100, 250);
  DrawStrokeText("HH");
  const Box up = DrawnBox();
  EXPECT_EQ(platform::GetX(), 100);
  // A step up covers the same distance with fewer pixels than a step across: 100 columns
  // correspond to 77.5 rows. The y coordinate of the screen grows downward, hence 250 minus the
  // end position.
  EXPECT_NEAR(250 - platform::GetY(), (acrossEndX - 100) * 0.775, 2.0);
  EXPECT_LT(up.bottom, 251) << "the text rises from its start";
  // Here the correction works the other way: a height of 40 rows turns into about 52 columns, 40 /
  // 0.775.
  EXPECT_NEAR(up.Width(), across.Height() / 0.775, 2.0);
  EXPECT_NEAR(up.Height(), across.Width() * 0.775, 2.0);
}

TEST_F(StrokeTextTest, ScreenSuperscriptRaisesByHalfAnE) {
  SelectText(1, 2, 1);
  const double p = 0.015 * 600 / [] {
    SelectText(1, 1, 1);
    return platform::TextWidth("A");
  }();
  // The lambda above has changed the selection to 1:1 to find the scale. The height of the "E"
  // must be taken at the doubled size in which the text is drawn.
  SelectText(1, 2, 1);
  const int raise = static_cast<int>(std::nearbyint(p * 0.5 * platform::TextHeight("E")));
  platform::MoveTo(100, 300);
  DrawStrokeText("m");
  const int afterMX = platform::GetX();
  platform::MoveTo(100, 300);
  DrawStrokeText("m^");
  EXPECT_EQ(platform::GetX(), afterMX);
  // An opening caret with nothing after it still moves the position: up by the raise, which is a
  // smaller y on the screen, and not sideways.
  EXPECT_EQ(platform::GetY(), 300 - raise);
}

TEST_F(StrokeTextTest, RightJustifiedTextEndsAtCurrentPosition) {
  const std::string text = "Zeit [10^3^s] gy";
  // Rounding shifts each glyph's end by up to half a unit; for the 16 characters that makes 8,
  // plus 1 to spare.
  const int tolerance = static_cast<int>(text.size()) / 2 + 1;  // per-glyph rounding
  for (int font = 1; font <= 3; ++font) {
    SCOPED_TRACE(font);
    const std::vector<PenStep> steps = PenSteps(Plotted(text, font, 3, 2, 2, 0));
    ASSERT_GT(steps.size(), 2u);
    // Step 0 is the move to the start and step 1 the shift back by the width of the text.
    EXPECT_LT(steps[1].x, StartX - 200) << "moved back before drawing";
    EXPECT_NEAR(steps.back().x, StartX, tolerance);
    EXPECT_EQ(steps.back().y, StartY);

    SelectText(font, 3, 2, 2, 0);
    platform::MoveTo(500, 200);
    DrawStrokeText(text);
    EXPECT_NEAR(platform::GetX(), 500, tolerance);
    EXPECT_EQ(platform::GetY(), 200);
  }
  SetPlotTextDirection(0, 1);
  const std::vector<PenStep> up = PenSteps(Plotted(text, 1, 3, 2, 2, 0));
  EXPECT_EQ(up.back().x, StartX);
  EXPECT_NEAR(up.back().y, StartY, tolerance);
}

TEST_F(StrokeTextTest, CentredTextIsCentredOnBothAxes) {
  // "H" is symmetric and sits on the baseline: centring moves half its advance back and
  // half the cell height down.
  SelectText(1, 1, 1);
  const int cell = platform::TextHeight("H");
  const double p = PlotScale(1);
  const std::vector<PenStep> steps = PenSteps(Plotted("H", 1, 1, 1, 1, 1));
  ASSERT_GT(steps.size(), 3u);
  // The cell height is halved in whole units before it is scaled, as the expected value must
  // repeat: a cell of 33 would count as 16, not 16.5.
  const int half = static_cast<int>(std::nearbyint(p * (cell / 2)));
  EXPECT_EQ(steps[2].y, StartY - half);
  // Leaves out the start move, the two centring shifts and the final move to the end of the
  // advance, none of which belongs to the outline of the "H".
  const Box box = StepBox(std::vector<PenStep>(steps.begin() + 3, steps.end() - 1));
  EXPECT_NEAR((box.left + box.right) / 2.0, StartX, 2.0);
}

TEST_F(StrokeTextTest, FontZeroIsShownOnScreenOnly) {
  SelectText(0, 1, 1);
  platform::MoveTo(10, 10);
  DrawStrokeText("Abc");
  EXPECT_GT(DrawnBox().Width(), 10);
  EXPECT_EQ(Plotted("Abc", 0), "PU,PA1000,1000;");
  // Starts at -1 so that the 0 checked below must come from PlotTextWidth and not from a callback
  // that never ran.
  int width = -1;
  CaptureCommands([&] {
    SelectText(0, 1, 1);
    width = PlotTextWidth("Abc");
  });
  EXPECT_EQ(width, 0);
}

TEST_F(StrokeTextTest, MissingAndZeroWidthCharactersAreDrawnAsBlanks) {
  for (int font = 1; font <= 3; ++font) {
    SCOPED_TRACE(font);
    const std::optional<StrokeFont> data = StrokeFont::Locate(platform::StrokeFontData(font));
    ASSERT_TRUE(data);
    std::string odd;
    for (int c = 1; c < 256; ++c) {
      // Collects every character from 1 to 255 without a width in this font. The x drawn after
      // them in the comparison shows whether each moved the pen as far as a blank does.
      if (data->Width(static_cast<std::uint8_t>(c)) == 0) odd += static_cast<char>(c);
    }
    ASSERT_FALSE(odd.empty());
    const std::string blanks(odd.size(), ' ');
    EXPECT_EQ(Plotted("x" + odd + "x", font), Plotted("x" + blanks + "x", font));
    SelectText(font, 1, 1);
    EXPECT_EQ(StrokeTextWidth(odd), StrokeTextWidth(blanks));
  }
}

TEST_F(StrokeTextTest, LongTextIsCutAt255Characters) {
  const std::string text(300, 'i');
  // The remaining 45 characters are dropped without an error.
  EXPECT_EQ(Plotted(text), Plotted(text.substr(0, 255)));
}

TEST(StrokeFontTest, BrokenFontDataAreRefused) {
  // A minimal valid font: prologue, header at 8, one character 'A' of width 5 that draws a
  // line and moves to (5, 0).
  const std::vector<std::uint8_t> good = {
      'P', 'K', 8, 8, 'x', 0x1A, 8, 0,                            // prologue, header offset
      '+', 1, 0, 0, 'A', 19, 0, 0, 10, 0, 0xFE, 0, 0, 0, 0, 0,  // header: top 10, bottom -2
      0, 0,                                                      // offset of 'A'
      5,                                                         // width of 'A'
      0x80, 0x80, 0x83, 0x8A, 0x85, 0x00, 0x00, 0x00};           // move, draw, move, end
  // Locate follows offsets: the byte 0x1A ends the prologue, the two bytes after it place the
  // header at 8, and the 19 in the header places the strokes at 8 + 19 = 27, right after the width
  // at 26.
  const std::optional<StrokeFont> font = StrokeFont::Locate(good);
  ASSERT_TRUE(font);
  // Top minus bottom, with the bottom read as a signed byte: 0xFE is -2, so 10 - (-2) = 12.
  EXPECT_EQ(font->Height(), 12);
  EXPECT_EQ(font->Width('A'), 5);
  EXPECT_EQ(font->Width('B'), 0);
  std::vector<StrokeCommand> commands;
  font->ForEachStroke('A', [&](const StrokeCommand& c) { commands.push_back(c); });
  // The closing pair of zero bytes ends the glyph and is not passed on as a command.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_TRUE(commands[1].draw);
  EXPECT_EQ(commands[1].x, 3);
  EXPECT_EQ(commands[1].y, 10);
  EXPECT_FALSE(commands[2].draw);

  struct Row {
    const char* what;
    std::size_t at;
    int value;  // -1: cut the data at `at`
  };
  const Row rows[] = {
      {"no end of prologue", 5, 'x'},
      {"header beyond the data", 6, 200},
      {"no plus sign", 8, '*'},
      {"widths cut off", 26, -1},
      {"stroke table beyond the data", 13, 250},
      {"no height", 18, 10},
  };
  // Each row damages a fresh copy in one place, so a refusal can only come from that place. The
  // last row sets the bottom to 10, equal to the top, which leaves a height of 0.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::uint8_t> bad = good;
    if (row.value < 0) {
      bad.resize(row.at);
    } else {
      bad[row.at] = static_cast<std::uint8_t>(row.value);
    }
    EXPECT_FALSE(StrokeFont::Locate(bad));
  }
  // Strokes running past the end of the data stop there.
  std::vector<std::uint8_t> open = good;
  // Cuts the 35 bytes to 32, which leaves two whole coordinate pairs and the first byte of a
  // third. The header is intact, so Locate still accepts the data, and the lone byte must not
  // yield a command.
  open.resize(open.size() - 3);
  open.back() = 0x81;
  commands.clear();
  StrokeFont::Locate(open)->ForEachStroke('A', [&](const StrokeCommand& c) {
    commands.push_back(c);
  });
  EXPECT_EQ(commands.size(), 2u);
}

}  // namespace
}  // namespace kurvomat
