// Colours of the forms by role, chosen by the text mode in force.
#pragma once

#include <cstdint>

namespace kurvomat {

enum class FormColour : int {
  Screen = 0,  // whole-screen background of a dialog
  Frame = 1,   // title line, key line, form window background
  Label = 2,   // field labels
  Value = 3,   // field values and the text being edited
};

// The text attribute of a role: colour text mode (3) uses light grey on blue, black on grey,
// black on cyan and yellow on magenta; any other mode the monochrome-safe set.
std::uint8_t FormColourAttr(FormColour colour);
// Sets the console's current attribute to the role's colour.
void SetFormColour(FormColour colour);

}  // namespace kurvomat
