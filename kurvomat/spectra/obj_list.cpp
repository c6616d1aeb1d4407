// The object list: append, delete, navigation by current position and by index.
#include "kurvomat/spectra/obj_list.h"

#include <cassert>
#include <utility>

namespace kurvomat {

ObjList::~ObjList() { Done(); }

std::uint64_t ObjList::NextChangeStamp() noexcept {
  // Never reset, not even when the program's state is: a stamp handed out again could match
  // one that a cache of drawn spectra still holds for a list at the same address. 64 bits do
  // not run out.
  static std::uint64_t last = 0;
  return ++last;
}

void ObjList::DestroyNode(ListNode* node) {
  node->Done();
  delete node;
}

void ObjList::Done() {
  MarkChanged();
  ListNode* node = first;
  first = last = current = nullptr;
  count = 0;
  while (node != nullptr) {
    ListNode* following = node->next;
    DestroyNode(node);
    node = following;
  }
}

void ObjList::ForgetNodes() noexcept {
  MarkChanged();
  first = last = current = nullptr;
  count = 0;
}

void ObjList::Append(std::unique_ptr<ListNode> node) {
  assert(node != nullptr && "only real nodes are appended");
  ListNode* raw = node.release();
  MarkChanged();
  if (count == 0) {
    raw->next = nullptr;
    first = raw;
  } else {
    last->next = raw;
  }
  last = raw;
  current = raw;
  ++count;
}

std::unique_ptr<ListNode> ObjList::ExtractCurrent() {
  if (count == 0 || current == nullptr) return nullptr;
  ListNode* removed = current;
  MarkChanged();
  if (removed == first) {
    first = first->next;
  } else {
    ListNode* scan = first;
    while (scan->next != removed) scan = scan->next;
    scan->next = removed->next;
    if (removed == last) last = scan;
  }
  removed->next = nullptr;
  --count;
  if (count == 0) {
    first = last = current = nullptr;
  } else {
    current = first;
  }
  return std::unique_ptr<ListNode>(removed);
}

void ObjList::DeleteCurrent() {
  std::unique_ptr<ListNode> removed = ExtractCurrent();
  if (removed != nullptr) DestroyNode(removed.release());
}

void ObjList::Prev() {
  if (count == 0 || current == first) return;
  // From past the end (current null) the walk stops at the last node.
  ListNode* scan = first;
  while (scan->next != current) scan = scan->next;
  current = scan;
}

ListNode* ObjList::GotoIndex(std::uint32_t n) {
  if (n == 0) return nullptr;
  if (n > count) {
    current = last;
    return current;
  }
  current = first;
  for (std::uint32_t i = 1; i < n && i < count; ++i) current = current->next;
  return current;
}

std::uint32_t ObjList::IndexOfCurrent() const {
  if (count == 0 || current == first) return 1;
  std::uint32_t index = 1;
  for (ListNode* scan = first; scan != current && scan != nullptr; scan = scan->next) ++index;
  return index;
}

void ObjList::TakeNodesFrom(ObjList& other) {
  if (&other == this) return;
  Done();
  other.MarkChanged();
  first = std::exchange(other.first, nullptr);
  last = std::exchange(other.last, nullptr);
  current = std::exchange(other.current, nullptr);
  count = std::exchange(other.count, 0);
}

}  // namespace kurvomat
