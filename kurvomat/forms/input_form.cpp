// The form.
#include "kurvomat/forms/input_form.h"

#include <algorithm>
#include <cassert>

#include "kurvomat/forms/form_colour.h"
#include "platform/console.h"

namespace kurvomat {

// Lays out the fields of one record in a screen window and moves between them. The order of the
// Add calls is at once the drawing order, the order Enter follows and the order of the bytes in
// the record. CopyFromRecord fills the fields, Show and Edit work on the fields' own values, and
// CopyToRecord is the separate step that hands changes back. Show and Edit set the console window
// on entry and return it to the whole screen at the end.
InputForm::InputForm(int x1, int y1, int x2, int y2)
    : x1(static_cast<std::int16_t>(x1)),
      y1(static_cast<std::int16_t>(y1)),
      x2(static_cast<std::int16_t>(x2)),
      y2(static_cast<std::int16_t>(y2)) {}

void InputForm::Add(std::unique_ptr<FormField> field) {
  assert(field && "adding a null field");
  // The size is read before the move below, which leaves field null.
  total = static_cast<std::int16_t>(total + field->Size());
  fields.Append(std::move(field));
}

void InputForm::CopyFromRecord(std::span<const std::uint8_t> record) {
  assert(record.size() >= static_cast<std::size_t>(total) && "record smaller than the form");
  std::size_t offset = 0;
  for (FormField& field : fields) {
    std::span<std::uint8_t> value = field.Value();
    // With assertions compiled out, a short record ends the copy at the first field that does not
    // fit whole; that field and the later ones keep their values.
    if (offset + value.size() > record.size()) break;
    std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(offset), value.size(), value.begin());
    // Values lie back to back without padding: fields of 4, 8 and 4 bytes start at offsets 0, 4
    // and 12.
    offset += value.size();
  }
}

void InputForm::CopyToRecord(std::span<std::uint8_t> record) const {
  assert(record.size() >= static_cast<std::size_t>(total) && "record smaller than the form");
  std::size_t offset = 0;
  for (const FormField& field : fields) {
    std::span<const std::uint8_t> value = field.Value();
    if (offset + value.size() > record.size()) break;
    std::copy_n(value.begin(), value.size(), record.begin() + static_cast<std::ptrdiff_t>(offset));
    offset += value.size();
  }
}

void InputForm::Show(bool clear) {
  platform::Window(x1, y1, x2, y2);
  if (clear) {
    SetFormColour(FormColour::Frame);
    platform::ClrScr();
  }
  for (FormField& field : fields) field.Show();
  platform::Window(1, 1, platform::ConsoleColumns, platform::ConsoleRows);
}

// The field whose label starts left of the cell nearest to it on the cell's row.
FormField* InputForm::FieldAt(TextCell cell) {
  // Field places count from the window's corner: with x1 = 11, screen column 15 is form column 5.
  const int column = cell.column - (x1 - 1);
  const int row = cell.row - (y1 - 1);
  if (cell.column < x1 || cell.column > x2 || row < 1 || cell.row > y2) return nullptr;
  FormField* best = nullptr;
  for (FormField& field : fields) {
    // With labels starting at 2 and 40 on the row, a click in column 45 finds the field at 40, and
    // one in column 1 finds none.
    if (field.Y() == row && field.X() <= column && (best == nullptr || field.X() > best->X())) {
      best = &field;
    }
  }
  return best;
}

FormKey InputForm::Edit() {
  platform::Window(x1, y1, x2, y2);
  FormField* current = fields.First();
  // A form without fields skips the loop and ends as if by Esc.
  FormKey key = KeyEsc;
  while (current != nullptr) {
    key = current->Edit();
    if (key == KeyEnter || key == KeyNextField) {
      FormField* next = fields.Next(current);
      current = next ? next : fields.First();
    } else if (key == KeyPrevField) {
      current = fields.Previous(current);
    } else if (key == KeyPointer) {
      // A click that hits no field leaves current alone, so the same field opens again.
      if (FormField* there = FieldAt(PointerCell())) current = there;
    } else if (key == KeyPageUp || key == KeyPageDown || key == KeyAuto || key == KeyQuit ||
               key == KeyEsc) {
      break;
    }
  }
  platform::Window(1, 1, platform::ConsoleColumns, platform::ConsoleRows);
  return key;
}

}  // namespace kurvomat
