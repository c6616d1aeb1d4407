// The usage pages. Text lines are filled to 63 characters like the rest of the screen's
// layout; empty lines, the prompts and the point-limit line are not.
#include "termwerk/usage_pages.h"

#include <initializer_list>
#include <string_view>

#include "termwerk/calc_console.h"

namespace termwerk {

namespace {

// Prints the banner and the help pages in two modes chosen by the shared flag plainText. The Print
// functions set the flag, run the same output code and clear it again; ShowCalcUsage leaves it
// alone and so normally gives the screen form. Filled, Prompt and NewPage each read the flag,
// which keeps the page texts free of mode checks.
constexpr std::size_t PageWidth = 63;

// The pages as plain text (--help): no clearing, no prompts, no filling blanks.
bool plainText = false;

// Pads on the screen and trims as plain text. The width counts bytes, and the texts write each
// special letter as a single byte, so bytes match columns. A line longer than PageWidth is kept
// whole.
std::string Filled(std::string_view text) {
  std::string line(text);
  if (plainText) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  if (line.size() < PageWidth) line.append(PageWidth - line.size(), ' ');
  return line;
}

// An empty entry is an empty line.
void Lines(std::initializer_list<std::string_view> lines) {
  // An empty entry skips Filled, which would otherwise turn it into 63 blanks on the screen.
  for (std::string_view line : lines) OutLn(line.empty() ? std::string() : Filled(line));
}

// Ends a page; as plain text the page's own last, empty line parts it from the next.
void Prompt(std::string_view text) {
  if (plainText) return;
  Out(text);
  WaitForReturn();
}

void NewPage() {
  if (!plainText) ClearScreen();
}

}  // namespace

// The text has 46 characters, so the screen form gets 17 blanks behind it; with plainText set it
// stays at 46.
std::string BannerLine() { return Filled("Termwerk  Version 1.0  -  Rechnen mit Spektren"); }

void PrintVersion() {
  plainText = true;
  // BannerLine has already run through Filled, and a second pass changes nothing in either mode.
  OutLn(Filled(BannerLine()));
  plainText = false;
}

// The flag has to be set before ShowCalcUsage starts, since its first step, NewPage, already
// depends on it.
void PrintCalcUsage() {
  plainText = true;
  ShowCalcUsage();
  plainText = false;
}

void ShowCalcUsage() {
  NewPage();
  OutLn(Filled(BannerLine()));
  Lines({
      "",
      "Das Programm erlaubt praktisch alle mathematischen Operationen",
      "auf Spektren im ASCII-Format (x-Spalte, y-Spalte), diese werden",
      "in der Form eines normalen Rechenausdrucks angegeben:",
      "",
      "Aufruf z.B.: Termwerk_[<Name>]_=_<Ausdruck>",
  });
  // On the screen this writes a full row of blanks, unlike the "" entries; as plain text it is
  // trimmed to an empty line.
  OutLn(Filled(std::string(PageWidth, ' ')));
  Lines({
      "  <Name>       = Dateiname{.Erweiterung}",
      "                      Standardvorgabe .ASC",
      "  <Ausdruck>   = <Operand>|<Gruppe>|",
      "                   <Ausdruck>_<Operator>_<Ausdruck>",
      "  <Operand>    = <Zahl>|<Spektrum>|<KonstFeld>",
      "  <Spektrum>   = [f<Name>{:x<Zahl>}{:y<Zahl>}{:i<Zahl>}]",
      "                      Standardvorgabe x1 y2 i1 (= jede Zeile)",
      "  <KonstFeld>  = [<xStart>:<xEnde>{:<xDelta>}]",
      "  <xStart>     = s<Zahl>",
      "  <xEnde>      = e<Zahl>",
      "  <xDelta>     = d<Zahl>",
      "  <Gruppe>     = {<GrOperator>}(_<Ausdruck>_)",
      "  <GrOperator> = -|lg|ln|exp|dxp|sqr|sqrt|sin|cos|tan|atan",
      "  <Operator>   = +|-|*|/",
      "",
  });
  // The prompt must come before the next NewPage, or the page would be cleared before anyone could
  // read it.
  Prompt("... Seite 2 mit RETURN");

  NewPage();
  // Some literals are split after an escape such as "\x81" because a hex escape takes in every hex
  // digit that follows: the "c" of "cke" or the "b" of "ber" would become part of the number.
  // Before letters like "n" or "r" no split is needed.
  Lines({
      "- Parameter in geschweiften Klammern {} k\x94nnen bei Bedarf ange-",
      "  geben werden, sind jedoch nicht notwendig",
      "- Ausdr\x81" "cke die durch senkrechte Striche | getrennt sind, sind",
      "  wahlweise anzugeben, z.B. + oder - oder * oder /",
      "- wichtig: statt Unterstriche (_) sind beim Programmaufruf",
      "  Leerzeichen zu verwenden um Fehler bei der Auswertung des",
      "  Ausdrucks zu vermeiden",
      "",
      "Beispiele:",
      "  Addition von zwei Spektren test1.asc und test2.asc :",
      "    [test] = [ftest1] + [ftest2]",
      "  Umrechnung eines Spektrums von %T in ABS :",
      "    [test] = 1 / lg( [ftest.asc:x1:y3] / 100)",
      "  Umrechnung eines Spektrums von %T in SKM-Funktion :",
      "    [test] = sqr( 1 - ([ftest] / 100) / ( 2 * ([ftest] / 100) )",
      "  Mittelung \x81" "ber drei Einzelspektren :",
      "    [test] = ( [ftest1] + [ftest:2] + [ftest3] ) / 3",
      "",
      "- \x81" "berlappen sich Spektren nur teilweise, wird nur dieser Be-",
      "  reich ber\x81" "cksichtigt",
      "- stimmen die x-Werte nicht \x81" "berein, werden die zugeh\x94rigen",
      "  y-Werte durch Interpolation ermittelt",
      "",
  });
  Prompt("... Seite 3 mit RETURN");

  NewPage();
  Lines({
      "- das Programm kann in der vorliegenden Form Spektren mit bis",
  });
  // Goes straight to OutLn, so it gets no padding in either mode; that is why the list of lines is
  // broken in two around it.
  OutLn("  zu so vielen Werten bearbeiten, wie der Speicher fa\xE1t");
  Lines({
      "- da das Programm sehr viel Speicher ben\x94tigt, k\x94nnen die fol-",
      "  genden beiden Fehlermeldungen auftreten:",
      "",
      "                 Runtime Error 203 at ... (= HeapOverflow)",
      "             und Runtime Error 202 at ... (= StackOverflow)",
      "",
      "  in beiden F\x84llen sollten entweder evt. resident geladene",
      "  Programme (z.B. SideKick) entfernt werden, oder der",
      "  Rechenausdruck auf mehrere Teilschritte aufgeteilt werden",
      "",
  });
  // No NewPage follows, so this function leaves the third page standing after the wait.
  Prompt("... weiter mit RETURN");
}

}  // namespace termwerk
