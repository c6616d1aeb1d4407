// Tests of the key help line: its texts at the bottom of the screen, the strip it clears, the
// two waiting types, and the viewport it leaves.
#include "kurvomat/editing/help_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/render_test_helpers.h"
#include "platform/graphics.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"

namespace kurvomat {
namespace {

using render_testing::CountColour;
using render_testing::Scene;

// Compares the whole screen after ShowHelpLine with a reference picture that Expected draws
// straight through the platform's text calls. Both use the same frame buffer, so a test that needs
// the two pictures keeps one as a copy before the other is drawn. The waiting types get their keys
// from a script, and their return value tells which key ended the wait; the other types return 1
// at once.
std::vector<std::uint8_t> Screen() {
  return {platform::FrameBuffer().begin(), platform::FrameBuffer().end()};
}

// The line as it must look: the whole text in the 8 x 8 font, white, its baseline three rows
// above the bottom row, from column 1.
std::vector<std::uint8_t> Expected(const std::string& text) {
  platform::ClearDevice();
  platform::SetColor(15);
  platform::SetTextStyle(0, 0, 1);
  platform::SetTextJustify(0, 0);
  platform::OutTextXY(1, platform::GetMaxY() - 3, text);
  return Screen();
}

TEST(HelpLineTest, ShowsPrefixAndKeyTextAtTheBottom) {
  struct Case {
    const char* prefix;
    std::int16_t type;
    std::string text;
  };
  // A hex escape takes in every hex digit that follows, so "\x84" is closed before "chst", where c
  // would join it; "\x94sch" needs no break because s is no hex digit.
  const Case cases[] = {
      {"", HelpMainKeys,
       "F2 Para. 3 Spek. 4 Besschr.-Ed. 5 -L\x94sch. 6 -Rot. 7 -X 8 -Y 9 -norm. 10 -beweg."},
      {"messung.asc ", HelpPickKeys,
       "messung.asc \x1A,\x1B n\x84" "chst., voriges.  Ret Auswahl  Esc Abbruch"},
      {"1.Grenze ", HelpPositionKeys,
       "1.Grenze Pfeile, Home, End bewe. PgUp,Pgdn Schrittweite  Ret Ende  Esc Abbr."},
      {"", HelpTypingKeys, "Taste Schreiben  Backspace L\x94sch. Ret Ende  Esc Abbruch"},
      {"Neue Richtung ", HelpRotateKeys,
       "Neue Richtung + im gegen  - im Uhrzs. PgUp, PgDn Schrittweite Ret Ende  Esc Abbruch"},
      {"", HelpCtrlKeys,
       "Ctrl-F1 neu.Achs.besch. F2 Pfeil F3 Integ. F4 Plot F5 Spek.bew. F10 Exit+Plot"},
      {"nur ", 7, "nur "},  // an unknown type adds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scene scene;
    // Drawn first and kept as a copy; the screen is then cleared so that nothing of it can pass
    // for the help line's own output.
    const std::vector<std::uint8_t> expected = Expected(c.text);
    platform::ClearDevice();
    EXPECT_EQ(ShowHelpLine(c.prefix, c.type), 1);
    EXPECT_TRUE(Screen() == expected);
  }
}

TEST(HelpLineTest, ClearsOnlyTheBottomTwelveRowsAndCutsALongLine) {
  Scene scene;
  const int maxX = platform::GetMaxX();
  const int maxY = platform::GetMaxY();
  platform::SetFillStyle(platform::FillStyle::Solid, 5);
  platform::Bar(0, 0, maxX, maxY);
  // 200 characters of 8 pixels make 1600, far wider than the screen, and type 7 adds no text of
  // its own.
  ShowHelpLine(std::string(200, 'W'), 7);
  const int stripPixels = (maxX + 1) * 12;
  EXPECT_EQ(CountColour(5, 0, maxY - 11, maxX, maxY), 0);
  EXPECT_GT(CountColour(15, 0, maxY - 11, maxX, maxY), stripPixels / 4);
  // Rows 0 to maxY - 12 are maxY - 11 rows; with maxY 479 that is 468 rows, all still in the fill
  // colour, so the long line did not spill upwards.
  EXPECT_EQ(CountColour(5, 0, 0, maxX, maxY - 12), (maxX + 1) * (maxY - 11));
}

TEST(HelpLineTest, OverwriteQuestionWaitsForJNOrEsc) {
  struct Case {
    const char* keys;
    std::int16_t result;
  };
  // J gives 1, N gives 0 and Esc gives -1, in either case of the letter. Other keys are read and
  // dropped: in the sixth case four of them go by before n answers.
  const Case cases[] = {
      {"\"J\"", 1}, {"\"j\"", 1}, {"\"N\"", 0},  {"\"n\"", 0},
      {"Esc", -1},  {"\"x\" Enter F10 Space \"n\"", 0},
      {"A-J \"j\"", 1},  // an extended key is not taken for its scan code's letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Scene scene;
    std::string message;
    ASSERT_TRUE(platform::LoadKeyScript(c.keys, message)) << message;
    EXPECT_EQ(ShowHelpLine("BILD.PLT", HelpOverwriteQuestion), c.result);
    EXPECT_FALSE(platform::KeyPressed());
    // Copied before Expected runs, which clears the screen and draws its own line there.
    const std::vector<std::uint8_t> shown = Screen();
    EXPECT_TRUE(shown ==
                Expected("BILD.PLT existiert bereits ! \x9A" "berschreiben ? <J/N - ESC>"));
  }
}

TEST(HelpLineTest, RefusedIntegralWaitsForEscOnly) {
  Scene scene;
  std::string message;
  // Enter, j and C-Enter must be passed over here, although j would answer the overwrite question.
  ASSERT_TRUE(platform::LoadKeyScript("Enter \"j\" C-Enter Esc \"q\"", message)) << message;
  platform::ClearDevice();
  EXPECT_EQ(ShowHelpLine("", HelpIntegralRefused), -1);
  EXPECT_TRUE(Screen() == Expected("Integralfunktion nicht m\x94glich ! <ESC>"));
  EXPECT_EQ(platform::ReadKey(), 'q');  // the key after Esc is still to come
}

TEST(HelpLineTest, LinesThatDoNotWaitLeaveTheKeysAlone) {
  Scene scene;
  // Waiting in the buffer before the call, so a line that read a key would leave it empty.
  platform::PushKey('x');
  EXPECT_EQ(ShowHelpLine("", HelpMainKeys), 1);
  EXPECT_TRUE(platform::KeyPressed());
}

TEST(HelpLineTest, LeavesThePlotRectangleAsViewportWithoutClipping) {
  Scene scene;
  ThePlotArea() = PlotArea{96, 125, 576, 384};
  // A small clipped viewport unlike the plot rectangle, so the values checked below can only have
  // been set by ShowHelpLine.
  platform::SetViewPort(10, 10, 20, 20, true);
  ShowHelpLine("", HelpCtrlKeys);
  const platform::ViewPort v = platform::GetViewSettings();
  EXPECT_EQ(v.left, 96);
  EXPECT_EQ(v.top, 125);
  EXPECT_EQ(v.right, 576);
  EXPECT_EQ(v.bottom, 384);
  EXPECT_FALSE(v.clip);
}

}  // namespace
}  // namespace kurvomat
