// Tests of the editing commands as the key table runs them: new annotations into the list (and out again when cancelled), and the spectrum commands
// with their colour and the integral's refusal.
#include "kurvomat/editing/editing_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/editing/editing_test_helpers.h"
#include "kurvomat/editing/help_line.h"
#include "kurvomat/shell/key_table.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace kurvomat {
namespace {

using editing_test::EditScene;
using editing_test::KeysUsedUp;
using editing_test::LoadKeys;
using editing_test::SameAboveHelpLine;
using editing_test::SameScreen;
using editing_test::Screen;

// A cancelled arrow or value mark was never shown. Taking it out of the list must not erase
// it either: at its first place, (1, 1) or the centre, it would cut a gap into the spectrum
// running through there.
TEST(EditingCommandsTest, CancelledNewAnnotationLeavesListAndPicture) {
  struct Case {
    const char* name;
    int scanCode;
    const char* keys;
  };
  const Case cases[] = {
      {"F7", 65, "Esc"}, {"F8", 66, "Up Esc"}, {"F9", 67, "Esc"},
      // Off the spectrum: the typed text is overdrawn in the background when it is dropped.
      {"F9 while typing", 67, "Up Up Enter \"ab\" Esc"}, {"Ctrl-F2", 95, "Right Esc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    scene.AddSpectrum({{0, 1}, {3, 1}, {5, 0.5}, {10, 0.5}});  // through (1, 1) and the centre
    scene.Draw();
    ObjList& list = TheAnnotationList();
    list.Append(std::make_unique<TextLabel>(8.0, 0.9, 0.0, 0, 0, "da"));
    HighlightAll(list);
    const std::uint32_t count = list.Count();  // with the axis titles of the frame
    const std::vector<std::uint8_t> before = Screen();
    const CommandTable& table = TheCommandTable();
    LoadKeys(c.keys);
    table.Find(static_cast<std::uint8_t>(c.scanCode))->run();
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(list.Count(), count);
    EXPECT_TRUE(SameAboveHelpLine(before));
  }
}

TEST(EditingCommandsTest, CompletedNewAnnotationIsAppended) {
  EditScene scene;
  ObjList list;
  list.Append(std::make_unique<TextLabel>(8.0, 0.9, 0.0, 0, 0, "da"));
  LoadKeys("Enter");
  AddNewAnnotation(list, NewArrow());
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(typeid(*list.LastNode()), typeid(Arrow));
}

TEST(EditingCommandsTest, SpectrumCommandGetsTheColourOfTheChosenSpectrum) {
  struct Case {
    const char* mode;
    int count;
    const char* keys;
    int number;  // 0: the command does not run
    int colour;
  };
  const Case cases[] = {
      {"vga", 2, "Enter", 1, 2},
      {"vga", 2, "Right Enter", 2, 3},
      {"vga", 15, "Left Enter", 15, 1},  // 15 mod 15 + 1
      {"cga", 2, "Right Enter", 2, 1},
      {"vga", 2, "Right Esc", 0, 0},
      {"vga", 0, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.keys);
    EditScene scene(c.mode);
    for (int i = 0; i < c.count; ++i) scene.AddSpectrum({{1, 0.5}, {2, 0.6}});
    int number = 0;
    int colour = 0;
    LoadKeys(c.keys);
    RunSpectrumCommand(TheSpectrumTable(), [&](std::int16_t col, Spectrum& s) -> std::int16_t {
      for (int n = 1; n <= TheSpectrumTable().count; ++n) {
        if (&TheSpectrumTable().Slot(n) == &s) number = n;
      }
      colour = col;
      return 0;
    });
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(colour, c.colour);
  }
}

// The refused integral waits at its message until Esc, ignoring everything else.
TEST(EditingCommandsTest, RefusedIntegralShowsItsMessageUntilEsc) {
  EditScene scene;
  scene.AddSpectrum({{1, 0.5}, {2, 0.6}}).yMultiplier = 2;
  scene.Draw();
  const std::uint32_t count = TheAnnotationList().Count();
  const CommandTable& table = TheCommandTable();
  LoadKeys("Enter Enter \"j\" Esc");
  table.Find(96)->run();
  EXPECT_TRUE(KeysUsedUp());
  EXPECT_EQ(TheAnnotationList().Count(), count);
  const std::vector<std::uint8_t> shown = Screen();
  LoadKeys("Esc");
  ShowHelpLine("", HelpIntegralRefused);
  EXPECT_TRUE(SameScreen(shown));
}

}  // namespace
}  // namespace kurvomat
