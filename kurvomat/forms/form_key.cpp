// Key reader of the forms and editing tools.
#include "kurvomat/forms/form_key.h"

#include "kurvomat/forms/help_page.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text_screen_image.h"

namespace kurvomat {

// Turns keyboard and mouse input into one set of codes for the editors. ReadFormKey waits until
// something yields a code: button presses stand in for keys, plain characters go through
// MapPlainKey and scan codes through MapExtendedKey. A click inside a form also leaves its cell in
// pointerCell, which the form fetches through PointerCell once the field has been left.
FormKey MapExtendedKey(std::uint8_t scanCode) {
  switch (scanCode) {
    case platform::ScanShiftTab: return KeyPrevField;
    case platform::ScanUp: return KeyPrevField;
    case platform::FunctionKeyScan(2): return KeyPageUp;
    case platform::ScanPageUp: return KeyPageUp;
    case platform::FunctionKeyScan(9): return KeyAuto;
    case platform::FunctionKeyScan(10): return KeyQuit;
    case platform::ScanHome: return KeyHome;
    case platform::ScanLeft: return KeyLeft;
    case platform::ScanRight: return KeyRight;
    case platform::ScanEnd: return KeyEnd;
    case platform::ScanDown: return KeyNextField;
    case platform::ScanPageDown: return KeyPageDown;
    case platform::ScanInsert: return KeyInsert;
    case platform::ScanDelete: return KeyDelete;
    default: return KeyNone;
  }
}

FormKey MapPlainKey(std::uint8_t ch) {
  return ch == platform::KeyCodeTab ? KeyNextField : ch;
}

namespace {

TextCell pointerCell;

}  // namespace

FormKey ReadFormKey() {
  for (;;) {
    platform::MouseEvent event;
    if (platform::WaitKeyOrMouse(event)) {
      if (event.action == platform::MouseAction::RightDown) return KeyEsc;
      if (event.action != platform::MouseAction::LeftDown) continue;
      // Outside a form there is no field to jump to, so pointerCell keeps its old contents.
      if (!InFormScope()) return KeyEnter;
      // Pixels count from 0 and cells from 1: if cells were 8 pixels wide, x = 17 would give 17 /
      // 8 + 1 = column 3.
      pointerCell = {event.x / platform::TextCellWidthPx + 1,
                     event.y / platform::TextCellHeightPx + 1};
      return KeyPointer;
    }
    const std::uint8_t ch = platform::ReadKey();
    if (ch != 0) return MapPlainKey(ch);
    // The zero only announces an extended key. Its scan code has to be fetched here, or the next
    // call would take it for a typed character.
    const std::uint8_t scanCode = platform::ReadKey();
    // Without a help page F1 goes on to MapExtendedKey, which has no entry for it and gives
    // KeyNone.
    if (scanCode == platform::FunctionKeyScan(1) && !CurrentFormHelp().empty()) {
      ShowHelpPage(CurrentFormHelp());
      continue;
    }
    return MapExtendedKey(scanCode);
  }
}

TextCell PointerCell() { return pointerCell; }

bool IsLeavingKey(FormKey key) {
  switch (key) {
    case KeyEnter:
    case KeyNextField:
    case KeyPrevField:
    case KeyPageUp:
    case KeyPageDown:
    case KeyAuto:
    case KeyQuit:
    // A click stores the field as Enter does, so a rejected text also holds the click back.
    case KeyPointer:
      return true;
    default:
      return false;
  }
}

}  // namespace kurvomat
