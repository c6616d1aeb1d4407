// ParseOperand and NextField.
#include "termwerk/operand_spec.h"

#include "termwerk/number_text.h"
#include "termwerk/stop.h"

namespace termwerk {

namespace {

// The comma separates fields, so a fraction needs a point: "S1,5" splits into "S1" and "5", and
// the "5" stops the run as an unknown letter.
bool IsFieldSeparator(char c) { return c == ' ' || c == ',' || c == ':' || c == ';'; }

// Skips the key letter. NextField never hands over an empty field here, so substr(1) stays in
// range; a bare "S" reads as 0.
Real48 StoredNumber(std::string_view field) {
  std::string_view rest = field.substr(1);
  bool overflow = false;
  Real48 value = Real48::Round(ReadNumber(rest), overflow);
  // Round gives 0 on overflow, so without this check a huge bound would pass as 0.
  if (overflow) Stop("Parserfehler, Zahl au\xE1" "erhalb des Zahlenbereichs: " + std::string(field));
  return value;
}

std::int16_t PositiveInteger(std::string_view field, std::string_view message) {
  std::string_view rest = field.substr(1);
  std::int16_t value = ReadInteger(rest);
  // Also catches a bare letter, whose missing number reads as 0.
  if (value < 1) Stop(message);
  return value;
}

}  // namespace

std::string_view NextField(std::string_view& text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    text = {};
    return {};
  }
  text.remove_prefix(start);
  // Starting at 1 keeps every field non-empty, so an empty result can only mean the end of the
  // text.
  std::size_t end = 1;
  while (end < text.size() && !IsFieldSeparator(text[end])) ++end;
  std::string_view field = text.substr(0, end);
  // At the end of the text there is no separator to drop, and end + 1 would exceed the size.
  text.remove_prefix(end < text.size() ? end + 1 : end);
  return field;
}

OperandSpec ParseOperand(std::string_view token) {
  OperandSpec spec;
  std::string_view inner = token.size() >= 2 ? token.substr(1, token.size() - 2) : std::string_view();
  for (std::string_view field = NextField(inner); !field.empty(); field = NextField(inner)) {
    switch (field.front()) {
      case 'F':
      case 'f':
        // The name is the system's bytes, whole, as written.
        spec.fileName.assign(field.substr(1));
        // "Fmess" becomes "mess.asc", while "Fmess.dat" stays.
        if (spec.fileName.find('.') == std::string::npos) spec.fileName += ".asc";
        // No later field resets this, so LoadOperand then ignores S, E and D.
        spec.source = OperandSource::File;
        break;
      case 'X':
      case 'x':
        spec.xColumn = PositiveInteger(field, "Parserfehler, Spaltenummer f\x81r x-Werte");
        break;
      case 'Y':
      case 'y':
        spec.yColumn = PositiveInteger(field, "Parserfehler, Spaltenummer f\x81r y-Werte");
        break;
      case 'I':
      case 'i':
        spec.lineStep = PositiveInteger(field, "Parserfehler, i-te Datenzeile");
        break;
      case 'S':
      case 's':
        spec.xStart = StoredNumber(field);
        break;
      case 'E':
      case 'e':
        spec.xEnd = StoredNumber(field);
        break;
      case 'D':
      case 'd':
        spec.xDelta = StoredNumber(field);
        break;
      default:
        Stop("Parserfehler, unbekannter Dateioperand");
    }
  }
  return spec;
}

}  // namespace termwerk
