// Helpers of the form tests: typing keys ahead in the key-script notation, reading the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace forms_test {

// Puts keys into the keyboard buffer: "text" types characters (code page 437 bytes as
// written), names as in key scripts: Enter Esc Tab BS Space C-Enter C-A..C-Z S-Tab Up Down
// Left Right Home End PgUp PgDn Ins Del F1..F10. An unknown token fails the test.
void PushKeys(std::string_view keys);

// Row (1-based) of the text screen as code page 437 bytes, trailing blanks kept.
std::string ScreenRow(int row);
// Text of length n at column x of row y.
std::string ScreenText(int x, int y, int n);
std::uint8_t AttrAt(int x, int y);

// Makes the text the running key script (its steps are released while the program waits);
// fails the test when the script is refused.
void LoadScript(const std::string& script);
// " Down" repeated n times: the way from field 1 to field n + 1 of a form.
std::string Downs(int n);

// Compares a text with tests/data/kurvomat/forms/<name> (missing and differing references as
// support/reference_files.h says).
void ExpectGolden(const std::string& actual, const std::string& name);

// Text screen cleared in the colour mode, keyboard empty.
void ResetConsole();

}  // namespace forms_test
