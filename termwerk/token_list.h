// Token and TokenList: the pieces of the expression text in text order.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace termwerk {

// A token's text, whole (a number or an operand's file name is never cut).
using Token = std::string;

// A singly linked list: appended at the end, taken from the front, the last one visible.
class TokenList {
 public:
  TokenList() = default;
  ~TokenList();
  TokenList(const TokenList&) = delete;
  TokenList& operator=(const TokenList&) = delete;
  TokenList(TokenList&& other) noexcept;
  TokenList& operator=(TokenList&& other) noexcept;

  void Append(std::string_view text);
  bool Empty() const { return head_ == nullptr; }
  std::size_t Size() const { return size_; }
  const Token& Last() const;   // the list must not be empty
  Token TakeFront();
  void Clear();

 private:
  struct Node {
    Token text;
    std::unique_ptr<Node> next;
  };
  void AppendNode(std::unique_ptr<Node> node);

  std::unique_ptr<Node> head_;
  Node* tail_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace termwerk
