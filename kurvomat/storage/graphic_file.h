// The saved graphic: all spectra with their points and parameters, the display parameters
// and the annotations, in the current form or the form of version 1.1.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace kurvomat {

class DisplayParams;
class ObjList;
class SpectrumTable;

// Switch "version 1.1 files", set by the command line, read by RestoreGraphic.
bool& Version11Files();

// Current form:  table block (6082 bytes), the point lists of slots 1 to 40, type index 13
// and the display record (229 bytes), the annotations, type index 0.
// The file replaces a previous one only when complete (and is on the disk first); on a failure,
// which the result names, the previous file stays as it was.
[[nodiscard]] platform::WriteFailure StoreGraphic(std::string_view fileName, SpectrumTable& table,
                                                  DisplayParams& params, ObjList& annotations);
// 1.1 form: table block of 6084 bytes, the point lists, the 228-byte display record without
// a type index, the annotations, type index 0.
// Replaces count, slots, display parameters and annotations. False (and nothing changed)
// when the file cannot be opened; a truncated or damaged file is read as far as it goes:
// missing numbers arrive as zeros and lists end early.
bool RestoreGraphic(std::string_view fileName, bool version11, SpectrumTable& table,
                    DisplayParams& params, ObjList& annotations);

// With the program's table, display parameters and annotation list.
[[nodiscard]] platform::WriteFailure StoreGraphic(std::string_view fileName);
// error: the file cannot be opened.
void RestoreGraphic(std::string_view fileName, bool& error);

}  // namespace kurvomat
