// The key help line: its fixed key texts, the strip it clears, and the two waiting types.
#include "kurvomat/editing/help_line.h"

#include <string_view>

#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/text_capacity.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace kurvomat {

namespace {

constexpr int HelpColour = 15;
constexpr int BaselineAboveBottom = 3;

// Code page 437. The arrows of the picking text are the right and left arrow glyphs 1A and
// 1B hex. Escapes are split from a following letter that would read as a hex digit.
std::string_view KeyText(std::int16_t type) {
  switch (type) {
    case HelpMainKeys:
      return "F2 Para. 3 Spek. 4 Besschr.-Ed. 5 -L\x94sch. 6 -Rot. 7 -X 8 -Y 9 -norm. "
             "10 -beweg.";
    case HelpPickKeys:
      return "\x1A,\x1B n\x84" "chst., voriges.  Ret Auswahl  Esc Abbruch";
    case HelpPositionKeys:
      return "Pfeile, Home, End bewe. PgUp,Pgdn Schrittweite  Ret Ende  Esc Abbr.";
    case HelpTypingKeys:
      return "Taste Schreiben  Backspace L\x94sch. Ret Ende  Esc Abbruch";
    case HelpRotateKeys:
      return "+ im gegen  - im Uhrzs. PgUp, PgDn Schrittweite Ret Ende  Esc Abbruch";
    case HelpCtrlKeys:
      return "Ctrl-F1 neu.Achs.besch. F2 Pfeil F3 Integ. F4 Plot F5 Spek.bew. F10 Exit+Plot";
    case HelpIntegralRefused:
      return "Integralfunktion nicht m\x94glich ! <ESC>";
    case HelpOverwriteQuestion:
      return " existiert bereits ! \x9A" "berschreiben ? <J/N - ESC>";
    default:
      return {};
  }
}

// One key as a character. An extended key (0 and its scan code) is read whole and counts as
// none, so that a scan code never passes for Esc or a letter.
std::uint8_t ReadPlainKey() {
  const std::uint8_t c = platform::ReadKey();
  if (c != 0) return c;
  platform::ReadKey();
  return 0;
}

std::uint8_t UpperCase(std::uint8_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

std::int16_t ShowHelpLine(std::string_view prefix, std::int16_t type) {
  std::int16_t result = 1;
  platform::SetColor(HelpColour);
  platform::SetTextStyle(0, 0, 1);

  const int lastColumn = platform::GetMaxX();
  const int lastRow = platform::GetMaxY();
  platform::SetViewPort(0, lastRow - platform::TextHeight("A") - BaselineAboveBottom,
                        lastColumn, lastRow, true);
  platform::ClearViewPort();

  platform::SetTextJustify(0, 0);
  platform::SetViewPort(0, 0, lastColumn, lastRow, true);
  platform::MoveTo(1, lastRow - BaselineAboveBottom);
  platform::OutText(prefix.substr(0, TextCapacity));
  platform::OutText(KeyText(type));

  if (type >= HelpIntegralRefused && type < HelpOverwriteQuestion) {
    while (ReadPlainKey() != platform::KeyCodeEsc) {
    }
    result = -1;
  } else if (type >= HelpOverwriteQuestion) {
    for (;;) {
      const std::uint8_t c = UpperCase(ReadPlainKey());
      if (c == platform::KeyCodeEsc) {
        result = -1;
        break;
      }
      if (c == 'J') {
        result = 1;
        break;
      }
      if (c == 'N') {
        result = 0;
        break;
      }
    }
  }

  const PlotArea& area = ThePlotArea();
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, false);
  return result;
}

}  // namespace kurvomat
