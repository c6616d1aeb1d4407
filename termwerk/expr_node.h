// ExprNode: the expression tree, operators inside, numbers and operands as leaves, with the
// functions of the groups whose contents a node is the root of.
#pragma once

#include <memory>
#include <vector>

#include "termwerk/operand_spec.h"
#include "termwerk/real48.h"

namespace termwerk {

enum class GroupFunction { None, Lg, Ln, Exp, Dxp, Sqr, Sqrt, Sin, Cos, Tan, Atan, Nois };
enum class NodeKind { Number, Operation, Spectrum };
enum class ArithOp { Add, Sub, Mul, Div };

struct ExprNode {
  ExprNode() = default;
  ~ExprNode();  // frees the subtree without recursion: a chain of 5000 "+" is a deep tree
  ExprNode(const ExprNode&) = delete;
  ExprNode& operator=(const ExprNode&) = delete;

  // One entry per group whose contents this node is the root of, innermost first, None for a
  // plain "(": ‹lg((sin(x)))› gives x the list Sin, None, Lg. Empty for a node that is no
  // group root.
  std::vector<GroupFunction> groupFunctions;
  NodeKind kind = NodeKind::Number;
  Real48 number;
  ArithOp op = ArithOp::Add;
  std::unique_ptr<OperandSpec> operand;
  std::unique_ptr<ExprNode> left;
  std::unique_ptr<ExprNode> right;

  bool IsGroupRoot() const { return !groupFunctions.empty(); }
};

using ExprSlot = std::unique_ptr<ExprNode>;

}  // namespace termwerk
