// Helpers for the Termwerk tests.
#include "termwerk/calc_test_helpers.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "termwerk/calc_console.h"
#include "termwerk/calc_run.h"
#include "termwerk/evaluator.h"
#include "termwerk/expr_buffer.h"
#include "termwerk/expr_parser.h"
#include "termwerk/stop.h"
#include "termwerk/tokenizer.h"

namespace termwerk_test {

// Runs the calculator, or just its expression stages, inside the test process and hands back what
// it printed and computed. The capture is registered globally while a CapturedConsole lives, and
// its destructor clears it instead of restoring an earlier one, so two must not overlap.
// ScratchDir does the same for the current directory, but restores the previous one.
CapturedConsole::CapturedConsole(std::string_view input) : input_(input) {
  capture_.sink = &text_;
  capture_.input = input_;
  termwerk::SetConsoleCapture(&capture_);
}

CapturedConsole::~CapturedConsole() { termwerk::SetConsoleCapture(nullptr); }

ScratchDir::ScratchDir() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir_.Path());
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Runs before the member dir_ is destroyed, so the directory is no longer the current one when
  // it is removed.
  std::filesystem::current_path(previous_, ec);
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  testing_support::WriteFileBytes(dir_.File(name), bytes);
}

std::string ScratchDir::Read(const std::string& name) const {
  return testing_support::ReadFileBytes(dir_.File(name));
}

bool ScratchDir::Exists(const std::string& name) const {
  return std::filesystem::exists(dir_.Path() / name);
}

std::vector<std::string> ScratchDir::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

RunOutcome RunCaptured(const termwerk::Arguments& args, std::string_view input) {
  RunOutcome outcome;
  CapturedConsole console(input);
  outcome.status = termwerk::RunCalculator(args);
  outcome.console = console.Text();
  return outcome;
}

Evaluation EvaluateText(const std::string& expression) {
  Evaluation result;
  CapturedConsole console;
  try {
    // The words reach the tokenizer through the buffer, as from the command line.
    termwerk::ExprBuffer buffer;
    // The added blank closes the last word.
    buffer.BufferAppend(expression + ' ');
    termwerk::TokenList tokens;
    termwerk::Tokenize("", buffer, tokens);
    termwerk::ExprSlot root;
    termwerk::ParseExpression(root, tokens);
    auto array = termwerk::Evaluate(*root);
    for (const termwerk::Point& point : array->points) {
      result.points.emplace_back(point.x.Value(), point.y.Value());
    }
  } catch (const termwerk::RunStopped& stop) {
    // A stop in any of the stages skips the copying of points, which stay empty; the console text
    // up to the stop is still collected below.
    result.message = stop.message;
  }
  result.console = console.Text();
  return result;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line end adds no empty line, but one in the middle counts: "a\n\nb\n" gives "a", ""
  // and "b".
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace termwerk_test
