// Fuzz target: Termwerk's command text through ReadCommand, Tokenize, ParseExpression and
// Evaluate, as one run does them, and for some inputs the result file text. The operands can
// name the spectrum files a.asc and b.asc of the scratch directory.
// Input: one byte (bit 0: the text is a parameter file p.par, else its lines are the
// command-line arguments), then the text. Inputs naming other directories are skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "termwerk/calc_console.h"
#include "termwerk/command_line.h"
#include "termwerk/evaluator.h"
#include "termwerk/expr_parser.h"
#include "termwerk/result_writer.h"
#include "termwerk/stop.h"
#include "termwerk/tokenizer.h"

namespace {

std::uint32_t FixedClock() { return 4711; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchDir();
  fuzzing::PutFile("a.asc", "# a\n0 0\n1 1\n2 4\n3 9\n4 16\n5 25\n");
  fuzzing::PutFile("b.asc", "2.5 1 7\n3.5 2 7\n4.5 0 7\n5.5 -1 7\n6.5 3 7\n");
  termwerk::SetNoisClock(&FixedClock);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string_view text = fuzzing::AsText(data + 1, size - 1);
  if (text.find_first_of("/\\") != std::string_view::npos) return 0;
  termwerk::Arguments args;
  if ((data[0] & 1) != 0) {
    fuzzing::PutFile("p.par", text);
    args.push_back("p");
  } else {
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      args.emplace_back(text.substr(0, end));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    if (args.empty()) return 0;
  }

  std::string sink;
  termwerk::ConsoleCapture capture{&sink, {}};
  termwerk::SetConsoleCapture(&capture);
  try {
    std::string resultName;
    termwerk::TokenList tokens;
    {
      termwerk::ExprBuffer buffer;
      std::string pending = termwerk::ReadCommand(args, buffer, resultName);
      termwerk::Tokenize(std::move(pending), buffer, tokens);
    }
    termwerk::ExprSlot root;
    termwerk::ParseExpression(root, tokens);
    if (!root) fuzzing::Fail("a parse without a tree");
    std::unique_ptr<termwerk::PointArray> result = termwerk::Evaluate(*root);
    if (result == nullptr) fuzzing::Fail("no result");
    if (size % 8 == 0) {
      const std::string file = termwerk::ResultFileText(args, *result);
      if (file.size() < 2 || file.substr(file.size() - 2) != "\r\n") fuzzing::Fail("result text");
    }
  } catch (const termwerk::RunStopped& stopped) {
    if (stopped.message.empty()) fuzzing::Fail("a stop without a message");
  }
  termwerk::SetConsoleCapture(nullptr);
  return 0;
}
