// Expressions and parameter files far beyond what a person writes: they end with a clean
// message or a correct value, never with a crash or a stack exhausted.
#include <gtest/gtest.h>

#include <string>

#include "termwerk/calc_test_helpers.h"
#include "termwerk/evaluator.h"
#include "termwerk/expr_parser.h"
#include "termwerk/stop.h"
#include "termwerk/tokenizer.h"

namespace termwerk {
namespace {

using termwerk_test::CapturedConsole;
using termwerk_test::Lines;
using termwerk_test::RunCaptured;
using termwerk_test::ScratchDir;

constexpr int Depth = 100000;

struct Outcome {
  std::string message;
  long double firstY = 0;
};

// The text goes to the tokenizer as pending text, so its length is not bound by the
// assignment buffer.
Outcome EvaluateLongText(const std::string& text) {
  CapturedConsole console;
  Outcome outcome;
  try {
    ExprBuffer buffer;
    TokenList tokens;
    Tokenize(text, buffer, tokens);
    ExprSlot root;
    ParseExpression(root, tokens);
    auto array = Evaluate(*root);
    outcome.firstY = array->At(1).y.Value();
  } catch (const RunStopped& stop) {
    outcome.message = stop.message;
  }
  return outcome;
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Each level of nesting is matched once, so 100,000 levels parse as fast as their length
// allows (bench/termwerk_parse_bench.cpp shows the growth).
TEST(InputLimitsTest, ExpressionNestedAHundredThousandDeep) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
    long double value;
  };
  const Case cases[] = {
      // A constant field of one point keeps the evaluation of each level cheap.
      {"plain groups", Repeat("(", Depth) + "[s2:e2]" + Repeat(")", Depth), "", 2},
      {"functions", Repeat("sqr(", 3) + Repeat("(", Depth) + "[s2:e2]" + Repeat(")", Depth + 3),
       "", 256},
      {"operations on the left", Repeat("(", Depth) + "[s2:e2]" + Repeat("+1)", Depth), "",
       Depth + 2},
      {"one bracket missing", Repeat("(", Depth) + "1" + Repeat(")", Depth - 1),
       "Parserfehler, Klammerfehler", 0},
      {"unclosed", Repeat("(", Depth) + "1", "Parserfehler, Klammerfehler", 0},
      {"operator missing deep inside", Repeat("(", Depth) + "1)(2" + Repeat(")", Depth),
       "Parserfehler, Operator erwartet", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = EvaluateLongText(c.text);
    EXPECT_EQ(outcome.message, c.message);
    if (*c.message == '\0') {
      EXPECT_EQ(outcome.firstY, c.value);
    }
  }
}

// Through a whole run the assignment is cut at 10000 characters: the overflow warning, then
// the message of the cut expression and status 1.
TEST(InputLimitsTest, ParameterFileNestedAHundredThousandDeep) {
  ScratchDir dir;
  // Lines of a parameter file are read up to 255 characters: 200 to a line.
  std::string text = "[r] =\n";
  for (int i = 0; i < Depth; i += 200) text += std::string(200, '(') + "\n";
  text += "1\n";
  for (int i = 0; i < Depth; i += 200) text += std::string(200, ')') + "\n";
  dir.Write("tief.par", text);
  const auto run = RunCaptured({"tief"});
  EXPECT_EQ(run.status, 1);
  const auto lines = Lines(run.console);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "\x9A" "berlauf des Puffers, Datenverlust !");
  EXPECT_EQ(lines.back(), "Parserfehler, Klammerfehler");
  EXPECT_FALSE(dir.Exists("r.asc"));
}

}  // namespace
}  // namespace termwerk
