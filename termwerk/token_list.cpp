// TokenList: nodes freed one by one, so a long list never recurses on destruction.
#include "termwerk/token_list.h"

#include <cassert>
#include <utility>

namespace termwerk {

// Keeps tokens in a chain of heap nodes: head_ owns the first and each node owns the next, while
// tail_ merely points at the last so appending needs no walk. An empty list has both null and
// size_ 0, and every change keeps the three in step.
TokenList::~TokenList() { Clear(); }

TokenList::TokenList(TokenList&& other) noexcept
    : head_(std::move(other.head_)), tail_(other.tail_), size_(other.size_) {
  other.tail_ = nullptr;
  other.size_ = 0;
}

TokenList& TokenList::operator=(TokenList&& other) noexcept {
  if (this != &other) {
    Clear();
    head_ = std::move(other.head_);
    tail_ = other.tail_;
    size_ = other.size_;
    other.tail_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

// The successor is detached before its old node is deleted, so no destructor runs down the chain.
void TokenList::Clear() {
  while (head_) head_ = std::move(head_->next);
  tail_ = nullptr;
  size_ = 0;
}

void TokenList::AppendNode(std::unique_ptr<Node> node) {
  // Taken before the move, which leaves node null.
  Node* raw = node.get();
  if (tail_ != nullptr) {
    tail_->next = std::move(node);
  } else {
    head_ = std::move(node);
  }
  tail_ = raw;
  ++size_;
}

void TokenList::Append(std::string_view text) {
  auto node = std::make_unique<Node>();
  node->text.assign(text);
  AppendNode(std::move(node));
}

const Token& TokenList::Last() const {
  assert(tail_ != nullptr && "Last of an empty token list");
  return tail_->text;
}

Token TokenList::TakeFront() {
  assert(head_ != nullptr && "TakeFront of an empty token list");
  std::unique_ptr<Node> node = std::move(head_);
  head_ = std::move(node->next);
  // Without this, tail_ would point at the freed last node and the next append would write there.
  if (!head_) tail_ = nullptr;
  --size_;
  return std::move(node->text);
}

}  // namespace termwerk
