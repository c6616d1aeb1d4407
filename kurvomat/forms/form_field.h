// Base of the form fields: a labelled value at a place of the form window, holding its value
// in the byte layout of the record the form covers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kurvomat/forms/form_key.h"
#include "platform/console.h"

namespace kurvomat {

class FieldRing;

class FormField {
 public:
  // A form's texts (labels, edited values) fit one line of the screen, one column spare.
  static constexpr std::size_t MaxLineText = platform::ConsoleColumns - 1;
  static constexpr std::size_t MaxLabelLength = MaxLineText;

  // x, y: place of the label inside the form window (1-based); size: value bytes.
  FormField(int x, int y, std::string_view label, int size);
  virtual ~FormField() = default;
  FormField(const FormField&) = delete;
  FormField& operator=(const FormField&) = delete;

  // Fills the value with zero bytes.
  virtual void Clear();
  // Edits the field at its place; returns the key that ended the editing.
  virtual FormKey Edit() = 0;
  // Draws label and value at the field's place (in the current console window).
  virtual void Show() = 0;

  int X() const { return x; }
  int Y() const { return y; }
  int Size() const { return static_cast<int>(value.size()); }
  const std::string& Label() const { return label; }
  std::span<std::uint8_t> Value() { return value; }
  std::span<const std::uint8_t> Value() const { return value; }

 protected:
  // Cursor to the field's place, label in the label colour, then the value colour is set.
  void WriteLabel() const;
  // Column of the first value character.
  int ValueColumn() const { return x + static_cast<int>(label.size()); }

  std::int16_t x;
  std::int16_t y;
  std::string label;
  std::vector<std::uint8_t> value;

 private:
  friend class FieldRing;
  FormField* next = nullptr;
};

}  // namespace kurvomat
