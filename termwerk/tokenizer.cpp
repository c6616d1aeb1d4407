// Tokenize, SplitGroups, SplitOperators.
//
// The cut rules read recursively (split at the first ")" else "+" else "*" ..., left part
// first), but since the left part is always finished before the character and the right part
// after it, the tokens come out in text order; one left-to-right scan gives the same list
// without recursion depth growing with the text.
#include "termwerk/tokenizer.h"

#include "termwerk/stop.h"

namespace termwerk {

namespace {

std::string_view WithoutLeadingSpace(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

void AppendPiece(std::string_view piece, TokenList& tokens) {
  piece = WithoutLeadingSpace(piece);
  if (!piece.empty()) tokens.Append(piece);
}

bool MinusIsSign(const TokenList& tokens) {
  if (tokens.Empty()) return true;
  const std::string& last = tokens.Last();
  char first = last.front();
  return first == '+' || first == '-' || first == '*' || first == '/' || last.back() == '(';
}

}  // namespace

void SplitOperators(std::string_view text, TokenList& tokens) {
  std::size_t pieceStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != ')' && c != '+' && c != '*' && c != '/' && c != '-') continue;
    AppendPiece(text.substr(pieceStart, i - pieceStart), tokens);
    if (c == '-' && MinusIsSign(tokens)) {
      tokens.Append("-1");
      tokens.Append("*");
    } else {
      tokens.Append(text.substr(i, 1));
    }
    pieceStart = i + 1;
  }
  AppendPiece(text.substr(pieceStart), tokens);
}

void SplitGroups(std::string_view text, TokenList& tokens) {
  while (!text.empty()) {
    std::size_t open = text.find('(');
    if (open == std::string_view::npos) {
      SplitOperators(text, tokens);
      return;
    }
    SplitOperators(text.substr(0, open + 1), tokens);
    text.remove_prefix(open + 1);
  }
}

void Tokenize(std::string pending, ExprBuffer& buffer, TokenList& tokens) {
  while (buffer.HoldsWords() || !pending.empty()) {
    if (buffer.HoldsWords()) pending += ' ' + buffer.TakeWord();
    std::size_t open = pending.find('[');
    if (open == std::string::npos) {
      SplitGroups(pending, tokens);
      pending.clear();
      continue;
    }
    SplitGroups(std::string_view(pending).substr(0, open), tokens);
    pending.erase(0, open);
    while (pending.find(']') == std::string::npos && buffer.HoldsWords()) {
      pending += ' ' + buffer.TakeWord();
    }
    std::size_t close = pending.find(']');
    if (close == std::string::npos) Stop("Parserfehler, ] erwartet");
    tokens.Append(std::string_view(pending).substr(0, close + 1));
    pending.erase(0, close + 1);
  }
}

}  // namespace termwerk
