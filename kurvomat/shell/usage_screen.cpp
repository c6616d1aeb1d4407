// The two text pages that explain the command-line parameters.
#include "kurvomat/shell/usage_screen.h"

#include <string>
#include <vector>

#include "kurvomat/spectra/banner.h"
#include "kurvomat/spectra/exit_codes.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace kurvomat {
namespace {

// Rows 3 to 24 of page 1; row 1 is the banner.
const char* const PageOne[] = {
    "",
    "Aufruf: <Kurvomat> par1 par2 ...",
    "",
    "Parameter:",
    "x<n>     : Array fuer die x-Achse",
    "y<n>     : Array fuer die y-Achse",
    "lx<name> : Label fuer die x-Achse",
    "ly<name> : Label fuer die y-Achse",
    "s<symbol>: Plotsymbol (s alleine: kein Symbol (Default))",
    "i<-1..6> : Art der Linie (-1: Durchgezogen (Default); 0: Nur Punkte",
    "           > 0: siehe Plotterhandbuch",
    "f<name>  : Dateiname fuer Input. Default-Extension \".asc\"",
    "           Wildcards sind erlaubt. (z.B.: \"f*.dat\")",
    "p<name>  : Dateiname fuer das HPGL-Plotfile. Default-Extension \".plt\"",
    "ex, ey   : Exponent ist 0 fuer diese Achse",
    "t<n>       : Liest nur jede n-te Zeile. Default: 1",
    "g<n>       : Gl\x84ttungsfaktor (n=1: keine) Default: 1. Vorsicht!",
    "nf       : Keine Filenames am unteren Graphikrand",
    "kx<n>    : n-Nackommastellen f\x81r x-Achse. ky<n> f\x81r y-Achse",
    "+        : Addiert Array zu vorhergehendem! Dimensionen beachten!",
    "",
    "z.B.: Kurvomat x1 y3 lxph lycads s* fco2 + y4 fco2 pplot",
};

// Rows 2 to 16 of page 2.
const char* const PageTwo[] = {
    "",
    "Sondersymbole: Zur Erzielung eines besseren Plotbildes k\x94nnen folgende",
    "Symbole mit dem s-Parameter eingegeben werden:",
    "*: Kreuz, o: Kreis, +: Plus, d: Diamant, v: Viereck, ^: Dreieck",
    "",
    "b<name>  : Die Kommandozeilenparameter k\x94nnen auch in eine eigene",
    "           Datei geschrieben werden, so da\xE1 eine u.U. f\x81r eine DOS-",
    "           Zeile zu lange Zeile auf mehrere Zeilen aufgeteilt werden",
    "           kann. Z.B.: Kurvomat bplot1. Default-Extension \".kvp\"",
    "r<name>  : Eine abgespeicherte Graphic kann damit wieder eingelesen",
    "           werden. Default-Extension \".kvg\"",
    "d<./p/,/k>: Dezimaltrennzeichen: \".\" oder \",\". Voreinstellung: \".\"",
    "v11      : Einlesen von Dateien der Version 1.1",
    "na       : Keine Automatische Neuskalierung; Werte des letzten",
    "           Programmaufrufes werden benutzt",
};

// The background is set before ClrScr because clearing fills the screen with the current
// background colour; the text colour matters only for what is written afterwards.
void StartPage() {
  platform::TextBackground(0);
  platform::ClrScr();
  platform::TextColor(7);
}

}  // namespace

// Builds the rows without touching the screen, so ShowUsage and PrintUsage share one source. The
// banner is the first row of either page, which PrintUsage relies on. A page number other than 1
// gives page 2.
std::vector<std::string> UsagePage(int page) {
  std::vector<std::string> lines{std::string(ProgramBanner)};
  if (page == 1) {
    // Each row is copied into a string of its own, since the call line is padded to 60 columns and
    // the row is then moved into the result.
    for (std::string line : PageOne) {
      if (line.starts_with("Aufruf:")) line.resize(60, ' ');
      lines.push_back(std::move(line));
    }
    // The limit comes from MaxSpectra, so the text follows the constant. With the banner and the
    // 22 rows of PageOne this makes 24 rows; one more would reach row 25, where ShowUsage puts its
    // prompt.
    lines.push_back("Es koennen bis zu " + std::to_string(MaxSpectra) +
                    " Arrays von verschiedenen Dateien eingelesen werden.");
  } else {
    lines.insert(lines.end(), std::begin(PageTwo), std::end(PageTwo));
  }
  return lines;
}

void ShowUsage() {
  StartPage();
  for (const std::string& line : UsagePage(1)) platform::WriteLn(line);
  // The prompt is placed by position, independent of the page's length, and uses Write because a
  // line end on the bottom row could scroll the page.
  platform::GotoXY(1, 25);
  platform::Write("Seite 2: <Taste>");
  // Only one code is taken here. An extended key delivers two, so its second code stays waiting
  // and answers the ReadKey of page 2 at once.
  platform::ReadKey();

  StartPage();
  for (const std::string& line : UsagePage(2)) platform::WriteLn(line);
  platform::GotoXY(1, 25);
  platform::Write("<Taste>");
  // ReadKey gives 0 for the first code of an extended key; in that case the second code is still
  // unread when the function returns.
  if (platform::ReadKey() != 0) platform::Halt(ExitNormal);
}

void PrintUsage() {
  // Both pages as one text, the banner once; blanks that only filled a screen row go.
  std::vector<std::string> lines = UsagePage(1);
  const std::vector<std::string> second = UsagePage(2);
  // Starting at begin() + 1 leaves out the second banner; the vector is never empty, because
  // UsagePage puts the banner in before anything else.
  lines.insert(lines.end(), second.begin() + 1, second.end());
  for (std::string& line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // An empty row still gets its line end, so the blank lines between the paragraphs survive the
    // trimming.
    platform::StdOut(line + "\n");
  }
  platform::FlushStd();
}

}  // namespace kurvomat
