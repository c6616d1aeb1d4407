// Tests of the key reader that forms and editing tools share.
#include "kurvomat/forms/form_key.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace kurvomat {
namespace {

// Checks how key codes become form keys, first the table for scan codes alone, then the reader
// that takes keys from the keyboard buffer. The reader test pushes one key per row and reads it
// back, so each row must leave the buffer empty for the next.
TEST(FormKeyTest, ExtendedKeysMapByScanCode) {
  struct Row {
    std::uint8_t scan;
    FormKey code;
    const char* key;
  };
  // Several keys may share one form key, and scan codes without a meaning give KeyNone. Scan codes
  // and plain codes are separate sets: 13 is Enter only as a plain key.
  const Row rows[] = {
      {15, KeyPrevField, "Shift-Tab"}, {72, KeyPrevField, "Up"},
      {60, KeyPageUp, "F2"},           {73, KeyPageUp, "PgUp"},
      {67, KeyAuto, "F9"},             {68, KeyQuit, "F10"},
      {71, KeyHome, "Home"},           {75, KeyLeft, "Left"},
      {77, KeyRight, "Right"},         {79, KeyEnd, "End"},
      {80, KeyNextField, "Down"},      {81, KeyPageDown, "PgDn"},
      {82, KeyInsert, "Ins"},          {83, KeyDelete, "Del"},
      {61, KeyNone, "F3"},             {45, KeyNone, "Alt-X"},
      {103, KeyNone, "Ctrl-F10"},      {0, KeyNone, "scan 0"},
      {13, KeyNone, "scan 13 is not Enter"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(MapExtendedKey(row.scan), row.code);
  }
}

TEST(FormKeyTest, ReadFormKeyJoinsPlainAndExtendedKeys) {
  struct Row {
    bool extended;
    std::uint8_t code;
    FormKey expected;
    const char* key;
  };
  // Characters that are no command come back as their own code, also above 127.
  const Row rows[] = {
      {false, 9, KeyNextField, "Tab"},  {false, 24, KeyNextField, "Ctrl-X"},
      {true, 80, KeyNextField, "Down"}, {false, 5, KeyPrevField, "Ctrl-E"},
      {true, 15, KeyPrevField, "S-Tab"}, {false, 10, KeyPageUp, "Ctrl-Enter"},
      {false, 13, KeyEnter, "Enter"},   {false, 27, KeyEsc, "Esc"},
      {false, 'a', 'a', "letter"},      {false, 0x84, 0x84, "umlaut"},
      {true, 61, KeyNone, "F3"},
  };
  // The buffer is shared, and a leftover key would be read in place of the first row's.
  platform::ClearKeyboard();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    if (row.extended) {
      platform::PushExtendedKey(row.code);
    } else {
      platform::PushKey(row.code);
    }
    EXPECT_EQ(ReadFormKey(), row.expected);
    EXPECT_FALSE(platform::KeyPressed());  // the scan code was consumed with its zero
  }
}

}  // namespace
}  // namespace kurvomat
