// The two text pages that explain the command-line parameters.
#include "kurvomat/shell/usage_screen.h"

#include <string>

#include "kurvomat/shell/banner.h"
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

void StartPage() {
  platform::TextBackground(0);
  platform::ClrScr();
  platform::TextColor(7);
  platform::WriteLn(ProgramBanner);
}

}  // namespace

void ShowUsage() {
  StartPage();
  for (std::string line : PageOne) {
    if (line.starts_with("Aufruf:")) line.resize(60, ' ');
    platform::WriteLn(line);
  }
  platform::WriteLn("Es koennen bis zu " + std::to_string(MaxSpectra) +
                    " Arrays von verschiedenen Dateien eingelesen werden.");
  platform::GotoXY(1, 25);
  platform::Write("Seite 2: <Taste>");
  platform::ReadKey();

  StartPage();
  for (const char* line : PageTwo) platform::WriteLn(line);
  platform::GotoXY(1, 25);
  platform::Write("<Taste>");
  if (platform::ReadKey() != 0) platform::Halt(0);
}

}  // namespace kurvomat
