// A form: a window of the text screen with labelled fields whose values, in the order added,
// have the byte layout of one record.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "kurvomat/forms/field_ring.h"
#include "kurvomat/forms/form_field.h"
#include "kurvomat/forms/form_key.h"

namespace kurvomat {

class InputForm {
 public:
  // The form window: columns x1..x2, rows y1..y2 of the screen (1-based).
  InputForm(int x1, int y1, int x2, int y2);
  virtual ~InputForm() = default;
  InputForm(const InputForm&) = delete;
  InputForm& operator=(const InputForm&) = delete;

  // Appends the field; its value takes the next Size() bytes of the record.
  void Add(std::unique_ptr<FormField> field);
  // The record must hold at least Total() bytes.
  void CopyFromRecord(std::span<const std::uint8_t> record);
  void CopyToRecord(std::span<std::uint8_t> record) const;
  // Draws every field in the form window (cleared first in the frame colour when clear is
  // set), then gives the whole screen back as the current window.
  void Show(bool clear);
  // Edits from the first field on: Enter and Down go to the next field (the first after the
  // last), Up to the previous one (the last before the first). Returns the key that ends the
  // form: PgUp, PgDn, F9, F10 or Esc. The record is not touched.
  virtual FormKey Edit();

  int Total() const { return total; }
  // The field at a text screen cell (a left click there goes to it), or nullptr.
  FormField* FieldAt(TextCell cell);
  const FieldRing& Fields() const { return fields; }

 private:
  std::int16_t x1, y1, x2, y2;
  std::int16_t total = 0;
  FieldRing fields;
};

}  // namespace kurvomat
