// The text field.
#include "kurvomat/forms/string_field.h"

#include <algorithm>

#include "kurvomat/spectra/text_capacity.h"

namespace kurvomat {

namespace {
// Keeps text as a length byte followed by character bytes, cutting it to the capacity on the way
// in and limiting the length again on the way out.
constexpr int MaxLength = static_cast<int>(TextCapacity);
}  // namespace

// The clamp keeps the length within one byte. Even a maxLength of 0 asks for one value byte, which
// GetText and PutText need for value[0].
StringField::StringField(int x, int y, std::string_view label, int maxLength)
    : EditField(x, y, label, std::clamp(maxLength, 0, MaxLength) + 1, std::clamp(maxLength, 0, MaxLength)) {}

std::string StringField::GetText() const {
  const std::size_t capacity = value.size() - 1;
  const std::size_t length = std::min<std::size_t>(value[0], std::min(capacity, MaxTextLength));
  return std::string(value.begin() + 1, value.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}

bool StringField::PutText(std::string_view text) {
  const std::size_t capacity = value.size() - 1;
  const std::size_t length = std::min(text.size(), capacity);
  std::fill(value.begin(), value.end(), std::uint8_t{0});
  value[0] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, value.begin() + 1);
  return true;
}

}  // namespace kurvomat
