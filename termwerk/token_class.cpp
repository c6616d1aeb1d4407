// ClassifyToken, GroupFunctionOf, OperatorOf.
#include "termwerk/token_class.h"

#include <string>

#include "termwerk/number_text.h"
#include "termwerk/stop.h"

namespace termwerk {

// Sorts a token by its form and maps openers and operators to enum values. ClassifyToken finds the
// kind; GroupFunctionOf and OperatorOf then refine a GroupOpen or an OperatorToken. No state is
// kept, and text that ClassifyToken or GroupFunctionOf cannot place ends in Stop, which throws.
TokenClass ClassifyToken(std::string_view token) {
  if (token.find('(') != std::string_view::npos) return TokenClass::GroupOpen;
  if (token == ")") return TokenClass::GroupClose;
  long double value = 0;
  // Only the success counts here; the converted value is dropped.
  if (ConvertWholeReal(token, value)) return TokenClass::NumberToken;
  // The length test comes first because front() and back() must not be called on an empty token.
  if (token.size() >= 2 && token.front() == '[' && token.back() == ']') {
    return TokenClass::OperandToken;
  }
  if (token == "+" || token == "-" || token == "*" || token == "/") {
    return TokenClass::OperatorToken;
  }
  Stop("Parserfehler, unbekannter Operandentyp");
}

GroupFunction GroupFunctionOf(std::string_view token) {
  struct Entry {
    std::string_view name;
    GroupFunction function;
  };
  static constexpr Entry Table[] = {
      {"(", GroupFunction::None},      {"LG(", GroupFunction::Lg},
      {"LN(", GroupFunction::Ln},      {"EXP(", GroupFunction::Exp},
      {"DXP(", GroupFunction::Dxp},    {"SQR(", GroupFunction::Sqr},
      {"SQRT(", GroupFunction::Sqrt},  {"SIN(", GroupFunction::Sin},
      {"COS(", GroupFunction::Cos},    {"TAN(", GroupFunction::Tan},
      {"ATAN(", GroupFunction::Atan},  {"NOIS(", GroupFunction::Nois},
  };
  std::string upper(token);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Whole names are compared, "(" included, so "sqrt(" never matches "SQR(", while "lg (" with a
  // blank matches nothing and stops the run.
  for (const Entry& entry : Table) {
    if (upper == entry.name) return entry.function;
  }
  Stop("Parserfehler, unbekannter unit\x84rer Operator");
}

ArithOp OperatorOf(std::string_view token) {
  // An empty token must not reach front(); it counts as "+".
  switch (token.empty() ? '+' : token.front()) {
    case '-': return ArithOp::Sub;
    case '*': return ArithOp::Mul;
    case '/': return ArithOp::Div;
    default: return ArithOp::Add;
  }
}

}  // namespace termwerk
