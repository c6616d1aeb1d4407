// Tests of the annotations' drawing: highlight and erase on the screen, value marks and arrows
// at their pixel places, their plot commands, and the editing of a text in place.
#include "kurvomat/editing/annotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "kurvomat/output/hpgl_test_helpers.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_text.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/render_test_helpers.h"
#include "platform/graphics.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "support/png_image.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using render_testing::CountColour;
using render_testing::Pixel;
using render_testing::Scene;

constexpr double Pi = std::numbers::pi;
constexpr int Yellow = 14;

// A blank screen with the plot rectangle of the axes 0..10 x 0..1 (on 640 x 480 it is
// 96..576 x 125..384; the anchor (5, 0.5) is pixel (336, 254)).
void SetUpBlank(Scene& scene) {
  DisplayParams& p = scene.Params();
  p.XMin = 0;
  p.XMax = 10;
  p.YMin = 0;
  p.YMax = 1;
  scene.DrawFrame();
  platform::ClearDevice();
}

int Drawn() { return CountColour(Yellow, 0, 0, platform::GetMaxX(), platform::GetMaxY()); }

int AllDrawn() {
  int n = 0;
  for (std::uint8_t c : platform::FrameBuffer()) n += c != 0;
  return n;
}

TEST(AnnotationDrawTest, EraseRemovesWhatHighlightDrew) {
  struct Case {
    const char* name;
    std::unique_ptr<Annotation> (*make)();
  };
  const Case cases[] = {
      {"text label", [] () -> std::unique_ptr<Annotation> {
         return std::make_unique<TextLabel>(5.0, 0.5, 0.0, 0, 0, "cm^-1^ und a_1");
       }},
      {"rotated label", [] () -> std::unique_ptr<Annotation> {
         return std::make_unique<TextLabel>(5.0, 0.5, Pi / 4, 1, 1, "schr\x84g");
       }},
      {"x title", [] () -> std::unique_ptr<Annotation> {
         return std::make_unique<XAxisTitle>(5.0, -0.1, 0.0, 1, 0, "Zeit [10^3^s]");
       }},
      {"y title", [] () -> std::unique_ptr<Annotation> {
         return std::make_unique<YAxisTitle>(-1.0, 0.5, Pi / 2, 1, 0, "Strom");
       }},
      {"x value mark", [] () -> std::unique_ptr<Annotation> {
         return std::make_unique<XValueMark>(5.0, 0.5, Pi / 2, 0, 1, "12.35");
       }},
      {"y value mark", [] () -> std::unique_ptr<Annotation> {
         return std::make_unique<YValueMark>(5.0, 0.5, 0.0, 0, 1, "0.50");
       }},
      {"arrow", [] () -> std::unique_ptr<Annotation> {
         return std::make_unique<Arrow>(5.0, 0.5, 0.7, 0, 0, "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    SetUpBlank(scene);
    const std::unique_ptr<Annotation> a = c.make();
    a->Highlight();
    EXPECT_GT(Drawn(), 10);
    EXPECT_EQ(AllDrawn(), Drawn());  // all of it yellow
    a->Erase();
    EXPECT_EQ(AllDrawn(), 0);
  }
}

TEST(AnnotationDrawTest, HighlightInATwoColourModeUsesColourOne) {
  Scene scene("cga");
  SetUpBlank(scene);
  TextLabel label(5.0, 0.5, 0.0, 0, 0, "Text");
  label.Highlight();
  EXPECT_GT(CountColour(1, 0, 0, platform::GetMaxX(), platform::GetMaxY()), 10);
  EXPECT_EQ(Drawn(), 0);
}

// A value mark at a right angle: its leader line goes L = width / 40 up (in rows, times the
// aspect ratio), its text begins 1.5 L above the anchor and rises from there.
TEST(AnnotationDrawTest, UprightValueMarkHasItsLeaderAndTextAbove) {
  struct Case {
    const char* mode;
    int anchorY;   // absolute row of (5, 0.5)
    int leader;    // rows of the leader line
    int textFrom;  // rows above the anchor where the text begins
  };
  const Case cases[] = {
      {"vga", 254, 12, 18},  // L = 12
      {"ega", 186, 9, 14},   // L = 12, times 7750 / 10000: 9.3 and 13.95 rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Scene scene(c.mode);
    SetUpBlank(scene);
    XValueMark mark(5.0, 0.5, Pi / 2, 0, 1, "12.35");
    mark.Highlight();
    const int x = 336;
    for (int d = 0; d <= c.leader; ++d) EXPECT_EQ(Pixel(x, c.anchorY - d), Yellow) << d;
    EXPECT_EQ(CountColour(Yellow, x - 12, c.anchorY - c.textFrom + 1, x + 12,
                          c.anchorY - c.leader - 1),
              0);
    EXPECT_GT(CountColour(Yellow, x - 12, 0, x + 12, c.anchorY - c.textFrom), 20);
    EXPECT_EQ(CountColour(Yellow, 0, c.anchorY + 1, platform::GetMaxX(), platform::GetMaxY()),
              0);
  }
}

// An arrow at angle 0: 2 * ScaleLabelSize pixels long, barbs a third of that at 22.5 degrees
// back from the tip: (-7, +-3) for the length 24.
TEST(AnnotationDrawTest, ArrowOnTheScreen) {
  Scene scene;
  SetUpBlank(scene);
  Arrow arrow(5.0, 0.5, 0.0, 0, 0, "");
  arrow.Highlight();
  const int x = 336, y = 254;
  EXPECT_EQ(Pixel(x, y), Yellow);
  EXPECT_EQ(Pixel(x + 24, y), Yellow);
  EXPECT_EQ(Pixel(x + 25, y), 0);
  EXPECT_EQ(Pixel(x + 17, y + 3), Yellow);
  EXPECT_EQ(Pixel(x + 17, y - 3), Yellow);
  EXPECT_EQ(Drawn(), CountColour(Yellow, x, y - 3, x + 24, y + 3));  // nothing beyond
  EXPECT_EQ(platform::GetX(), x - 96);  // the position is left at the tail
  EXPECT_EQ(platform::GetY(), y - 125);
}

TEST(AnnotationDrawTest, ArrowOfSizeZeroIsAPointOnBothDevices) {
  Scene scene;
  SetUpBlank(scene);
  scene.Params().ScaleLabelSize = 0;
  Arrow arrow(5.0, 0.5, 1.0, 0, 0, "");
  arrow.Highlight();
  EXPECT_EQ(Drawn(), 1);
  const std::string plotted = testing::CaptureCommands([&] { arrow.Plot(); });
  EXPECT_EQ(plotted,
            "IW;SP3;PU,PA5603,3707;PD,PA5603,3707;PD,PA5603,3707;PU,PA5603,3707;"
            "PD,PA5603,3707;PU,PA5603,3707;");
}

// On paper the arrow keeps its angle: 240 units at 45 degrees, barbs of 80 at 67.5 and 22.5
// degrees back from the tip.
TEST(AnnotationDrawTest, ArrowAt45DegreesIsPlottedAt45Degrees) {
  Scene scene;
  SetUpBlank(scene);
  Arrow arrow(5.0, 0.5, Pi / 4, 0, 0, "");
  const std::string plotted = testing::CaptureCommands([&] { arrow.Plot(); });
  EXPECT_EQ(plotted,
            "IW;SP3;PU,PA5603,3707;PD,PA5773,3877;PD,PA5742,3803;PU,PA5773,3877;"
            "PD,PA5699,3846;PU,PA5603,3707;");
}

// A label keeps its direction relative to the data: the screen's plot rectangle (480 x 259
// on 640 x 480, 480 x 189 on 640 x 350) and the paper's (6000 x 2772) differ in proportion,
// so 45 degrees on the screen are plotted flatter or steeper.
TEST(AnnotationDrawTest, LabelAt45DegreesFollowsTheProportions) {
  struct Case {
    const char* mode;
    double degrees;
  };
  const Case cases[] = {{"vga", 40.57}, {"ega", 49.56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Scene scene(c.mode);
    SetUpBlank(scene);
    TextLabel label(5.0, 0.5, Pi / 4, 0, 0, "MMMMMMMMMMMM");
    const std::string plotted = testing::CaptureCommands([&] {
      InitPlotFonts();
      label.Plot();
    });
    ASSERT_EQ(plotted.rfind("IW;PU,PA5603,3707;SP3;", 0), 0u) << plotted;
    // Every glyph ends with a move to the origin of the next one: the last move is the end
    // of the text's baseline.
    const std::vector<testing::PenStep> steps = testing::PenSteps(plotted);
    ASSERT_FALSE(steps.empty());
    const testing::PenStep end = steps.back();
    EXPECT_FALSE(end.down);
    const double angle = std::atan2(end.y - 3707, end.x - 5603) * 180 / Pi;
    EXPECT_NEAR(angle, c.degrees, 0.3);
    EXPECT_GT(std::hypot(end.x - 5603, end.y - 3707), 600);
  }
}

// The leader line of a value mark on paper points along the mark's angle, with the tick pen;
// the text follows with the label pen.
TEST(AnnotationDrawTest, ValueMarkLeadersOnPaper) {
  struct Case {
    double angle;
    int dxSign;
    int dySign;
  };
  for (const Case& c : {Case{Pi / 2, 0, 1}, Case{0, 1, 0}, Case{Pi, -1, 0}}) {
    SCOPED_TRACE(c.angle);
    Scene scene;
    SetUpBlank(scene);
    YValueMark mark(5.0, 0.5, c.angle, 0, 1, "0.5");
    const std::string plotted = testing::CaptureCommands([&] {
      InitPlotFonts();
      mark.Plot();
    });
    ASSERT_EQ(plotted.rfind("IW;SP2;PU,PA5603,3707;PD,PA", 0), 0u) << plotted;
    const testing::PenStep leader = testing::PenSteps(plotted)[1];
    EXPECT_EQ((leader.x > 5603) - (leader.x < 5603), c.dxSign);
    EXPECT_EQ((leader.y > 3707) - (leader.y < 3707), c.dySign);
    EXPECT_NE(plotted.find(";SP3;"), std::string::npos);
  }
}

TEST(AnnotationDrawTest, NothingIsPlottedWithoutAPlotFile) {
  Scene scene;
  SetUpBlank(scene);
  ASSERT_FALSE(PlotActive());
  TextLabel label(5.0, 0.5, 0.0, 0, 0, "x");
  XValueMark mark(5.0, 0.5, 0.0, 0, 1, "1");
  Arrow arrow(5.0, 0.5, 0.0, 0, 0, "");
  label.Plot();
  mark.Plot();
  arrow.Plot();
  EXPECT_EQ(AllDrawn(), 0);
}

// Runs EditText with a key script; the typed keys are released as the editor waits.
bool EditWithKeys(Annotation& a, const std::string& keys) {
  std::string message;
  EXPECT_TRUE(platform::LoadKeyScript(keys, message)) << message;
  return a.EditText(0, 0);
}

TEST(AnnotationDrawTest, EditTextTakesTypedKeysUntilEnterOrEsc) {
  struct Case {
    const char* before;
    const char* keys;
    const char* after;
    bool accepted;
  };
  const Case cases[] = {
      {"alt", "\"neu\" Enter", "altneu", true},
      {"alt", "\"neu\" Esc", "alt", false},
      {"alt", "BS BS \"x\" Enter", "ax", true},
      {"", "BS \"m^2_\" Enter", "m^2_", true},  // markers typed as characters
      {"ab", "F3 Up Tab \"c\" Enter", "abc", true},  // other keys are ignored
      {"\x94l", "\"\\\"\" Enter", "\x94l\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Scene scene;
    SetUpBlank(scene);
    TextLabel label(5.0, 0.5, 0.0, 0, 0, c.before);
    EXPECT_EQ(EditWithKeys(label, c.keys), c.accepted);
    EXPECT_EQ(label.text, c.after);
    EXPECT_TRUE(TextMarkup());
    EXPECT_FALSE(platform::KeyPressed());
    // The text was taken off the screen; only the help line remains, at the bottom.
    EXPECT_EQ(CountColour(Yellow, 0, 0, platform::GetMaxX(), platform::GetMaxY() - 12), 0);
    EXPECT_GT(CountColour(15, 0, platform::GetMaxY() - 11, platform::GetMaxX(),
                          platform::GetMaxY()),
              50);
  }
}

TEST(AnnotationDrawTest, EditTextStopsAppendingAt255Characters) {
  Scene scene;
  SetUpBlank(scene);
  TextLabel label(5.0, 0.5, 0.0, 0, 0, "");
  label.SetText(std::string(254, 'a'));
  EXPECT_TRUE(EditWithKeys(label, "\"bcd\" Enter"));
  EXPECT_EQ(label.text, std::string(254, 'a') + "b");
}

// While a text is typed, "^" and "_" are shown as characters, in yellow, where the text
// stands; the finished label shows them as markup.
TEST(AnnotationDrawTest, EditingShowsMarkupCharactersAsTyped) {
  Scene scene;
  SetUpBlank(scene);
  testing_support::TempDir dir;
  const std::string shot = dir.File("editing.png");
  TextLabel label(5.0, 0.5, 0.0, 0, 0, "");
  EXPECT_TRUE(EditWithKeys(label, "\"m^2\" shot:" + shot + " Enter"));
  const auto picture = testing_support::ReadPalettePng(shot);
  ASSERT_TRUE(picture.has_value());
  const std::vector<std::uint8_t>& shown = picture->indices;

  const auto drawnAs = [&](bool markup) {
    platform::ClearDevice();
    SetTextMarkup(markup);
    platform::SetColor(Yellow);
    label.Draw();
    SetTextMarkup(true);
    return std::vector<std::uint8_t>(platform::FrameBuffer().begin(),
                                     platform::FrameBuffer().end());
  };
  const std::size_t aboveHelpLine =
      static_cast<std::size_t>(picture->width) * (picture->height - 12);
  const std::vector<std::uint8_t> literal = drawnAs(false);
  const std::vector<std::uint8_t> marked = drawnAs(true);
  EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + aboveHelpLine, literal.begin()));
  EXPECT_FALSE(std::equal(shown.begin(), shown.begin() + aboveHelpLine, marked.begin()));
}

TEST(AnnotationDrawTest, TitlesAndArrowsAreNotEdited) {
  Scene scene;
  SetUpBlank(scene);
  XAxisTitle x(5.0, 0.5, 0.0, 1, 0, "Zeit");
  YAxisTitle y(5.0, 0.5, Pi / 2, 1, 0, "Strom");
  Arrow arrow(5.0, 0.5, 0.0, 0, 0, "");
  platform::PushKey('q');
  EXPECT_TRUE(x.EditText(0, 0));
  EXPECT_TRUE(y.EditText(0, 0));
  EXPECT_TRUE(arrow.EditText(0, 0));
  EXPECT_EQ(x.text, "Zeit");
  EXPECT_TRUE(platform::KeyPressed());  // no key was read
  EXPECT_EQ(AllDrawn(), 0);
}

// A value mark is edited where its text stands, 1.5 L along its angle.
TEST(AnnotationDrawTest, ValueMarkIsEditedAtItsTextPosition) {
  Scene scene;
  SetUpBlank(scene);
  XValueMark mark(5.0, 0.5, Pi / 2, 0, 1, "12.35");
  mark.Highlight();
  const std::vector<std::uint8_t> shown(platform::FrameBuffer().begin(),
                                        platform::FrameBuffer().end());
  EXPECT_TRUE(EditWithKeys(mark, "Enter"));
  // The text was drawn over in the background colour at its place: only the leader stays.
  EXPECT_EQ(Drawn(), 13);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (platform::FrameBuffer()[i] == Yellow) {
      ASSERT_EQ(shown[i], Yellow) << i;
    }
  }
}

TEST(AnnotationDrawDeathTest, TheAbstractClassEndsTheProgramWithRunError300) {
  EXPECT_EXIT(
      {
        Scene scene;
        Annotation abstract(5.0, 0.5, 0.0, 0, 0, "");
        abstract.Draw();
      },
      ::testing::ExitedWithCode(300 % 256), "Laufzeitfehler 300");
}

}  // namespace
}  // namespace kurvomat
