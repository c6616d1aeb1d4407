// A field holding an 8-byte real, shown in the display form of RealText.
#pragma once

#include <optional>

#include "kurvomat/forms/edit_field.h"

namespace kurvomat {

// Reads a real: leading blanks, an optional sign, digits with an optional "." and fraction
// digits, an optional exponent ("E" or "e", optional sign, magnitude below 4999). Nothing may
// follow. Empty text, a malformed text and a value beyond the range of a double give nothing;
// a value too small for a double becomes zero.
std::optional<double> ParseFormReal(std::string_view text);

class RealField : public EditField {
 public:
  RealField(int x, int y, std::string_view label, int width, int decimals);

  void Show() override;  // right-aligned
  // RealText with the field's decimals.
  std::string GetText() const override;
  // Accepts a convertible text whose display form fits the width; so a field of width 4 and
  // 2 decimals takes 0 and 0.01 .. 9.99 but neither 10 (10.00) nor 0.0005 (" 5.0E-0004").
  bool PutText(std::string_view text) override;

  double Get() const;
  void Set(double v);

 private:
  std::int16_t decimals;
};

}  // namespace kurvomat
