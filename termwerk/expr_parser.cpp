// The parser. Groups are parsed on an explicit stack of frames rather than by recursion, so
// that the 5000 levels a 10000-character text can nest never reach the machine stack.
#include "termwerk/expr_parser.h"

#include <string>
#include <vector>

#include "termwerk/number_text.h"
#include "termwerk/stop.h"
#include "termwerk/token_class.h"

namespace termwerk {

namespace {

// The first empty right slot on the right chain (the path from the slot's node along `right`
// through Operation nodes); null when the chain meets a leaf or a finished node first.
ExprSlot* FirstEmptyRightSlot(ExprSlot& slot) {
  ExprNode* node = slot.get();
  while (node != nullptr && node->kind == NodeKind::Operation) {
    if (!node->right) return &node->right;
    node = node->right.get();
  }
  return nullptr;
}

bool Incomplete(const ExprSlot& slot) {
  if (!slot) return true;
  const ExprNode* node = slot.get();
  while (node->kind == NodeKind::Operation) {
    if (!node->right) return true;
    node = node->right.get();
  }
  return false;
}

// Where an operand or group goes in a non-empty tree.
ExprSlot& OperandSlot(ExprSlot& root) {
  if (!root) return root;
  ExprSlot* slot = FirstEmptyRightSlot(root);
  if (slot == nullptr) Stop("Parserfehler, Operator erwartet");
  return *slot;
}

std::unique_ptr<ExprNode> MakeLeaf(const Token& token, TokenClass tokenClass) {
  auto leaf = std::make_unique<ExprNode>();
  if (tokenClass == TokenClass::NumberToken) {
    leaf->kind = NodeKind::Number;
    bool overflow = false;
    leaf->number = Real48::Round(ConvertReal(token), overflow);
    if (overflow) Stop("Parserfehler, Zahl au\xE1" "erhalb des Zahlenbereichs: " + token);
  } else {
    leaf->kind = NodeKind::Spectrum;
    leaf->operand = std::make_unique<OperandSpec>(ParseOperand(token));
  }
  return leaf;
}

void AddOperator(ExprSlot& root, ArithOp op) {
  if (!root) Stop("Parserfehler");
  if (Incomplete(root)) Stop("Parserfehler, Operand erwartet");
  auto node = std::make_unique<ExprNode>();
  node->kind = NodeKind::Operation;
  node->op = op;
  bool takesRoot = op == ArithOp::Add || op == ArithOp::Sub || root->IsGroupRoot() ||
                   root->kind != NodeKind::Operation;
  ExprSlot& target = takesRoot ? root : root->right;
  node->left = std::move(target);
  target = std::move(node);
}

// The tokens of one parse, and for each group opener the index of the token that closes it,
// or Unclosed: a token holding "(" opens a group, else a token holding ")" closes the
// innermost open one.
// Matching once up front lets every group be parsed as a range of the one vector: moving a
// group's tokens into a list of its own at each level would cost the nesting depth times the
// group's length.
constexpr std::size_t Unclosed = static_cast<std::size_t>(-1);

std::vector<std::size_t> MatchGroups(const std::vector<Token>& tokens) {
  std::vector<std::size_t> closing(tokens.size(), Unclosed);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].find('(') != std::string::npos) {
      open.push_back(i);
    } else if (tokens[i].find(')') != std::string::npos && !open.empty()) {
      closing[open.back()] = i;
      open.pop_back();
    }
  }
  return closing;
}

// One level of the parse: the tokens [pos, end) of the vector, the group's closing ")"
// included as the last one.
struct Frame {
  ExprSlot* root;
  std::size_t pos;
  std::size_t end;
  bool group;
  GroupFunction function;
};

}  // namespace

void ParseExpression(ExprSlot& root, TokenList& tokens) {
  std::vector<Token> list;
  list.reserve(tokens.Size());
  while (!tokens.Empty()) list.push_back(tokens.TakeFront());
  const std::vector<std::size_t> closing = MatchGroups(list);

  std::vector<Frame> frames;
  frames.push_back(Frame{&root, 0, list.size(), false, GroupFunction::None});
  while (!frames.empty()) {
    Frame& frame = frames.back();
    bool finished = frame.pos == frame.end;
    if (!finished) {
      const std::size_t index = frame.pos++;
      const Token& token = list[index];
      TokenClass tokenClass = ClassifyToken(token);
      switch (tokenClass) {
        case TokenClass::NumberToken:
        case TokenClass::OperandToken: {
          ExprSlot& slot = OperandSlot(*frame.root);
          slot = MakeLeaf(token, tokenClass);
          break;
        }
        case TokenClass::OperatorToken:
          AddOperator(*frame.root, OperatorOf(token));
          break;
        case TokenClass::GroupOpen: {
          GroupFunction function = GroupFunctionOf(token);
          // A group needs a token behind its opener and its ")" within the tokens of this
          // level.
          if (frame.pos == frame.end) Stop("Parserfehler, Operand erwartet");
          const std::size_t close = closing[index];
          if (close == Unclosed || close >= frame.end) Stop("Parserfehler, Klammerfehler");
          ExprSlot& slot = OperandSlot(*frame.root);
          const std::size_t begin = frame.pos;
          frame.pos = close + 1;
          // push_back may move the frames: nothing of `frame` is used after it.
          frames.push_back(Frame{&slot, begin, close + 1, true, function});
          break;
        }
        case TokenClass::GroupClose:
          finished = true;
          break;
      }
    }
    if (!finished) continue;
    Frame& done = frames.back();
    if (Incomplete(*done.root)) Stop("Parserfehler, Operand erwartet");
    if (done.group) (*done.root)->groupFunctions.push_back(done.function);
    const bool top = !done.group;
    const std::size_t rest = done.pos;
    frames.pop_back();
    // The top level hands the unread tokens back, as a recursive parse would leave them.
    if (top) {
      for (std::size_t i = rest; i < list.size(); ++i) tokens.Append(list[i]);
    }
  }
}

}  // namespace termwerk
