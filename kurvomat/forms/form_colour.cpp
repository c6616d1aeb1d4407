// Colours of the forms by role.
#include "kurvomat/forms/form_colour.h"

#include "platform/console.h"

namespace kurvomat {

namespace {

// Maps each colour role to a text attribute by indexing one of two tables, picked by the text
// mode. The entries must stay in the order of the FormColour values.
constexpr std::uint8_t ColourSet[4] = {0x17, 0x70, 0x30, 0x5E};
constexpr std::uint8_t MonoSet[4] = {0x07, 0x70, 0x70, 0x07};

}  // namespace

std::uint8_t FormColourAttr(FormColour colour) {
  // The mask keeps the index inside the four entries: a value of 5 would read entry 1.
  const int index = static_cast<int>(colour) & 3;
  return platform::LastMode() == platform::TextModeColor80 ? ColourSet[index] : MonoSet[index];
}

void SetFormColour(FormColour colour) {
  platform::SetTextAttr(FormColourAttr(colour));
}

}  // namespace kurvomat
