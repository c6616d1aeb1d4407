// Tests of the form: record copies, moving between fields, the keys that end it.
#include "kurvomat/forms/input_form.h"

#include <gtest/gtest.h>

#include <array>

#include "kurvomat/forms/bool_field.h"
#include "kurvomat/forms/form_colour.h"
#include "kurvomat/forms/forms_test_helpers.h"
#include "kurvomat/forms/int_field.h"
#include "kurvomat/forms/real_field.h"
#include "kurvomat/forms/string_field.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace kurvomat {
namespace {

// The record of the test form: int32 a (0..9), real b, string c of 3, flag d.
using Record = std::array<std::uint8_t, 4 + 8 + 4 + 1>;

class InputFormTest : public testing::Test {
 protected:
  void SetUp() override {
    forms_test::ResetConsole();
    form.Add(std::make_unique<IntField>(2, 1, " A ", 0, 9));
    form.Add(std::make_unique<RealField>(2, 2, " B ", 14, 6));
    form.Add(std::make_unique<StringField>(2, 3, " C ", 3));
    form.Add(std::make_unique<BoolField>(2, 4, " D "));
    record = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 2, 'h', 'i', 0, 1};  // 3, 1.5, "hi", J
  }
  void TearDown() override { EXPECT_FALSE(platform::KeyPressed()) << "keys left over"; }

  // Copies the record in, edits with the keys, copies out; returns the ending key.
  FormKey EditWith(const char* keys) {
    form.CopyFromRecord(record);
    form.Show(true);
    forms_test::PushKeys(keys);
    const FormKey key = form.Edit();
    form.CopyToRecord(record);
    return key;
  }
  std::int32_t A() const { return record[0]; }

  InputForm form{1, 3, 40, 8};
  Record record{};
};

TEST_F(InputFormTest, TotalIsTheRecordSizeAndCopiesRoundTrip) {
  EXPECT_EQ(form.Total(), static_cast<int>(Record().size()));
  const Record original = record;
  form.CopyFromRecord(record);
  record.fill(0xAA);
  form.CopyToRecord(record);
  EXPECT_EQ(record, original);
}

TEST_F(InputFormTest, ShowDrawsEveryFieldInTheWindowAndGivesTheScreenBack) {
  form.CopyFromRecord(record);
  form.Show(true);
  EXPECT_EQ(forms_test::ScreenText(2, 3, 5), " A 3 ");
  EXPECT_EQ(forms_test::ScreenText(2, 4, 17), std::string(" B ") + "      1.500000");
  EXPECT_EQ(forms_test::ScreenText(2, 5, 6), " C hi ");
  EXPECT_EQ(forms_test::ScreenText(2, 6, 5), " D J ");
  EXPECT_EQ(forms_test::AttrAt(1, 3), 0x70);   // the window is cleared in the frame colour
  EXPECT_EQ(forms_test::AttrAt(40, 8), 0x70);
  EXPECT_EQ(forms_test::AttrAt(41, 8), 0x07);  // outside it nothing changes
  EXPECT_EQ(forms_test::AttrAt(1, 9), 0x07);
  platform::GotoXY(80, 25);
  EXPECT_EQ(platform::WhereX(), 80);  // full-screen window again
}

TEST_F(InputFormTest, ColoursFollowTheTextMode) {
  struct Row {
    int mode;
    std::uint8_t frame, label, value;
  };
  const Row rows[] = {
      {platform::TextModeColor80, 0x70, 0x30, 0x5E},
      {2, 0x70, 0x70, 0x07},  // 80 columns without colour
      {7, 0x70, 0x70, 0x07},  // monochrome
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    platform::TextMode(row.mode);
    form.CopyFromRecord(record);
    form.Show(true);
    EXPECT_EQ(forms_test::AttrAt(1, 3), row.frame);
    EXPECT_EQ(forms_test::AttrAt(2, 3), row.label);
    EXPECT_EQ(forms_test::AttrAt(5, 3), row.value);
  }
  platform::TextMode(platform::TextModeColor80);
  EXPECT_EQ(FormColourAttr(FormColour::Screen), 0x17);
  platform::TextMode(7);
  EXPECT_EQ(FormColourAttr(FormColour::Screen), 0x07);
  platform::TextMode(platform::TextModeColor80);
}

TEST_F(InputFormTest, MovingRoundTheRing) {
  struct Row {
    const char* keys;
    std::int32_t a;
    std::uint8_t d;
  };
  const Row rows[] = {
      {R"(Up Space F10)", 3, 0},                    // Up on the first field goes to the last
      {R"(Enter Enter Enter Enter "5" F10)", 5, 1},  // Enter on the last goes to the first
      {R"(Tab Down S-Tab S-Tab "6" F10)", 6, 1},
      {R"("7" Up Space Up Up Up "8" F10)", 8, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    record[0] = 3;
    record[16] = 1;
    EXPECT_EQ(EditWith(row.keys), KeyQuit);
    EXPECT_EQ(A(), row.a);
    EXPECT_EQ(record[16], row.d);
  }
}

TEST_F(InputFormTest, EndingKeysStoreTheCurrentFieldFirst) {
  const std::pair<const char*, FormKey> rows[] = {
      {"PgUp", KeyPageUp}, {"PgDn", KeyPageDown}, {"F9", KeyAuto}, {"F10", KeyQuit},
      {"C-Enter", KeyPageUp},
  };
  for (const auto& [key, code] : rows) {
    SCOPED_TRACE(key);
    record[0] = 3;
    const std::string keys = std::string(R"("4" )") + key;
    EXPECT_EQ(EditWith(keys.c_str()), code);
    EXPECT_EQ(A(), 4);
  }
}

TEST_F(InputFormTest, InvalidTextKeepsTheUserInTheField) {
  const char* const endings[] = {"PgUp", "PgDn", "F9", "F10"};
  for (const char* key : endings) {
    SCOPED_TRACE(key);
    record[0] = 3;
    const int tones = platform::ToneCount();
    // The empty text is refused, the form goes on in the same field; Esc then leaves.
    const std::string keys = std::string("C-Y ") + key + " \"2\" Esc";
    EXPECT_EQ(EditWith(keys.c_str()), KeyEsc);
    EXPECT_EQ(platform::ToneCount() - tones, 1);
    EXPECT_EQ(A(), 3);  // Esc in the field stored nothing
  }
}

TEST_F(InputFormTest, EscAbandonsOnlyTheCurrentFieldsEdit) {
  // A is stored on leaving it; B's typed text is abandoned by Esc.
  EXPECT_EQ(EditWith(R"("9" Enter "77" Esc)"), KeyEsc);
  EXPECT_EQ(A(), 9);
  EXPECT_EQ(record[11], 0x3F);  // 1.5 unchanged
}

TEST_F(InputFormTest, OtherKeysEditTheSameFieldAgain) {
  // F3 ends nothing: a tone inside the field, and editing goes on in it.
  EXPECT_EQ(EditWith(R"(F3 Del "5" F10)"), KeyQuit);
  EXPECT_EQ(A(), 5);
}

}  // namespace
}  // namespace kurvomat
