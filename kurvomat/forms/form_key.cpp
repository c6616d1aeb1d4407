// Key reader of the forms and editing tools.
#include "kurvomat/forms/form_key.h"

#include "platform/keyboard.h"

namespace kurvomat {

FormKey MapExtendedKey(std::uint8_t scanCode) {
  switch (scanCode) {
    case 15: return KeyPrevField;  // Shift-Tab
    case 72: return KeyPrevField;  // Up
    case 60: return KeyPageUp;     // F2
    case 73: return KeyPageUp;     // PgUp
    case 67: return KeyAuto;       // F9
    case 68: return KeyQuit;       // F10
    case 71: return KeyHome;
    case 75: return KeyLeft;
    case 77: return KeyRight;
    case 79: return KeyEnd;
    case 80: return KeyNextField;  // Down
    case 81: return KeyPageDown;
    case 82: return KeyInsert;
    case 83: return KeyDelete;
    default: return KeyNone;
  }
}

FormKey MapPlainKey(std::uint8_t ch) {
  return ch == 9 ? KeyNextField : ch;
}

FormKey ReadFormKey() {
  const std::uint8_t ch = platform::ReadKey();
  if (ch != 0) return MapPlainKey(ch);
  return MapExtendedKey(platform::ReadKey());
}

bool IsLeavingKey(FormKey key) {
  switch (key) {
    case KeyEnter:
    case KeyNextField:
    case KeyPrevField:
    case KeyPageUp:
    case KeyPageDown:
    case KeyAuto:
    case KeyQuit:
      return true;
    default:
      return false;
  }
}

}  // namespace kurvomat
