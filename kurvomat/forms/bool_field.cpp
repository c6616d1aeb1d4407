// The yes/no field.
#include "kurvomat/forms/bool_field.h"

#include "kurvomat/forms/form_beep.h"
#include "platform/console.h"

namespace kurvomat {

// Lets the user toggle a yes/no byte: Edit works on a copy, shows it before each key, and stores
// it on a leaving key; the Esc case returns without storing.
BoolField::BoolField(int x, int y, std::string_view label) : FormField(x, y, label, 1) {}

void BoolField::Show() {
  WriteLabel();
  platform::Write(value[0] != 0 ? "J" : "N");
}

FormKey BoolField::Edit() {
  const bool stored = value[0] != 0;
  bool v = stored;
  for (;;) {
    WriteLabel();
    platform::Write(v ? "J" : "N");
    platform::GotoXY(ValueColumn(), y);
    const FormKey key = ReadFormKey();
    if (IsLeavingKey(key)) {
      // Written only on a real change: a byte of 5 toggled twice stays 5 instead of becoming 1.
      if (v != stored) value[0] = v ? 1 : 0;
      Show();
      return key;
    }
    switch (key) {
      case ' ':
        v = !v;
        break;
      case KeyRestore:
        v = stored;
        break;
      case KeyEsc:
        return key;
      default:
        FormBeep();
        break;
    }
  }
}

}  // namespace kurvomat
