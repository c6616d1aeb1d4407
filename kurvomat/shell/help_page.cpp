// The main help page.
#include "kurvomat/shell/help_page.h"

#include <string_view>

#include "kurvomat/forms/help_page.h"
#include "kurvomat/shell/key_table.h"

namespace kurvomat {

namespace {

// Builds the main help page as code page 437 lines and shows it. The key rows are read from
// MainKeyTable, so a row added or changed there shows up here by itself, while the other keys, the
// mouse and the command line are fixed text in this builder. Row and Heading append to the same
// vector, so the order of the calls is the order on the page.
constexpr std::size_t Width = 78;
constexpr std::size_t KeyColumn = 11;

// The resize pads the key to the text column but would also cut a longer one. "F7" gets nine
// blanks; "Ctrl-Pause", with ten characters, keeps one blank before its sentence, so a key name
// should not be longer than that.
void Row(std::vector<std::string>& lines, std::string_view key, std::string_view text) {
  std::string lead(key);
  lead.resize(KeyColumn, ' ');
  AppendWrapped(lines, lead, text, Width);
}

// Puts an empty line first; the text itself is not wrapped and has to fit the page width as
// written.
void Heading(std::vector<std::string>& lines, std::string_view text) {
  lines.emplace_back();
  lines.emplace_back(text);
}

}  // namespace

std::vector<std::string> MainHelpPage() {
  std::vector<std::string> lines;
  // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
  // and the "c" of "ck" would become part of it. In "f\x81r" the "r" is no hex digit, so no split
  // is needed.
  lines.emplace_back("KURVOMAT - Hilfe                                    (jede Taste: zur\x81" "ck)");
  // Rows without a command, such as F11, are listed as well.
  for (const KeyBinding& k : MainKeyTable()) Row(lines, k.key, k.help);
  Row(lines, "Backspace", "nimmt den letzten Maus-Zoom zur\x81" "ck (Schritt f\x81r Schritt).");
  Row(lines, "Ctrl-Pause", "bricht ab; das Schlie\xE1" "en des Fensters fragt vorher.");
  Row(lines, "Shift-Ctrl", "mit F1 bis F10 wirkt wie Ctrl: f\x81r Desktops, die Ctrl-F1 bis "
      "Ctrl-F4 belegen.");
  Heading(lines, "Fadenkreuz (F7, F8, F9, F10, Ctrl-F2, Ctrl-F3, Ctrl-F5):");
  Row(lines, "Pfeile", "bewegen um einen Schritt, Home und End an die Enden der x-Achse.");
  Row(lines, "PgUp PgDn", "vervierfachen und vierteln den Schritt.");
  Row(lines, "Enter Esc", "\x81" "bernehmen die Stelle oder brechen ab.");
  lines.emplace_back();
  AppendWrapped(lines, "",
                "Auswahl (F4, F5, F6, F10, Ctrl-F3, Ctrl-F5): \x1A und \x1B w\x84hlen, Enter "
                "nimmt, Esc bricht ab. Text: Tasten schreiben, Backspace l\x94scht, Enter "
                "beendet. Drehen (F6): + und - drehen, PgUp und PgDn \x84ndern den Winkel.",
                Width);
  Heading(lines, "Maus:");
  Row(lines, "Fadenkr.", "folgt dem Mauszeiger, die Anzeige oben links zeigt die Werte dort; "
      "links wie Enter, rechts wie Esc, das Rad bewegt auf und ab.");
  Row(lines, "Ziehen", "mit der linken Taste \x81" "ber dem Bild: das Rechteck wird der neue "
      "Achsenbereich; rechts oder Backspace geht zum Bereich davor zur\x81" "ck.");
  Row(lines, "Dialoge", "ein Klick auf ein Feld geht dorthin; F1 zeigt die Hilfe des Dialogs.");
  Heading(lines, "Achsentitel und Kommandozeile:");
  AppendWrapped(lines, "",
                "Die Zehnerpotenz der Teilstrich-Zahlen (Exponent im F2-Dialog) erscheint nur "
                "\x81" "ber die Platzhalter im Achsentitel: $ wird zu 10 hoch Exponent, & zu 10 "
                "hoch minus Exponent. Beispiel: lx\"Zeit [$s]\" mit Exponent 3 zeigt Zeit "
                "[10^3^s], d.h. 10 hoch 3 vor s; ohne $ oder & steht die Potenz nirgends.",
                Width);
  AppendWrapped(lines, "",
                "ex und ey halten den Exponenten der x- und y-Achse auf 0; kx<n> und ky<n> "
                "geben den Zahlen an den Teilstrichen n Nachkommastellen.",
                Width);
  return lines;
}

void ShowMainHelpPage() {
  const std::vector<std::string> lines = MainHelpPage();
  ShowHelpPage(lines);
}

}  // namespace kurvomat
