// Tests of the line editor, through the string field, and of the string value layout.
#include "kurvomat/forms/string_field.h"

#include <gtest/gtest.h>

#include "kurvomat/forms/forms_test_helpers.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace kurvomat {
namespace {

class StringFieldTest : public testing::Test {
 protected:
  void SetUp() override { forms_test::ResetConsole(); }
  void TearDown() override { EXPECT_FALSE(platform::KeyPressed()) << "keys left over"; }
};

TEST_F(StringFieldTest, LineEditorKeys) {
  struct Row {
    const char* keys;
    const char* stored;
    int beeps;
  };
  const Row rows[] = {
      {R"("x" Enter)", "x", 0},                   // the first printable key replaces the text
      {R"(Right "x" Enter)", "axbc", 0},          // a key before it makes typing insert
      {R"(End "xy" Enter)", "abcxy", 0},
      {R"(Home Del Enter)", "bc", 0},
      {R"(End BS BS Enter)", "a", 0},
      {R"(BS "x" Enter)", "xabc", 0},             // Backspace at the start does nothing
      {R"(End Del Right "z" Enter)", "abcz", 0},  // Del and Right at the end do nothing
      {R"(End Left Left BS Enter)", "bc", 0},
      {R"(End Left Left Left Left Left "q" Enter)", "qabc", 0},
      {R"(C-Y "k" Enter)", "k", 0},
      {R"("zz" C-R Enter)", "abc", 0},
      {R"("12345678" Enter)", "123456", 0},       // a full field ignores typing, silently
      {R"(End "12345" Enter)", "abc123", 0},
      {R"("x" Esc)", "abc", 0},
      {R"(Ins Right Enter)", "abc", 1},
      {R"(C-Y Enter)", "", 0},                    // strings accept the empty text
      {"\"\x84\x94\" Enter", "\x84\x94", 0},  // code page 437 letters are typed as such
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    StringField field(36, 2, " X-Label  ", 6);
    field.PutText("abc");
    forms_test::PushKeys(row.keys);
    const int tones = platform::ToneCount();
    field.Edit();
    EXPECT_EQ(field.GetText(), row.stored);
    EXPECT_EQ(platform::ToneCount() - tones, row.beeps);
  }
}

TEST_F(StringFieldTest, EditKeepsCursorAtInsertionPoint) {
  StringField field(36, 2, " X-Label  ", 6);
  field.PutText("abc");
  // Esc leaves at once: the cursor is where the editor put it before reading Esc.
  forms_test::PushKeys("Right Right Esc");
  field.Edit();
  EXPECT_EQ(platform::WhereX(), 36 + 10 + 2);
  EXPECT_EQ(platform::WhereY(), 2);
}

TEST_F(StringFieldTest, ReturnsTheKeyThatEndedTheEdit) {
  const std::pair<const char*, FormKey> rows[] = {
      {"Enter", KeyEnter}, {"Tab", KeyNextField}, {"S-Tab", KeyPrevField}, {"PgUp", KeyPageUp},
      {"F2", KeyPageUp},   {"PgDn", KeyPageDown}, {"F9", KeyAuto},         {"F10", KeyQuit},
      {"C-Z", KeyQuit},    {"Esc", KeyEsc},
  };
  for (const auto& [keys, code] : rows) {
    SCOPED_TRACE(keys);
    StringField field(1, 1, "", 4);
    forms_test::PushKeys(keys);
    EXPECT_EQ(field.Edit(), code);
  }
}

TEST_F(StringFieldTest, ValueIsLengthByteAndCharacters) {
  StringField field(1, 1, "", 4);
  EXPECT_EQ(field.Size(), 5);
  field.PutText("abcdefg");  // cut to the capacity
  const std::uint8_t expected[] = {4, 'a', 'b', 'c', 'd'};
  EXPECT_TRUE(std::equal(field.Value().begin(), field.Value().end(), expected));

  field.Value()[0] = 200;  // a damaged length byte reads no further than the capacity
  EXPECT_EQ(field.GetText(), "abcd");
}

TEST_F(StringFieldTest, ShowPadsToTheWidth) {
  StringField field(36, 16, " Plotdatei ", 12);
  field.PutText("plot");
  platform::SetTextAttr(0x70);
  platform::GotoXY(47, 16);
  platform::Write(std::string(14, '#'));
  field.Show();
  EXPECT_EQ(forms_test::ScreenText(36, 16, 25), " Plotdatei plot        ##");
  EXPECT_EQ(forms_test::AttrAt(58, 16), 0x5E);  // padding in the value colour
}

}  // namespace
}  // namespace kurvomat
