// The converter's arguments, reading the plot file, the notes on standard error and writing the
// picture (replacing the target only when the whole picture is written).
#include "kvplot/kvplot.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "kurvomat/output/hpgl_reader.h"
#include "kurvomat/output/pen_table.h"
#include "kurvomat/output/picture_render.h"
#include "kurvomat/output/plot_output.h"
#include "kurvomat/spectra/banner.h"
#include "platform/console.h"
#include "platform/files.h"

namespace kvplot {

namespace {

using kurvomat::PictureFormat;

// Turns one HPGL file into one picture in a fixed sequence: check the arguments, read the whole
// input into memory, parse it, then render through a write callback into a file or standard
// output. Each stage that fails prints a line on standard error and ends Run with an exit status.
// Unknown commands are only reported, while damaged input is still drawn and changes the status at
// the very end. The helpers before Run map format names, word the errors and read the input.
constexpr std::string_view UsageText =
    "Aufruf: kvplot [--dpi N] [--format pdf|svg|png] EINGABE AUSGABE\n"
    "\n"
    "Zeichnet eine HPGL-Plotdatei (von Kurvomat oder einem anderen Programm) als PDF-, SVG-\n"
    "oder PNG-Datei. Das Format folgt der Endung von AUSGABE (.pdf, .svg, .png) oder --format.\n"
    "\n"
    "  --dpi N        Auflösung einer PNG-Datei in Punkten pro Zoll (Vorgabe 300)\n"
    "  --format F     pdf, svg oder png; nötig, wenn AUSGABE \"-\" ist\n"
    "  --help, -h     diese Hilfe\n"
    "  --version      die Version\n"
    "\n"
    "EINGABE \"-\" liest die Standardeingabe, AUSGABE \"-\" schreibt auf die Standardausgabe.\n"
    "Die Farben der Stifte setzt KURVOMAT_PENS, z. B. KURVOMAT_PENS=\"1=#000000,2=#1f77b4\".\n"
    "\n"
    "Status: 0 gezeichnet (unbekannte Befehle werden mit einer Meldung übersprungen),\n"
    "1 Datei beschädigt (gezeichnet, was lesbar war) oder nicht les- oder schreibbar,\n"
    "2 falscher Aufruf.\n";

// Notes of unknown commands beyond this many are counted, not listed.
constexpr std::size_t MaxUnknownNotes = 20;

void Error(const std::string& text) { std::fprintf(stderr, "kvplot: %s\n", text.c_str()); }

// Returns the exit status so that a caller can report and leave in one return statement.
int UsageError(const std::string& text) {
  Error(text + " (kvplot --help zeigt den Aufruf)");
  return Usage;
}

// The comparison is exact, so "PDF" in capitals gives nullopt, which Run reports as an unknown
// format.
std::optional<PictureFormat> FormatNamed(std::string_view name) {
  if (name == "pdf") return PictureFormat::Pdf;
  if (name == "svg") return PictureFormat::Svg;
  if (name == "png") return PictureFormat::Png;
  return std::nullopt;
}

// Why a file failed, for the terminal.
std::string Reason(const platform::FileHandle& file) {
  const platform::WriteFailure failure = file.Failure();
  return platform::Cp437ToUtf8(failure ? platform::FailureText(*failure) : "Ein-/Ausgabefehler");
}

// Appends to out block by block. On failure error holds the text to print, and out may already
// contain the part read before the error, so the caller must not use it.
bool ReadAll(const std::string& name, std::string& out, std::string& error) {
  if (name == "-") {
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) out.append(buffer, n);
    // fread returns 0 at the end of input and on an error alike; only ferror tells the two apart.
    if (std::ferror(stdin)) {
      error = "Standardeingabe nicht lesbar";
      return false;
    }
    return true;
  }
  platform::FileHandle file;
  if (file.OpenRead(name) != platform::DosError::None) {
    error = name + ": " + Reason(file);
    return false;
  }
  std::uint8_t buffer[1 << 16];
  std::size_t n = 0;
  while ((n = file.Read(buffer)) > 0) out.append(reinterpret_cast<const char*>(buffer), n);
  // The loop also stops on a count of 0 after a failed read, so the error has to be checked before
  // the text counts as complete.
  if (file.Error() != platform::DosError::None) {
    error = name + ": " + Reason(file);
    return false;
  }
  file.Close();
  return true;
}

struct Options {
  std::string in, out;
  std::optional<PictureFormat> format;
  double dpi = kurvomat::DefaultDpi;
};

}  // namespace

// The input is read and parsed before the output is created, so wrong arguments or an unreadable
// input leave an existing target untouched.
int Run(const std::vector<std::string>& args) {
  Options options;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Arguments are handled from left to right: help ends the run at once, but a wrong option
    // standing before it is reported first.
    if (a == "--help" || a == "-h") {
      std::fwrite(UsageText.data(), 1, UsageText.size(), stdout);
      return Converted;
    }
    if (a == "--version") {
      std::printf("kvplot %.*s\n", static_cast<int>(kurvomat::ProgramVersion.size()),
                  kurvomat::ProgramVersion.data());
      return Converted;
    }
    if (a == "--dpi" || a == "--format") {
      if (i + 1 >= args.size()) return UsageError(a + " ohne Wert");
      // Takes the next argument whatever it looks like and steps over it: in "--dpi --help" the
      // second word is the value, and is refused as a number.
      const std::string& value = args[++i];
      if (a == "--format") {
        options.format = FormatNamed(value);
        if (!options.format) return UsageError("unbekanntes Format \"" + value + "\"");
        continue;
      }
      int dpi = 0;
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), dpi);
      // from_chars stops at the first character that is no digit, so the end pointer must be
      // compared too: "300x" parses as 300 but stops before the x and is refused. A number too
      // large for int sets ec.
      if (ec != std::errc() || ptr != value.data() + value.size() || dpi < 1 || dpi > 10000) {
        return UsageError("--dpi braucht eine ganze Zahl von 1 bis 10000");
      }
      options.dpi = dpi;
      continue;
    }
    // A lone "-" passes as a file name because it stands for a standard stream.
    if (a.size() > 1 && a[0] == '-') return UsageError("unbekannte Option \"" + a + "\"");
    files.push_back(a);
  }
  if (files.size() != 2) return UsageError("EINGABE und AUSGABE erwartet");
  options.in = files[0];
  options.out = files[1];
  // An explicit format wins over the ending: "--format png" with the name bild.pdf writes PNG
  // data. Standard output has no ending to go by.
  if (!options.format) {
    if (options.out == "-") return UsageError("AUSGABE \"-\" braucht --format");
    options.format = kurvomat::PictureFormatOfName(options.out);
    if (!options.format) {
      return UsageError(options.out + ": Endung unbekannt (.pdf, .svg oder .png)");
    }
  }
  if (!kurvomat::PicturesAvailable()) {
    Error("PDF, SVG und PNG sind in diesem Programm nicht eingebaut (ohne cairo gebaut)");
    return Damaged;
  }

  std::string text;
  std::string readError;
  if (!ReadAll(options.in, text, readError)) {
    Error(readError);
    return Damaged;
  }
  const kurvomat::HpglReading reading = kurvomat::ReadHpgl(text);
  // Both branches make a temporary string, whose life the reference extends to the end of Run.
  const std::string& shownIn = options.in == "-" ? std::string("Standardeingabe") : options.in;
  for (std::size_t k = 0; k < reading.unknown.size() && k < MaxUnknownNotes; ++k) {
    const auto& u = reading.unknown[k];
    Error(shownIn + ": unbekannter Befehl " + u.command + " bei Byte " + std::to_string(u.offset) +
          " übersprungen");
  }
  // With 23 unknown commands, the loop lists 20 and this line reports the other 3.
  if (reading.unknown.size() > MaxUnknownNotes) {
    Error(shownIn + ": " + std::to_string(reading.unknown.size() - MaxUnknownNotes) +
          " weitere unbekannte Befehle übersprungen");
  }

  platform::FileHandle file;
  if (options.out != "-") {
    if (file.Create(options.out, platform::FileHandle::Sync::None) !=
        platform::DosError::None) {
      Error(options.out + ": " + Reason(file));
      return Damaged;
    }
  }
  // A short write returns false, which is how the renderer learns that the target failed.
  const auto write = [&](const unsigned char* data, std::size_t size) {
    if (options.out == "-") return std::fwrite(data, 1, size, stdout) == size;
    return file.Write(std::span<const std::uint8_t>(data, size));
  };
  const kurvomat::RenderResult result = kurvomat::RenderPicture(
      reading.picture, kurvomat::ThePenTable(), {*options.format, options.dpi}, write);
  const std::string& shownOut = options.out == "-" ? std::string("Standardausgabe") : options.out;
  // The file is abandoned rather than closed, because Close would complete it and put a partial
  // picture in place of the target.
  if (!result.ok) {
    file.Abandon();
    Error(shownOut + ": nicht geschrieben: " + result.reason);
    return Damaged;
  }
  if (options.out == "-") {
    // Bytes may still sit in the stdout buffer after every fwrite succeeded, so a full disk or
    // closed pipe can show up only at this flush.
    if (std::fflush(stdout) != 0) {
      Error("Standardausgabe: nicht geschrieben");
      return Damaged;
    }
  } else if (file.Close() != platform::DosError::None) {
    Error(options.out + ": " + Reason(file));
    return Damaged;
  }
  // The renderer may lower the resolution of a large PNG; the note names the requested and the
  // used value, and the exit status is unaffected.
  if (*options.format == PictureFormat::Png && result.dpi != options.dpi) {
    Error(shownOut + ": zu groß für " + std::to_string(static_cast<int>(options.dpi)) +
          " dpi, mit " + std::to_string(static_cast<int>(result.dpi)) + " dpi gezeichnet");
  }
  // Checked last so that the readable part is already written when the status reports the damage.
  if (reading.damageCount > 0) {
    Error(shownIn + ": " + reading.damage + "; gezeichnet, was lesbar war");
    return Damaged;
  }
  return Converted;
}

}  // namespace kvplot
