// The line editor shared by the string, integer and real fields.
#include "kurvomat/forms/edit_field.h"

#include <algorithm>

#include "kurvomat/forms/form_beep.h"
#include "platform/console.h"

namespace kurvomat {

namespace {

// Runs the line editing that the concrete fields inherit. GetText turns the stored bytes into
// text, the loop in Edit changes a local copy, and PutText converts that copy back when a leaving
// key arrives. The stored value is not touched before PutText, so Esc needs no undo. Short text is
// filled up with blanks to the field width, so that it wipes what a longer text left on the
// screen.
std::string PadTo(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.append(static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

// A negative width becomes 0 and one above MaxTextLength is cut to it, so the casts of width to
// std::size_t in the drawing code cannot wrap.
EditField::EditField(int x, int y, std::string_view label, int size, int width)
    : FormField(x, y, label, size),
      width(static_cast<std::int16_t>(std::clamp(width, 0, static_cast<int>(MaxTextLength)))) {}

void EditField::Show() {
  WriteLabel();
  platform::Write(PadTo(GetText(), width));
}

void EditField::ShowRightAligned() {
  WriteLabel();
  const std::string text = GetText();
  if (static_cast<int>(text.size()) < width) {
    platform::Write(std::string(static_cast<std::size_t>(width) - text.size(), ' '));
  }
  platform::Write(text);
}

FormKey EditField::Edit() {
  std::string text = GetText();
  std::size_t pos = 0;
  bool firstKey = true;
  for (;;) {
    WriteLabel();
    platform::Write(PadTo(text, width));
    platform::GotoXY(ValueColumn() + static_cast<int>(pos), y);

    const FormKey key = ReadFormKey();
    if (key >= 32) {
      // With 120 stored, typing 5 at once leaves 5, while Home and then 5 gives 5120 if the width
      // allows four characters.
      if (firstKey) {
        text.clear();
        pos = 0;
      }
      if (static_cast<int>(text.size()) < width) {
        text.insert(pos, 1, static_cast<char>(key));
        ++pos;
      }
    } else if (key == KeyLeft) {
      if (pos > 0) --pos;
    } else if (key == KeyRight) {
      if (pos < text.size()) ++pos;
    } else if (key == KeyHome) {
      pos = 0;
    } else if (key == KeyEnd) {
      pos = text.size();
    } else if (key == KeyDelete) {
      if (pos < text.size()) text.erase(pos, 1);
    } else if (key == KeyBackspace) {
      if (pos > 0) {
        text.erase(pos - 1, 1);
        --pos;
      }
    } else if (key == KeyClear) {
      text.clear();
      pos = 0;
    } else if (key == KeyRestore) {
      text = GetText();
      pos = 0;
    } else if (IsLeavingKey(key)) {
      // Compared before PutText runs, because GetText reads the very value that PutText replaces.
      const bool unchanged = text == GetText();
      const std::vector<std::uint8_t> kept = value;
      if (PutText(text)) {
        if (unchanged) value = kept;
        Show();
        return key;
      }
      // firstKey is false from here on, so the next typed character goes in front of the rejected
      // text instead of replacing it.
      FormBeep();
      pos = 0;
    } else if (key == KeyEsc) {
      return key;
    } else {
      FormBeep();
    }
    firstKey = false;
  }
}

}  // namespace kurvomat
