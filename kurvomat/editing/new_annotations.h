// The editing commands that make a new annotation at a place the user chooses with the
// crosshair: value marks, text labels and arrows.
#pragma once

#include <memory>

#include "kurvomat/editing/annotation.h"

namespace kurvomat {

// A new annotation and whether the user completed it (Enter at every step). An annotation
// that was not completed has never been shown on the screen.
struct NewAnnotation {
  std::unique_ptr<Annotation> annotation;
  bool completed = false;
};

// The centre of the axes, in axis units.
double CentreX();
double CentreY();

// F7: an upright value mark at the chosen point showing its x (axis units, XDecimals
// decimals, fixed-point), highlighted.
NewAnnotation NewXValueMark();

// F8: the same with a mark pointing right that shows y (YDecimals decimals).
NewAnnotation NewYValueMark();

// F9: a text label at the chosen point; the user types its text there (Enter accepts, Esc
// cancels), and it is highlighted.
NewAnnotation NewTextLabel();

// Ctrl-F2: an arrow from the chosen point to the right (F6 turns it), highlighted.
NewAnnotation NewArrow();

}  // namespace kurvomat
