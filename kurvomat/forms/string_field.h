// A text field holding a length-prefixed string of at most maxLength characters.
#pragma once

#include "kurvomat/forms/edit_field.h"

namespace kurvomat {

class StringField : public EditField {
 public:
  // Value: a length byte and maxLength character bytes.
  StringField(int x, int y, std::string_view label, int maxLength);

  // A length byte larger than the capacity (a damaged file) is read as the capacity.
  std::string GetText() const override;
  // Always accepted; a longer text is cut to the capacity, unused bytes are zero.
  bool PutText(std::string_view text) override;
};

}  // namespace kurvomat
