// Tests of the parser: precedence and associativity as the operator rule gives them, groups
// as single operands, several functions on nested groups, and every error message.
#include "termwerk/expr_parser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "termwerk/calc_test_helpers.h"

namespace termwerk {
namespace {

using termwerk_test::EvaluateText;

// Each expression runs through EvaluateText, and the y of the first result point stands for the
// value, since a plain number evaluates to a field of 1000 points.
TEST(ParseExpressionTest, PrecedenceAndAssociativity) {
  struct Case {
    const char* expression;
    long double value;
  };
  // The grouping of a chain of * and / depends on what stands before it, so the same 8 / 4 * 2
  // gives 1 at the start and 4 behind "0 +".
  const Case cases[] = {
      {"8 / 4 * 2", 1},            // a chain of * / at the start: 8 / (4 * 2)
      {"0 + 8 / 4 * 2", 4},        // behind a +: (8 / 4) * 2
      {"1 + 8 / 4 * 2", 5},
      {"64 / 8 / 4 / 2", 64},      // 64 / ((8 / 4) / 2)
      {"12 / (2 + 4) / 2", 4},     // 12 / ((2 + 4) / 2)
      {"10 - 4 - 3", 3},
      {"2 + 3 * 4 - 1", 13},
      {"2 * 3 + 4", 10},
      {"1 - (2 - 3)", 2},
      {"(1+2)*3", 9},              // a plain group is one operand
      {"2*(12/2/3)", 36},
      {"((1+2))*3", 9},
      {"2 * -3", -6},
      {"3 - -2", 5},
      {"-(1+2)", -3},
      {"-2 * -2", 4},
      {"lg(100) * 2", 4},          // a function binds to its brackets only
      {"2 * lg(100)", 4},
      {"LG(100) + Lg(10) + lg(1)", 3},
      {"(lg(100))", 2},
      {"lg((100))", 2},
      {"sqrt(sqr(-3))", 3},        // inner function first
      {"sqr(sqrt(9))", 9},
      {"sqrt((sqr(( -2 ))))", 2},
      {"dxp(lg(7))", 7},
      {"1E5", 100000},
      {"1.5e2 / 3", 50},
      {"5 ) * 2", 5},              // a stray ")" ends the expression
      {"2 * (3 + 4) ) 9 9", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    auto result = EvaluateText(c.expression);
    // ASSERT leaves the whole test at the first failure, so front() and back() below are never
    // called on an empty list.
    ASSERT_EQ(result.message, "");
    ASSERT_EQ(result.points.size(), 1000u);
    // The tolerance grows with the value: 1e-4 for the expected 100000, about 3e-9 for 3.
    EXPECT_NEAR(static_cast<double>(result.points.front().second), static_cast<double>(c.value),
                1e-9 * std::fabs(static_cast<double>(c.value)) + 1e-12);
    EXPECT_EQ(result.points.back().first, 0);
  }
}

TEST(ParseExpressionTest, ErrorMessages) {
  struct Case {
    const char* expression;
    const char* message;
  };
  // When two faults meet, the table fixes which one is reported: "2 (3)" lacks an operator, but "2
  // (3" reports the bracket. The literal with \xE1 is split because a hex escape takes in every
  // hex digit that follows, and the "e" of "erhalb" is one.
  const Case cases[] = {
      {"* 2", "Parserfehler"},
      {"+", "Parserfehler"},
      {"2 +", "Parserfehler, Operand erwartet"},
      {"2 + * 3", "Parserfehler, Operand erwartet"},
      {"()", "Parserfehler, Operand erwartet"},
      {"lg(", "Parserfehler, Operand erwartet"},
      {"2 / (3 +)", "Parserfehler, Operand erwartet"},
      {"", "Parserfehler, Operand erwartet"},
      {")", "Parserfehler, Operand erwartet"},
      {"2 3", "Parserfehler, Operator erwartet"},
      {"2 (3)", "Parserfehler, Operator erwartet"},
      {"(2) 3", "Parserfehler, Operator erwartet"},
      {"2*3 lg(2)", "Parserfehler, Operator erwartet"},
      {"lg( 2", "Parserfehler, Klammerfehler"},
      {"2 (3", "Parserfehler, Klammerfehler"},
      {"((1)", "Parserfehler, Klammerfehler"},
      {"log(2)", "Parserfehler, unbekannter unit\x84rer Operator"},
      {"lg (2)", "Parserfehler, unbekannter Operandentyp"},
      {"1E-5", "Parserfehler, unbekannter Operandentyp"},
      {"1E+5", "Parserfehler, unbekannter Operandentyp"},
      {"[fa]*2 +1", "Parserfehler, unbekannter Operandentyp"},
      {"abc", "Parserfehler, unbekannter Operandentyp"},
      {"1E50", "Parserfehler, Zahl au\xE1" "erhalb des Zahlenbereichs: 1E50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    auto result = EvaluateText(c.expression);
    EXPECT_EQ(result.message, c.message);
    // The console must hold the message and one line end, nothing else.
    EXPECT_EQ(result.console, std::string(c.message) + "\n");
  }
}

// Words are at most 255 characters long, so long texts are cut into words of 200.
std::string InWords(const std::string& text) {
  std::string spaced;
  // The cut ignores token borders: 450 characters become 200, 200 and 50. Callers must keep names
  // and longer numbers off the multiples of 200, as a blank there would split them.
  for (std::size_t i = 0; i < text.size(); i += 200) {
    if (i > 0) spaced += ' ';
    spaced += text.substr(i, 200);
  }
  return spaced;
}

TEST(ParseExpressionTest, DeepNestingAndLongChainsNeedNoDeepStack) {
  struct Case {
    std::string expression;
    long double value;
  };
  // The chain has 4900 ones, hence the value 4900; the products nest 2399 groups to the right. The
  // longest text here has 9801 characters, 9850 with its blanks, below the 10000 at which a run
  // cuts an assignment.
  std::string chain = "1";
  for (int i = 1; i < 4900; ++i) chain += "+1";
  std::string products = "1";
  for (int i = 1; i < 2400; ++i) products += "*(1";
  products += std::string(2399, ')');
  const Case cases[] = {
      {std::string(4900, '(') + "1" + std::string(4900, ')'), 1},
      {"sqrt(" + std::string(4800, '(') + "4" + std::string(4801, ')'), 2},
      {chain, 4900},
      {products, 1},
  };
  for (const Case& c : cases) {
    // Twelve characters are enough to tell the four cases apart without printing thousands of
    // brackets.
    SCOPED_TRACE(c.expression.substr(0, 12));
    auto result = EvaluateText(InWords(c.expression));
    ASSERT_EQ(result.message, "");
    EXPECT_NEAR(static_cast<double>(result.points.front().second), static_cast<double>(c.value),
                1e-9);
  }
}

}  // namespace
}  // namespace termwerk
