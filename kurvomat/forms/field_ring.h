// The circular list that holds a form's fields in the order they were added; it owns them.
#pragma once

#include <memory>

#include "kurvomat/forms/form_field.h"

namespace kurvomat {

// Kept as a pointer to the last node whose next is the first, so appending needs no walk.
// Next() stops at the last node (iteration in form order); Previous() wraps around.
class FieldRing {
 public:
  FieldRing() = default;
  ~FieldRing() { Clear(); }
  FieldRing(const FieldRing&) = delete;
  FieldRing& operator=(const FieldRing&) = delete;

  bool IsEmpty() const { return last == nullptr; }
  FormField* First() const { return last ? last->next : nullptr; }
  FormField* Last() const { return last; }
  // Null after the last node.
  FormField* Next(const FormField* node) const;
  // The node before; the last node before the first; the node itself in a ring of one.
  FormField* Previous(const FormField* node) const;
  void Append(std::unique_ptr<FormField> node);
  // Takes the node out and hands it back; null when it is not in this ring.
  std::unique_ptr<FormField> Remove(FormField* node);
  // Destroys every node, first to last.
  void Clear();

  class Iterator {
   public:
    Iterator(const FieldRing* ring, FormField* node) : ring(ring), node(node) {}
    FormField& operator*() const { return *node; }
    Iterator& operator++() {
      node = ring->Next(node);
      return *this;
    }
    bool operator==(const Iterator& other) const { return node == other.node; }

   private:
    const FieldRing* ring;
    FormField* node;
  };
  Iterator begin() const { return Iterator(this, First()); }
  Iterator end() const { return Iterator(this, nullptr); }

 private:
  FormField* last = nullptr;
};

}  // namespace kurvomat
