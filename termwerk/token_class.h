// Classifying tokens: numbers, operators, operands, group openers and ")".
#pragma once

#include <string_view>

#include "termwerk/expr_node.h"

namespace termwerk {

enum class TokenClass { NumberToken, OperatorToken, OperandToken, GroupOpen, GroupClose };

// In this order: contains "(" -> GroupOpen; ")" -> GroupClose; converts whole as a real ->
// NumberToken; "[...]" -> OperandToken; one of + - * / -> OperatorToken. Anything else stops
// the run.
TokenClass ClassifyToken(std::string_view token);

// "(" None, "LG(" .. "NOIS(" in any letter case; any other opener stops the run.
GroupFunction GroupFunctionOf(std::string_view token);

// By the first character: + Add, - Sub, * Mul, / Div.
ArithOp OperatorOf(std::string_view token);

}  // namespace termwerk
