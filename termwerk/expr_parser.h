// ParseExpression: the token list into an expression tree, with the precedence that follows
// from the operator rule below.
#pragma once

#include "termwerk/expr_node.h"
#include "termwerk/token_list.h"

namespace termwerk {

// Consumes tokens from the front until the list is empty or a ")" has been taken (the tokens
// behind a stray ")" stay unread) and builds the tree in `root`, which must be empty.
//
// The operator rule: "+" and "-", and any operator behind a group or a single operand, take
// the whole tree so far as their left operand; "*" and "/" behind an operation take its right
// operand. So + - bind weakest and associate to the left, ‹x + a / b * c› is
// x + ((a / b) * c), while a chain of * / that starts the expression or a group takes the
// rest of the chain as the right operand of its first operator: ‹a / b / c› is a / (b / c).
// A group, with or without a function, is one operand: ‹(1+2)*3› is 9.
void ParseExpression(ExprSlot& root, TokenList& tokens);

}  // namespace termwerk
