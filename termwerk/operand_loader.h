// Loading operands into point arrays: spectrum files with column and line selection, and
// constant fields, each with its console line.
#pragma once

#include <memory>

#include "termwerk/operand_spec.h"
#include "termwerk/point_array.h"

namespace termwerk {

// A constant field, or a spectrum file put into rising order. `spec` receives the exchanged
// bounds and the effective delta of a constant field.
std::unique_ptr<PointArray> LoadOperand(OperandSpec& spec);

// Data lines are the lines that are neither empty nor start with "#" (after blanks and tabs);
// of them every lineStep-th is used, as many as memory holds. Stops the run when the file
// cannot be opened, on a used line with too few fields, on a line whose text is no number,
// and on a value beyond the 6-byte range.
void ReadSpectrumFile(const OperandSpec& spec, PointArray& array);

// Evenly spaced x from xStart until the first point that reaches xEnd, at most 1000 points,
// with y = x. A delta below (xEnd - xStart) / 999, zero or negative becomes that value.
void MakeConstantField(OperandSpec& spec, PointArray& array);

// Reverses the points when the last x is below the first; only these two are compared.
void ReverseIfDescending(PointArray& array);

}  // namespace termwerk
