// Tokenize: the expression text cut into tokens. Bracketed operands stay whole; the rest is
// cut at ")", "+", "*", "/", "-" and behind each "(".
#pragma once

#include <string>
#include <string_view>

#include "termwerk/expr_buffer.h"
#include "termwerk/token_list.h"

namespace termwerk {

// Builds `tokens` from the pending text and the words still in `buffer`, which it consumes.
// An operand whose "[" finds no "]" before the text ends stops the run.
void Tokenize(std::string pending, ExprBuffer& buffer, TokenList& tokens);

// Cuts behind every "(", each piece going to SplitOperators.
void SplitGroups(std::string_view text, TokenList& tokens);

// Cuts at the operator characters and ")". Pieces lose their leading blanks and tabs
// (trailing ones stay); a "-" with nothing, an operator or a "(" before it is a sign and
// becomes the two tokens "-1" and "*".
void SplitOperators(std::string_view text, TokenList& tokens);

}  // namespace termwerk
