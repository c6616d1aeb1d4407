// Key reader of the forms and editing tools: plain and extended keys become one set of codes.
#pragma once

#include <cstdint>

namespace kurvomat {

// The code ReadFormKey returns. A plain key is its own character code, so Ctrl-A .. Ctrl-Z
// give the same codes as the extended keys mapped onto them; 32..255 are typed characters.
using FormKey = std::uint8_t;

inline constexpr FormKey KeyNone = 0;        // an extended key without a meaning
inline constexpr FormKey KeyHome = 1;        // Home, Ctrl-A
inline constexpr FormKey KeyRight = 4;       // Right, Ctrl-D
inline constexpr FormKey KeyPrevField = 5;   // Up, Shift-Tab, Ctrl-E
inline constexpr FormKey KeyEnd = 6;         // End, Ctrl-F
inline constexpr FormKey KeyDelete = 7;      // Del, Ctrl-G
inline constexpr FormKey KeyBackspace = 8;   // Backspace, Ctrl-H
inline constexpr FormKey KeyPageUp = 10;     // PgUp, F2, Ctrl-J, Ctrl-Enter
inline constexpr FormKey KeyPageDown = 11;   // PgDn, Ctrl-K
inline constexpr FormKey KeyEnter = 13;      // Enter, Ctrl-M
inline constexpr FormKey KeyAuto = 14;       // F9, Ctrl-N
inline constexpr FormKey KeyRestore = 18;    // Ctrl-R
inline constexpr FormKey KeyLeft = 19;       // Left, Ctrl-S
inline constexpr FormKey KeyInsert = 22;     // Ins, Ctrl-V
inline constexpr FormKey KeyNextField = 24;  // Down, Tab, Ctrl-X
inline constexpr FormKey KeyClear = 25;      // Ctrl-Y
inline constexpr FormKey KeyQuit = 26;       // F10, Ctrl-Z
inline constexpr FormKey KeyEsc = 27;        // Esc, the right mouse button
// A left click inside a form: leave the field for the one under the pointer (PointerCell).
// No key gives this code: the window delivers no control character above Ctrl-Z.
inline constexpr FormKey KeyPointer = 28;

// The code of an extended key given by its scan code; unmapped scan codes give KeyNone.
FormKey MapExtendedKey(std::uint8_t scanCode);
// The code of a plain key: the character itself, except Tab, which moves like Down.
FormKey MapPlainKey(std::uint8_t ch);

// The keys that leave a form field (storing its value first): Enter, the field moves, the
// page keys, F9 and F10.
bool IsLeavingKey(FormKey key);

// Waits for one key and returns its code. The mouse counts too: the left button is Enter
// (KeyPointer inside a form), the right button Esc. F1 inside a form with a help page shows
// the page and goes on waiting.
FormKey ReadFormKey();

// The text screen cell (1-based column and row) of the last KeyPointer.
struct TextCell {
  int column = 0, row = 0;
};
TextCell PointerCell();

}  // namespace kurvomat
