// Fields edited as a line of text: strings, integers and reals share the line editor.
#pragma once

#include <string>
#include <string_view>

#include "kurvomat/forms/form_field.h"

namespace kurvomat {

class EditField : public FormField {
 public:
  static constexpr std::size_t MaxTextLength = MaxLineText;

  // width: the most characters typing may produce.
  EditField(int x, int y, std::string_view label, int size, int width);

  // The line editor. The first printable key replaces the old text, any key before it makes
  // typing insert at the cursor; a full field ignores typing silently. The leaving keys (Enter,
  // Tab, Up, Down, PgUp, PgDn, F9, F10) store the text first; a rejected text sounds the tone,
  // puts the cursor home and keeps the field open. Esc leaves without storing.
  //
  // A text left as GetText gave it is not stored again: a real that shows with fewer digits
  // than it holds (1234.567 as " 1.23457E+0003") would otherwise be rounded by merely passing
  // through its field. It is still checked, so a stored value the field cannot accept (read
  // from a file) has to be corrected before the field can be left.
  FormKey Edit() override;
  // Left-aligned text padded with blanks to the width.
  void Show() override;

  // The stored value as text (at most MaxTextLength characters).
  virtual std::string GetText() const = 0;
  // Converts and stores the text; false (value unchanged) when it is not acceptable.
  virtual bool PutText(std::string_view text) = 0;

  int Width() const { return width; }

 protected:
  // The value text right-aligned in the width; a longer text is written whole.
  void ShowRightAligned();

  std::int16_t width;
};

}  // namespace kurvomat
