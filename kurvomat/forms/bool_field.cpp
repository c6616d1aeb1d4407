// The yes/no field.
#include "kurvomat/forms/bool_field.h"

#include "kurvomat/forms/form_beep.h"
#include "platform/console.h"

namespace kurvomat {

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
    switch (key) {
      case ' ':
        v = !v;
        break;
      case KeyRestore:
        v = stored;
        break;
      case KeyEnter:
      case KeyNextField:
      case KeyPrevField:
      case KeyPageUp:
      case KeyPageDown:
      case KeyAuto:
      case KeyQuit:
        if (v != stored) value[0] = v ? 1 : 0;
        Show();
        return key;
      case KeyEsc:
        return key;
      default:
        FormBeep();
        break;
    }
  }
}

}  // namespace kurvomat
