// Termwerk's console: code page 437 lines to standard output (UTF-8), the clear of a terminal
// screen, and the RETURN the usage pages wait for.
#pragma once

#include <string>
#include <string_view>

namespace termwerk {

void Out(std::string_view cp437);
void OutLn(std::string_view cp437 = {});
// An error line once more on standard error, unless that is where standard output goes: a
// run whose transcript is redirected still says on the terminal why it failed.
void ErrorCopy(std::string_view cp437);

// Clears the screen when standard output is a terminal; a pipe or file gets nothing, so a
// transcript holds only the texts.
void ClearScreen();

// Reads one line from standard input and ignores it; the end of the input counts as RETURN.
// When standard output is no terminal, a line end stands in for the echo of the key.
void WaitForReturn();

// For tests and the in-process benchmark: while set, output goes into `sink` (code page 437,
// no clearing) and WaitForReturn takes its lines from `input` instead of standard input.
struct ConsoleCapture {
  std::string* sink = nullptr;
  std::string_view input;
};
void SetConsoleCapture(ConsoleCapture* capture);

}  // namespace termwerk
