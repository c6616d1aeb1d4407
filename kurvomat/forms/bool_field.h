// A yes/no field of one byte, shown as "J" or "N" and toggled with the space bar.
#pragma once

#include "kurvomat/forms/form_field.h"

namespace kurvomat {

class BoolField : public FormField {
 public:
  BoolField(int x, int y, std::string_view label);

  // Space toggles, Ctrl-R restores; J and N are not input and sound the tone like every other
  // key without a meaning. A value left untoggled is stored back as it was read (any non-zero
  // byte), a toggled one as 1 or 0.
  FormKey Edit() override;
  void Show() override;
};

}  // namespace kurvomat
