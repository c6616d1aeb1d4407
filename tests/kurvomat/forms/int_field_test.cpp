// Tests of the integer field: conversion, width, range.
#include "kurvomat/forms/int_field.h"

#include <gtest/gtest.h>

#include "kurvomat/forms/forms_test_helpers.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace kurvomat {
namespace {

// Follows an integer field from text to stored bytes: parsing, width, range check and record
// layout need no screen, while the tests of IntFieldEditTest reset the console and go through
// drawing and the key reader. In those, keys are pushed before Edit is called, which then finds
// them waiting.
TEST(IntFieldTest, ParsesDecimalAndHexadecimalWholeTextOnly) {
  struct Row {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Leading blanks and one sign are accepted, but nothing may follow the digits. Values beyond 32
  // bits signed are refused and do not wrap: "$80000000" gives no value, not a negative one.
  const Row rows[] = {
      {"31", 31},
      {"$1F", 31},
      {"$1f", 31},
      {"  -12", -12},
      {"+7", 7},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$7FFFFFFF", 2147483647},
      {"2147483648", std::nullopt},
      {"$80000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"12 ", std::nullopt},  // trailing blank
      {"1x", std::nullopt},
      {"1F", std::nullopt},
      {"$1G", std::nullopt},
      {"- 1", std::nullopt},
      {"1.0", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseFormInt(row.text), row.value);
  }
}

TEST(IntFieldTest, WidthIsTheLongerBoundInDecimal) {
  struct Row {
    std::int32_t min, max;
    int width;
  };
  // The minus sign counts, so -999..999 needs 4 columns and the smallest int32 needs 11. That
  // number is written as -2147483647 - 1 because its digits alone do not fit an int.
  const Row rows[] = {
      {0, 3, 1}, {0, 50, 2}, {50, 200, 3}, {-1, 6, 2}, {-999, 999, 4}, {0, 65535, 5},
      {-2147483647 - 1, 0, 11},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.min << ".." << row.max);
    EXPECT_EQ(IntField(1, 1, "", row.min, row.max).Width(), row.width);
  }
}

TEST(IntFieldTest, PutTextChecksRangeAndKeepsValueOnReject) {
  IntField field(1, 1, "", -1, 6);
  field.Set(4);
  struct Row {
    const char* text;
    bool accepted;
    std::int32_t stored;
  };
  // One field serves all rows, so stored carries over: after "6" the refused "7", "-2" and empty
  // text still leave 6.
  const Row rows[] = {
      {"-1", true, -1}, {"6", true, 6}, {"7", false, 6}, {"-2", false, 6}, {"", false, 6},
      {"$6", true, 6},  {"0", true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(field.PutText(row.text), row.accepted);
    EXPECT_EQ(field.Get(), row.stored);
  }
  EXPECT_EQ(field.Value()[0], 0);
}

TEST(IntFieldTest, ValueIsLittleEndianInTheRecordLayout) {
  IntField field(1, 1, "", -70000, 70000);
  // -65538 is 0xFFFEFFFE in two's complement; with the low byte first that gives FE FF FE FF.
  field.Set(-65536 - 2);
  const std::uint8_t expected[] = {0xFE, 0xFF, 0xFE, 0xFF};
  EXPECT_TRUE(std::equal(field.Value().begin(), field.Value().end(), expected));
  EXPECT_EQ(field.GetText(), "-65538");
}

class IntFieldEditTest : public testing::Test {
 protected:
  void SetUp() override { forms_test::ResetConsole(); }
  void TearDown() override { EXPECT_FALSE(platform::KeyPressed()) << "keys left over"; }
};

TEST_F(IntFieldEditTest, TypedTextsThroughTheKeyReader) {
  struct Row {
    std::int32_t min, max, start;
    const char* keys;
    std::int32_t stored;
    int beeps;
  };
  // The first character typed replaces the text shown, which is why "$1F" over 5 gives 31 and not
  // a mixture. After a refused text this no longer holds, and typing inserts.
  const Row rows[] = {
      {0, 100, 5, R"("$1F" Enter)", 31, 0},
      {0, 3, 1, R"("23" Enter)", 2, 0},  // width 1: the second digit is ignored, silently
      {0, 100, 5, R"(C-Y Enter "7" Enter)", 7, 1},  // empty text: tone, field stays open
      {0, 100, 5, R"("200" Enter C-R Enter)", 5, 1},  // out of range, then restored
      // Rejected text puts the cursor home: the 3 lands in front, End BS drops the minus.
      {-999, 999, 0, R"("12-" Enter "3" End BS Enter)", 312, 1},
      {0, 100, 5, R"("9" Esc)", 5, 0},  // Esc stores nothing
      {0, 100, 5, R"(Ins F3 Enter)", 5, 2},  // keys without a meaning sound the tone
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    IntField field(3, 2, " Wert ", row.min, row.max);
    field.Set(row.start);
    forms_test::PushKeys(row.keys);
    // ToneCount runs on over all tests, so only the difference belongs to this row.
    const int tones = platform::ToneCount();
    field.Edit();
    EXPECT_EQ(field.Get(), row.stored);
    EXPECT_EQ(platform::ToneCount() - tones, row.beeps);
    // A key still waiting would mean that Edit ended before the last Enter or Esc.
    EXPECT_FALSE(platform::KeyPressed());
  }
}

TEST_F(IntFieldEditTest, ShowsRightAlignedAfterTheLabel) {
  IntField field(3, 2, " Lab.Gr\x94\xE1.", 0, 100);
  field.Set(7);
  field.Show();
  // The label takes ten columns, 3 to 12. The bound 100 makes the value 3 wide, so 7 stands in
  // column 15 after two blanks, and those blanks carry the value colour too.
  EXPECT_EQ(forms_test::ScreenText(3, 2, 13), " Lab.Gr\x94\xE1.  7");
  EXPECT_EQ(forms_test::AttrAt(3, 2), 0x30);
  EXPECT_EQ(forms_test::AttrAt(12, 2), 0x30);
  EXPECT_EQ(forms_test::AttrAt(13, 2), 0x5E);
  EXPECT_EQ(forms_test::AttrAt(15, 2), 0x5E);
}

}  // namespace
}  // namespace kurvomat
