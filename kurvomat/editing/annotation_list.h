// Operations on the whole annotation list: showing and plotting every annotation, and finding
// the first annotation of one class.
#pragma once

#include <typeinfo>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/spectra/obj_list.h"

namespace kurvomat {

// Highlight (on the screen) or Plot (into the plot file) every annotation, in list order.
// Neither moves the list's current position.
void HighlightAll(const ObjList& list);
void PlotAll(const ObjList& list);

// Makes the first annotation whose class is exactly `type` current and returns true (derived
// classes do not count: a TextLabel is not found as an Annotation). Without one, returns
// false and the list has no current node.
bool FindAnnotation(ObjList& list, const std::type_info& type);

template <class T>
bool FindAnnotation(ObjList& list) {
  return FindAnnotation(list, typeid(T));
}

}  // namespace kurvomat
