// Root of every polymorphic object of the plotter: what an object stream can store and load.
#pragma once

namespace kurvomat {

class ListNode;

// The class identity of an object is its dynamic type (typeid); the object stream maps it to
// the type index stored in files.
class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A cheap way to the list node inside an object loaded from a stream (no dynamic_cast per
  // point when a long point list is loaded).
  virtual ListNode* AsListNode() { return nullptr; }
};

}  // namespace kurvomat
