// A field holding a 32-bit signed integer within an inclusive range.
#pragma once

#include <cstdint>
#include <optional>

#include "kurvomat/forms/edit_field.h"

namespace kurvomat {

// Reads a 32-bit integer: leading blanks, an optional sign, then decimal digits or "$" and
// hexadecimal digits. Nothing may follow (no trailing blanks); empty text, a sign alone and
// values outside the 32-bit range give nothing.
std::optional<std::int32_t> ParseFormInt(std::string_view text);

class IntField : public EditField {
 public:
  // The width is the longer of min and max in decimal (a minus sign counts).
  IntField(int x, int y, std::string_view label, std::int32_t min, std::int32_t max);

  void Show() override;  // right-aligned
  std::string GetText() const override;
  // Rejects conversion errors and values outside min..max.
  bool PutText(std::string_view text) override;

  std::int32_t Get() const;
  void Set(std::int32_t v);

 private:
  std::int32_t min;
  std::int32_t max;
};

}  // namespace kurvomat
