// Operations on the whole annotation list.
#include "kurvomat/editing/annotation_list.h"

namespace kurvomat {

// The list is filled from saved graphics too; a node of another class that a damaged file
// put there is passed over rather than drawn as what it is not.
void HighlightAll(const ObjList& list) {
  for (ListNode& node : list) {
    if (auto* annotation = dynamic_cast<Annotation*>(&node)) annotation->Highlight();
  }
}

void PlotAll(const ObjList& list) {
  for (ListNode& node : list) {
    if (auto* annotation = dynamic_cast<Annotation*>(&node)) annotation->Plot();
  }
}

bool FindAnnotation(ObjList& list, const std::type_info& type) {
  list.First();
  while (!list.AtEnd()) {
    if (typeid(*list.Current()) == type) return true;
    list.Next();
  }
  return false;
}

}  // namespace kurvomat
