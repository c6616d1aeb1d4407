// Helpers of the form tests.
#include "kurvomat/forms/forms_test_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/key_script.h"
#include "support/reference_files.h"
#include "support/test_support.h"

#include "platform/console.h"
#include "platform/keyboard.h"

namespace forms_test {

namespace {

// Feeds keys to the code under test and reads back what it drew. Keys take one of two ways:
// PushKeys splits its notation and fills the keyboard buffer at once, while LoadScript hands a
// script to the platform, which releases it step by step. ResetConsole empties both. The screen
// readers work cell by cell on the text console.
const std::map<std::string, int, std::less<>>& ExtendedKeys() {
  static const std::map<std::string, int, std::less<>> keys = {
      {"S-Tab", 15}, {"Up", 72},   {"Down", 80}, {"Left", 75}, {"Right", 77},
      {"Home", 71},  {"End", 79},  {"PgUp", 73}, {"PgDn", 81}, {"Ins", 82},
      {"Del", 83},   {"F1", 59},   {"F2", 60},   {"F3", 61},   {"F4", 62},
      {"F5", 63},    {"F6", 64},   {"F7", 65},   {"F8", 66},   {"F9", 67},
      {"F10", 68},
  };
  return keys;
}

const std::map<std::string, int, std::less<>>& PlainKeys() {
  // Built on the first call and then kept; std::less<> lets find take a string_view without making
  // a string.
  static const std::map<std::string, int, std::less<>> keys = {
      {"Enter", 13}, {"Esc", 27}, {"Tab", 9}, {"BS", 8}, {"Space", 32}, {"C-Enter", 10},
  };
  return keys;
}

}  // namespace

void PushKeys(std::string_view keys) {
  std::size_t i = 0;
  while (i < keys.size()) {
    if (keys[i] == ' ') {
      ++i;
      continue;
    }
    if (keys[i] == '"') {
      const std::size_t end = keys.find('"', i + 1);
      // Returns from PushKeys, so keys before the open quote are already in the buffer.
      ASSERT_NE(end, std::string_view::npos) << "unterminated text in " << keys;
      // The cast keeps bytes above 127 positive where char is signed.
      for (std::size_t k = i + 1; k < end; ++k) platform::PushKey(static_cast<std::uint8_t>(keys[k]));
      i = end + 1;
      continue;
    }
    std::size_t end = keys.find(' ', i);
    // The last token has no blank behind it.
    if (end == std::string_view::npos) end = keys.size();
    const std::string_view token = keys.substr(i, end - i);
    i = end;
    if (auto it = ExtendedKeys().find(token); it != ExtendedKeys().end()) {
      platform::PushExtendedKey(static_cast<std::uint8_t>(it->second));
    } else if (auto p = PlainKeys().find(token); p != PlainKeys().end()) {
      platform::PushKey(static_cast<std::uint8_t>(p->second));
    } else if (token.size() == 3 && token.substr(0, 2) == "C-" && token[2] >= 'A' && token[2] <= 'Z') {
      // Control letters count from 1, so C-A is 1 and C-Y is 25.
      platform::PushKey(static_cast<std::uint8_t>(token[2] - 'A' + 1));
    } else {
      // Fails the test but goes on with the next token.
      ADD_FAILURE() << "unknown key token " << token;
    }
  }
}

std::string ScreenRow(int row) {
  return ScreenText(1, row, platform::ConsoleColumns);
}

std::string ScreenText(int x, int y, int n) {
  std::string text;
  // Stops at the right edge, so the text may be shorter than n.
  for (int c = x; c < x + n && c <= platform::ConsoleColumns; ++c) {
    text += static_cast<char>(platform::CellAt(c, y).ch);
  }
  return text;
}

std::uint8_t AttrAt(int x, int y) {
  return platform::CellAt(x, y).attr;
}

void LoadScript(const std::string& script) {
  std::string message;
  ASSERT_TRUE(platform::LoadKeyScript(script, message)) << platform::Cp437ToUtf8(message);
}

std::string Downs(int n) {
  std::string keys;
  // The leading blank lets the result follow a closing quote or another token directly.
  for (int i = 0; i < n; ++i) keys += " Down";
  return keys;
}

void ExpectGolden(const std::string& actual, const std::string& name) {
  testing_support::ExpectMatchesReference(
      std::string(TEST_DATA_DIR) + "/kurvomat/forms/" + name, actual);
}

void ResetConsole() {
  // Script and buffer belong to the whole process, so keys left by a failed test would otherwise
  // reach the next one.
  platform::ClearKeyScript();
  platform::ClearKeyboard();
  platform::TextMode(platform::TextModeColor80);
}

}  // namespace forms_test
