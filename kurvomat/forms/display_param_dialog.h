// The display-parameter dialog (F2): the whole display record in one full-screen form.
#pragma once

#include <memory>

#include "kurvomat/forms/input_form.h"

namespace kurvomat {

class DisplayParams;
class ObjList;
struct DataRange;

// The form of the dialog: window columns 1..80, rows 3..23, 35 fields whose values are, in
// order, the stored fields of the display record (227 bytes after its type tag).
std::unique_ptr<InputForm> MakeDisplayParamForm();

// Edits params in text mode until F10 (commit) or Esc (cancel); F9 commits and scales
// automatically from the data range, PgUp and PgDn drop the edits. A logarithmic flag the
// data range does not allow (not entirely above 0) is cleared when committing. When a
// logarithmic flag ends up switched, the annotation positions of that axis are converted.
// Leaves graphics mode while open and enters it again (empty) afterwards; called outside
// graphics mode it stays in text mode.
void DisplayParamDialog(DisplayParams& params, const DataRange& range, ObjList& annotations);

}  // namespace kurvomat
