// Tests of the plot symbols: the six plotter markers move by move, other characters drawn as
// centred text on both devices.
#include "kurvomat/output/plot_symbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "kurvomat/output/hpgl_test_helpers.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_text.h"
#include "platform/graphics.h"

namespace kurvomat {
namespace {

using testing::CaptureCommands;

class PlotSymbolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KURVOMAT_MODE", "vga", 1);
    ASSERT_TRUE(platform::EnterGraphics());
    InitScreenFonts(0, 600);
  }
  void TearDown() override {
    platform::LeaveGraphics();
    unsetenv("KURVOMAT_MODE");
  }
};

// Markers at 1:1 in font 1: the plotter width of an "A" is 90 units (1.5 % of 6000), so
// s = 90 and q = 45, around the centre (1000, 1000).
TEST_F(PlotSymbolTest, MarkersMoveExactly) {
  struct Row {
    char symbol;
    std::string bytes;
  };
  const std::string plus =
      "PU,PA1000,1045;PD,PA1000,955;PU,PA1045,1000;PD,PA955,1000;PU,PA1000,1000;";
  const std::string circle =
      "PU,PA1045,1000;PD,PA1042,1017;PD,PA1032,1032;PD,PA1017,1042;PD,PA1000,1045;"
      "PD,PA983,1042;PD,PA968,1032;PD,PA958,1017;PD,PA955,1000;PD,PA958,983;PD,PA968,968;"
      "PD,PA983,958;PD,PA1000,955;PD,PA1017,958;PD,PA1032,968;PD,PA1042,983;PD,PA1045,1000;"
      "PU,PA1000,1000;";
  const Row rows[] = {
      {'+', plus},
      {'d', "PU,PA1000,1045;PD,PA955,1000;PD,PA1000,955;PD,PA1045,1000;PD,PA1000,1045;"
            "PU,PA1000,1000;"},
      {'O', circle},
      {'o', circle},
      // side (90 * 10) div 14 = 64 from the corner (q, q): not centred
      {'v', "PU,PA1045,1045;PD,PA1045,981;PD,PA981,981;PD,PA981,1045;PD,PA1045,1045;"
            "PU,PA1000,1000;"},
      {'*', plus + "PD,PA1032,1032;PD,PA968,968;PU,PA968,1032;PD,PA1032,968;PU,PA1000,1000;"},
      // apex 45 below the centre; -sin(7 pi / 6) * 45 + 45 is just below 67.5
      {'^', "PU,PA1000,955;PD,PA961,1022;PD,PA1039,1022;PD,PA1000,955;PU,PA1000,1000;"},
      {'x', ""},
      {' ', ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.symbol);
    const std::string commands = CaptureCommands([&] {
      InitPlotFonts();
      PlotMoveAbs(1000, 1000);
      PlotMarker(row.symbol, SymbolText{1, 10});
    });
    EXPECT_EQ(commands, "PU,PA1000,1000;" + row.bytes);
  }
}

TEST_F(PlotSymbolTest, OtherSymbolIsCentredCharacterOfSymbolSize) {
  const SymbolText symbolText{2, 15};
  const auto plotted = [](const std::function<void()>& draw) {
    return CaptureCommands([&] {
      InitPlotFonts();
      PlotMoveAbs(3000, 3000);
      draw();
    });
  };
  const std::string symbol = plotted([&] { PlotSymbol('x', symbolText); });
  const std::string text = plotted([] {
    platform::SetTextStyle(2, 0, 0);
    platform::SetUserCharSize(15, 10, 15, 10);
    platform::SetTextJustify(1, 1);
    PlotStrokeText("x");
  });
  EXPECT_EQ(symbol, text);
  EXPECT_GT(symbol.size(), 60u);

  // On the screen, whatever direction a text left behind.
  SetScreenTextDirection(0, 1);
  platform::MoveTo(300, 200);
  DrawSymbol('x', symbolText);
  const std::vector<std::uint8_t> drawn(platform::FrameBuffer().begin(),
                                        platform::FrameBuffer().end());
  platform::ClearDevice();
  platform::MoveTo(300, 200);
  platform::SetTextStyle(2, 0, 0);
  platform::SetUserCharSize(15, 10, 15, 10);
  platform::SetTextJustify(1, 1);
  SetScreenTextDirection(1, 0);
  DrawStrokeText("x");
  const std::vector<std::uint8_t> text2(platform::FrameBuffer().begin(),
                                        platform::FrameBuffer().end());
  EXPECT_EQ(drawn, text2);
  EXPECT_NE(std::count(drawn.begin(), drawn.end(), 0), static_cast<long>(drawn.size()));
}

}  // namespace
}  // namespace kurvomat
