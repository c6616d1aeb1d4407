// Base of the form fields.
#include "kurvomat/forms/form_field.h"

#include <algorithm>

#include "kurvomat/forms/form_colour.h"
#include "platform/console.h"

namespace kurvomat {

// Keeps a field's place, label and raw value bytes; an overlong label is cut and a negative size
// counts as zero bytes. WriteLabel leaves the cursor right behind the label with the value colour
// set, so a derived field can write its value straight after it.
FormField::FormField(int x, int y, std::string_view label, int size)
    : x(static_cast<std::int16_t>(x)),
      y(static_cast<std::int16_t>(y)),
      label(label.substr(0, std::min(label.size(), MaxLabelLength))),
      value(static_cast<std::size_t>(std::max(size, 0)), 0) {}

void FormField::Clear() {
  std::fill(value.begin(), value.end(), std::uint8_t{0});
}

void FormField::WriteLabel() const {
  platform::GotoXY(x, y);
  SetFormColour(FormColour::Label);
  platform::Write(label);
  SetFormColour(FormColour::Value);
}

}  // namespace kurvomat
