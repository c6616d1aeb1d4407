// Tests of the tokenizer: the cut rules, the sign rule, operands kept whole across words.
#include "termwerk/tokenizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "termwerk/calc_test_helpers.h"
#include "termwerk/stop.h"

namespace termwerk {
namespace {

// The words go through the buffer as the command line would put them there.
std::vector<std::string> TokensOf(const std::vector<std::string>& words) {
  ExprBuffer buffer;
  for (const std::string& word : words) buffer.BufferAppend(word + ' ');
  TokenList tokens;
  Tokenize("", buffer, tokens);
  std::vector<std::string> result;
  while (!tokens.Empty()) result.push_back(tokens.TakeFront());
  return result;
}

TEST(TokenizeTest, CutsTextIntoTokens) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {{"1", "/", "lg(", "[ftest.asc:x1:y3]", "/", "100)"},
       {"1", "/", "lg(", "[ftest.asc:x1:y3]", "/", "100", ")"}},
      {{"-[fa]", "+", "2"}, {"-1", "*", "[fa]", "+", "2"}},
      {{"3", "-", "-2"}, {"3", "-", "-1", "*", "2"}},
      {{"2", "*", "-3"}, {"2", "*", "-1", "*", "3"}},
      {{"-(1+2)"}, {"-1", "*", "(", "1", "+", "2", ")"}},
      {{"(", "-2)"}, {"(", "-1", "*", "2", ")"}},
      {{"1E5"}, {"1E5"}},
      {{"1E-5"}, {"1E", "-", "5"}},
      {{"1E+5"}, {"1E", "+", "5"}},
      {{"[fa]*2", "+1"}, {"[fa]", "*", "2 ", "+", "1"}},  // the blank stays on the "2"
      {{"[fa]", "*", "2", "+", "1"}, {"[fa]", "*", "2", "+", "1"}},
      {{"[fa", ":x1]"}, {"[fa :x1]"}},  // an operand's words are joined by one blank
      {{"[f-a]-[f(b)]"}, {"[f-a]", "-", "[f(b)]"}},
      {{"sin(cos(2))"}, {"sin(", "cos(", "2", ")", ")"}},
      {{"a\tb+c"}, {"a\tb", "+", "c"}},
      {{"((1))"}, {"(", "(", "1", ")", ")"}},
      {{"lg", "(2)"}, {"lg", "(", "2", ")"}},  // each word is cut on its own
      {{"[fa]", ")", "*", "2"}, {"[fa]", ")", "*", "2"}},
      {{std::string(45, '1')}, {std::string(45, '1')}},  // tokens are whole, however long
      {{"[f" + std::string(40, 'a') + "]"}, {"[f" + std::string(40, 'a') + "]"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.empty() ? std::string("(none)") : c.words.front());
    EXPECT_EQ(TokensOf(c.words), c.tokens);
  }
}

TEST(TokenizeTest, PendingTextComesFirst) {
  ExprBuffer buffer;
  buffer.BufferAppend("+ [fb] ");
  TokenList tokens;
  Tokenize("[fa]", buffer, tokens);
  std::vector<std::string> result;
  while (!tokens.Empty()) result.push_back(tokens.TakeFront());
  EXPECT_EQ(result, (std::vector<std::string>{"[fa]", "+", "[fb]"}));
}

TEST(TokenizeTest, OperandWithoutClosingBracketStops) {
  termwerk_test::CapturedConsole console;
  try {
    TokensOf({"2", "+", "[fa:x1", "*", "3"});
    ADD_FAILURE() << "no stop";
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.message, "Parserfehler, ] erwartet");
  }
}

}  // namespace
}  // namespace termwerk
