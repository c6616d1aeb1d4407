// The circular list of form fields.
#include "kurvomat/forms/field_ring.h"

#include <cassert>

namespace kurvomat {

FormField* FieldRing::Next(const FormField* node) const {
  if (node == nullptr || node == last) return nullptr;
  return node->next;
}

FormField* FieldRing::Previous(const FormField* node) const {
  if (node == nullptr || node->next == nullptr) return nullptr;  // not in a ring
  FormField* p = node->next;
  while (p->next != node) p = p->next;
  return p;
}

void FieldRing::Append(std::unique_ptr<FormField> node) {
  assert(node && "appending a null field");
  FormField* raw = node.release();
  if (last == nullptr) {
    raw->next = raw;
  } else {
    raw->next = last->next;
    last->next = raw;
  }
  last = raw;
}

std::unique_ptr<FormField> FieldRing::Remove(FormField* node) {
  if (last == nullptr || node == nullptr) return nullptr;
  // One walk round the ring from the last node finds the predecessor, if node is here.
  FormField* p = last;
  do {
    if (p->next == node) break;
    p = p->next;
  } while (p != last);
  if (p->next != node) return nullptr;

  p->next = node->next;
  if (node == last) last = (p == node) ? nullptr : p;
  node->next = nullptr;
  return std::unique_ptr<FormField>(node);
}

void FieldRing::Clear() {
  while (!IsEmpty()) Remove(First());
}

}  // namespace kurvomat
