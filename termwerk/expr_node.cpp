// ExprNode: iterative release of a subtree.
#include "termwerk/expr_node.h"

#include <utility>

namespace termwerk {

ExprNode::~ExprNode() {
  std::vector<std::unique_ptr<ExprNode>> pending;
  if (left) pending.push_back(std::move(left));
  if (right) pending.push_back(std::move(right));
  while (!pending.empty()) {
    std::unique_ptr<ExprNode> node = std::move(pending.back());
    pending.pop_back();
    if (node->left) pending.push_back(std::move(node->left));
    if (node->right) pending.push_back(std::move(node->right));
    // node now has no children, so its destructor does not descend.
  }
}

}  // namespace termwerk
