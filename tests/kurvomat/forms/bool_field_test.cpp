// Tests of the yes/no field.
#include "kurvomat/forms/bool_field.h"

#include <gtest/gtest.h>

#include "kurvomat/forms/forms_test_helpers.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace kurvomat {
namespace {

// Feeds queued keys to a yes/no field on a console reset before each test, then checks the stored
// byte, the beeps and the characters on screen; a key left unread fails the test that queued it.
class BoolFieldTest : public testing::Test {
 protected:
  void SetUp() override { forms_test::ResetConsole(); }
  void TearDown() override { EXPECT_FALSE(platform::KeyPressed()) << "keys left over"; }
};

TEST_F(BoolFieldTest, SpaceTogglesLettersBeep) {
  struct Row {
    std::uint8_t start;
    const char* keys;
    std::uint8_t stored;
    int beeps;
  };
  // A nonzero byte other than 1 survives an even number of toggles: 5 toggled twice is stored as
  // 5, toggled once as 0.
  const Row rows[] = {
      {0, "Space Enter", 1, 0},
      {1, "Space Enter", 0, 0},
      {0, R"("J" Enter)", 0, 1},  // J and N are not input
      {1, R"("N" "n" Enter)", 1, 2},
      {5, "Enter", 5, 0},            // untoggled: stored as read
      {5, "Space Space Enter", 5, 0},
      {5, "Space Enter", 0, 0},
      {0, "Space C-R Enter", 0, 0},  // Ctrl-R restores the stored value
      {0, "Space Esc", 0, 0},        // Esc stores nothing
      {0, "Space F10", 1, 0},
      {0, "Del Ins C-Y Enter", 0, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    BoolField field(36, 4, " Log (X)  ");
    field.Value()[0] = row.start;
    forms_test::PushKeys(row.keys);
    // The console is not reset between rows, so a row's beeps are counted as a difference.
    const int tones = platform::ToneCount();
    field.Edit();
    EXPECT_EQ(field.Value()[0], row.stored);
    EXPECT_EQ(platform::ToneCount() - tones, row.beeps);
  }
}

TEST_F(BoolFieldTest, ShowsJOrNAfterTheLabel) {
  BoolField field(36, 4, " Log (X)  ");
  field.Value()[0] = 7;
  field.Show();
  // The label fills the 10 columns from 36 to 45, so the letter stands in column 46; 7 counts as
  // yes.
  EXPECT_EQ(forms_test::ScreenText(36, 4, 12), " Log (X)  J ");
  field.Value()[0] = 0;
  field.Show();
  EXPECT_EQ(forms_test::ScreenText(46, 4, 1), "N");
  EXPECT_EQ(forms_test::AttrAt(46, 4), 0x5E);
}

}  // namespace
}  // namespace kurvomat
