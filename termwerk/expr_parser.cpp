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

struct Frame {
  ExprSlot* root;
  TokenList tokens;
  bool group;
  GroupFunction function;
};

}  // namespace

TokenList ExtractGroup(TokenList& tokens) {
  if (tokens.Empty()) Stop("Parserfehler, Operand erwartet");
  TokenList group;
  int depth = 1;
  while (!tokens.Empty()) {
    const Token& front = tokens.Front();
    bool closing = false;
    if (front.find('(') != std::string::npos) {
      ++depth;
    } else if (front.find(')') != std::string::npos) {
      --depth;
      closing = true;
    }
    tokens.MoveFrontTo(group);
    if (closing && depth == 0) break;
  }
  if (depth != 0) Stop("Parserfehler, Klammerfehler");
  return group;
}

void ParseExpression(ExprSlot& root, TokenList& tokens) {
  std::vector<Frame> frames;
  frames.push_back(Frame{&root, std::move(tokens), false, GroupFunction::None});
  while (!frames.empty()) {
    Frame& frame = frames.back();
    bool finished = frame.tokens.Empty();
    if (!finished) {
      Token token = frame.tokens.TakeFront();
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
          TokenList group = ExtractGroup(frame.tokens);
          ExprSlot& slot = OperandSlot(*frame.root);
          // push_back may move the frames: nothing of `frame` is used after it.
          frames.push_back(Frame{&slot, std::move(group), true, function});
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
    bool top = !done.group;
    TokenList rest = std::move(done.tokens);
    frames.pop_back();
    // The top level hands the unread tokens back, as a recursive parse would leave them.
    if (top) tokens = std::move(rest);
  }
}

}  // namespace termwerk
