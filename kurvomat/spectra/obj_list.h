// The plotter's one container: a singly linked list of owned nodes with a movable current
// position.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>

#include "kurvomat/spectra/object.h"

namespace kurvomat {

// Base class of every list element. A node is in at most one list at a time.
class ListNode : public Object {
 public:
  ListNode() = default;
  ~ListNode() override = default;

  ListNode* AsListNode() override { return this; }

  // Runs while the node is still whole, right before a list destroys it: for clean-up that
  // needs the node's own virtual operations (an annotation erases itself from the screen).
  // Whatever the node owns is released by its destructor afterwards.
  virtual void Done() {}

  ListNode* next = nullptr;  // null at the last node and in a node that is in no list
};

// Forward iteration over the nodes, seen as T (the caller knows the list holds only T).
// Iterating never moves the list's current position.
template <class T>
class NodeIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  using pointer = T*;
  using reference = T&;

  NodeIterator() = default;
  explicit NodeIterator(ListNode* node) : node_(node) {}
  T& operator*() const { return static_cast<T&>(*node_); }
  T* operator->() const { return static_cast<T*>(node_); }
  NodeIterator& operator++() {
    node_ = node_->next;
    return *this;
  }
  NodeIterator operator++(int) {
    NodeIterator old = *this;
    node_ = node_->next;
    return old;
  }
  bool operator==(const NodeIterator& other) const { return node_ == other.node_; }

 private:
  ListNode* node_ = nullptr;
};

// Invariants: count equals the number of nodes reachable from first; first and last are null
// exactly when count is 0; last->next is null; current is null or one of the list's nodes.
// Counts are 32-bit, so spectra of more than 65535 points are held and walked whole.
class ObjList : public Object {
 public:
  ObjList() : changeStamp(NextChangeStamp()) {}
  ~ObjList() override;

  // Empties the list: every node's Done runs and the node is freed, in a loop (never by a
  // recursive chain, long spectra would exhaust the stack). The list is then as after
  // construction.
  void Done();

  // Adds the node after the last one; it becomes current.
  void Append(std::unique_ptr<ListNode> node);
  // Removes and destroys the current node; afterwards the first node is current (not the
  // successor of the deleted one). Does nothing without a current node.
  void DeleteCurrent();
  // Unlinks the current node and hands it to the caller, with the same effect on the list
  // as DeleteCurrent; null without a current node.
  std::unique_ptr<ListNode> ExtractCurrent();

  void First() { current = first; }
  void Next() {
    if (current != nullptr) current = current->next;
  }
  // Moves to the predecessor; stays on the first node; from past the end (current null)
  // moves to the last node. Walks from the first node.
  void Prev();
  void Last() { current = last; }

  ListNode* Current() const { return current; }
  ListNode* FirstNode() const { return first; }
  ListNode* LastNode() const { return last; }
  bool IsEmpty() const { return count == 0; }
  std::uint32_t Count() const { return count; }
  bool AtLast() const { return current == last; }
  bool AtEnd() const { return current == nullptr; }

  // n = 0: null, current unchanged. n > Count: the last node (null when empty) becomes
  // current. Otherwise the n-th node, counting from 1.
  ListNode* GotoIndex(std::uint32_t n);
  // 1-based position of current: 1 for the first node and for an empty list, Count + 1 when
  // current is null in a non-empty list.
  std::uint32_t IndexOfCurrent() const;

  // Replaces this list's nodes by those of other (this list's own nodes are destroyed first);
  // other is left empty. The current position comes along with the nodes.
  void TakeNodesFrom(ObjList& other);

  NodeIterator<ListNode> begin() const { return NodeIterator<ListNode>(first); }
  NodeIterator<ListNode> end() const { return NodeIterator<ListNode>(); }

  // Changes whenever the nodes may have changed: every operation above that adds, removes or
  // replaces nodes takes a new stamp, and so must whoever changes a node in place (MarkChanged).
  // Stamps come from one counter for all lists, so no two lists, nor a list destroyed and
  // another made at its address, ever show the same stamp. Moving the current position keeps it.
  std::uint64_t ChangeStamp() const { return changeStamp; }
  void MarkChanged() noexcept { changeStamp = NextChangeStamp(); }

 protected:
  // Leaves the list empty without destroying its nodes: only for a list whose nodes need no
  // Done nor destructor and whose storage its owner has released as a whole.
  void ForgetNodes() noexcept;

 private:
  static std::uint64_t NextChangeStamp() noexcept;
  void DestroyNode(ListNode* node);

  ListNode* first = nullptr;
  ListNode* last = nullptr;
  ListNode* current = nullptr;
  std::uint32_t count = 0;
  std::uint64_t changeStamp;
};

}  // namespace kurvomat
