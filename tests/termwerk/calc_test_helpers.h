// Helpers for the Termwerk tests: runs with captured console output in a scratch directory,
// and expressions evaluated straight from their text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_support.h"
#include "termwerk/calc_console.h"
#include "termwerk/command_line.h"
#include "termwerk/point_array.h"

namespace termwerk_test {

// Captures the console (code page 437) while alive; `input` feeds the RETURN prompts.
class CapturedConsole {
 public:
  explicit CapturedConsole(std::string_view input = {});
  ~CapturedConsole();
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::string input_;
  termwerk::ConsoleCapture capture_;
};

// A scratch directory that is the current directory while the object lives.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  // Writes a file in the directory (bytes as given).
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  std::vector<std::string> Names() const;  // sorted

 private:
  testing_support::TempDir dir_;
  std::filesystem::path previous_;
};

struct RunOutcome {
  int status = -1;
  std::string console;  // code page 437
};

// RunCalculator with the console captured.
RunOutcome RunCaptured(const termwerk::Arguments& args, std::string_view input = {});

// Tokenizes, parses and evaluates `expression` (the text behind "=", its blanks separating
// words as between arguments). On success `message` is
// empty and `points` holds the result; otherwise `message` is the message the run stopped
// with. `console` has everything written.
struct Evaluation {
  std::string message;
  std::vector<std::pair<long double, long double>> points;
  std::string console;
};
Evaluation EvaluateText(const std::string& expression);

// The console lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace termwerk_test
