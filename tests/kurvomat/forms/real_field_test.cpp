// Tests of the real field: conversion, the width check of its display text, exact values.
#include "kurvomat/forms/real_field.h"

#include <gtest/gtest.h>

#include "kurvomat/forms/forms_test_helpers.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace kurvomat {
namespace {

TEST(RealFieldTest, ParsesTheWholeTextOrNothing) {
  struct Row {
    const char* text;
    std::optional<double> value;
  };
  const Row rows[] = {
      {"5", 5.0},
      {"  -0.5", -0.5},
      {"+1.25e2", 125.0},
      {"1E-3", 0.001},
      {"2e+0", 2.0},
      {"1e4998", std::nullopt},  // beyond a double
      {"1e308", 1e308},
      {"1e-4998", 0.0},          // too small for a double: zero
      {"1e4999", std::nullopt},  // exponent too large to be read at all
      {"", std::nullopt},
      {"-", std::nullopt},
      {"5 ", std::nullopt},
      {".5", std::nullopt},
      {"5.", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1,5", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseFormReal(row.text), row.value);
  }
}

TEST(RealFieldTest, AcceptsOnlyTextsWhoseDisplayFitsTheWidth) {
  struct Row {
    const char* text;
    bool accepted;
  };
  const Row rows[] = {
      {"5", true},       {"9.99", true},  {"0", true},       {"0.01", true},
      {"10", false},     {"-1", false},   {"0.0005", false}, {"9.996", false},  // 10.00
      {"-0", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    RealField field(1, 1, "", 4, 2);
    field.Set(1.5);
    EXPECT_EQ(field.PutText(row.text), row.accepted);
    if (!row.accepted) {
      EXPECT_EQ(field.Get(), 1.5);
    }
  }
}

class RealFieldEditTest : public testing::Test {
 protected:
  void SetUp() override { forms_test::ResetConsole(); }
  void TearDown() override { EXPECT_FALSE(platform::KeyPressed()) << "keys left over"; }
};

TEST_F(RealFieldEditTest, ShowsTheDisplayFormRightAligned) {
  struct Row {
    const char* keys;
    const char* shown;
    double stored;
  };
  const Row rows[] = {
      {R"("1000" Enter)", " 1.00000E+0003", 1000},
      {R"("999.5" Enter)", "    999.500000", 999.5},
      {R"("-0.002" Enter)", "     -0.002000", -0.002},
      {R"("0" Enter)", "             0", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    RealField field(3, 2, " X-Min    ", 14, 6);
    forms_test::PushKeys(row.keys);
    field.Edit();
    EXPECT_EQ(field.Get(), row.stored);
    EXPECT_EQ(forms_test::ScreenText(13, 2, 14), row.shown);
  }
}

TEST_F(RealFieldEditTest, SmallFieldAcceptsAndRejectsThroughKeys) {
  struct Row {
    const char* keys;
    double stored;
    int beeps;
  };
  const Row rows[] = {
      {R"("5" Enter)", 5, 0},
      {R"("9.99" Enter)", 9.99, 0},
      {R"("10" Enter C-R Enter)", 1, 1},
      {R"("-1" Enter C-R Enter)", 1, 1},
      {R"(C-Y Enter C-R Enter)", 1, 1},  // empty text: tone, the field stays open
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    RealField field(36, 13, " Stauch-F.", 4, 2);
    field.Set(1);
    forms_test::PushKeys(row.keys);
    const int tones = platform::ToneCount();
    field.Edit();
    EXPECT_EQ(field.Get(), row.stored);
    EXPECT_EQ(platform::ToneCount() - tones, row.beeps);
  }
  // The rejected text stays on screen while the field is open; after Ctrl-R it shows 1.00.
  EXPECT_EQ(forms_test::ScreenText(46, 13, 4), "1.00");
}

// A real holds more digits than its text shows; leaving the field without an edit must not
// round it to the shown digits.
TEST_F(RealFieldEditTest, LeavingWithoutEditKeepsTheExactValue) {
  const char* const keyRows[] = {"Enter", "Down", "Up", "PgDn", "PgUp", "F9", "F10",
                                 R"("7" C-R Enter)", R"(Right Left Enter)"};
  for (const char* keys : keyRows) {
    SCOPED_TRACE(keys);
    RealField field(3, 2, " X-Min    ", 14, 6);
    field.Set(1234.567);
    forms_test::PushKeys(keys);
    field.Edit();
    EXPECT_EQ(field.Get(), 1234.567);
  }
  // Typing the text anew is an edit of its own: the typed text is what is stored.
  RealField field(3, 2, " X-Min    ", 14, 6);
  field.Set(1234.567);
  forms_test::PushKeys(R"("1.23457E+0003" Enter)");
  field.Edit();
  EXPECT_EQ(field.Get(), 1234.57);
}

TEST_F(RealFieldEditTest, AnUnchangedValueTheFieldCannotTakeMustBeCorrected) {
  RealField field(36, 13, " Stauch-F.", 4, 2);
  field.Set(0.0005);  // as a damaged settings file may hold it
  // Its text is too long to type into: Ctrl-Y first.
  forms_test::PushKeys(R"(Enter C-Y "2" Enter)");
  const int tones = platform::ToneCount();
  field.Edit();
  EXPECT_EQ(platform::ToneCount() - tones, 1);
  EXPECT_EQ(field.Get(), 2);
}

}  // namespace
}  // namespace kurvomat
