// The plotter's exit procedure.
#include "kurvomat/shell/exit_procedure.h"

#include <vector>

#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/data_reader.h"
#include "kurvomat/storage/settings_file.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/program_start.h"

namespace kurvomat {
namespace {

platform::ExitProc previousExitProc = nullptr;
std::vector<std::string> unwrittenFiles;
std::string refusedParameter;

// Column 1, two lines below the cursor's line (scrolling at the bottom of the screen).
void TwoLinesDown() {
  platform::WriteLn();
  platform::WriteLn();
}

std::string UnwrittenText(std::string_view fileName, const platform::FileFailure& failure) {
  return "Datei \"" + platform::NameToCp437(fileName) + "\" konnte nicht geschrieben werden: " +
         platform::FailureText(failure);
}

void ExitProcedure() {
  platform::SetExitProc(previousExitProc);
  platform::LeaveGraphics();
  TwoLinesDown();
  const int code = platform::ExitCode();
  for (const std::string& line : unwrittenFiles) platform::ReportLine(line);
  if (code == ExitNormal) {
    if (const platform::WriteFailure failure = SaveSettings(TheDisplayParams())) {
      platform::ReportLine(UnwrittenText(SettingsFileName, *failure));
    }
  } else if (platform::RunErrorText().empty()) {
    // A run-time error (the plot file could not be written, say) shares the numbers 2 to 5
    // with the codes of the table; its own report follows, and the table's message would
    // name a cause that never happened.
    const std::string message =
        ExitMessage(code, platform::NameToCp437(TheReaderSettings().filePattern));
    if (code == ExitBadParameter && !refusedParameter.empty()) {
      platform::WriteLn(message);
      platform::StdErr(message + " \"" + platform::NameToCp437(refusedParameter) + "\"\n");
    } else if (!message.empty()) {
      platform::ReportLine(message);
    }
    // Nobody sees the screen: standard error says how to run without one.
    const std::string hint = code == ExitGraphics ? platform::NoScreenHint() : std::string();
    if (!hint.empty()) platform::StdErr(hint + "\n");
  }
  if (code != ExitNormal) {
    TwoLinesDown();
    platform::Write("<Taste>");
    if (!platform::ExitWaitSkipped()) platform::ReadKey();
  }
}

}  // namespace

std::string ExitMessage(int code, std::string_view filePattern) {
  const std::string pattern(filePattern);
  switch (code) {
    case ExitFileNotFound: return "Datei \"" + pattern + "\" nicht gefunden!";
    case ExitGraphics: return "Graphiktreiberfehler!";
    case ExitShortList: return "Liste mit weniger als 2 Elementen!";
    case ExitBadNumber: return "Fehler beim Lesen der Datei \"" + pattern + "\"!";
    case ExitBadParameter: return "Falscher Kommandozeilen-Parameter!";
    case ExitUnequalLength: return "Addierende Listen sind von ungleicher L\x84nge!";
    case ExitNestedArgumentFile: return "B-Parameter kann nicht verschachtelt werden!";
    case ExitRestoreNotFirst: return "R-Parameter mu\xE1 an 1. Stelle stehen!";
    default: return {};
  }
}

void InstallExitProcedure() {
  previousExitProc = platform::GetExitProc();
  platform::SetExitProc(ExitProcedure);
}

void ReportUnwrittenFile(std::string_view fileName, const platform::FileFailure& failure) {
  unwrittenFiles.push_back(UnwrittenText(fileName, failure));
}

void NameRefusedParameter(std::string_view parameter) { refusedParameter = parameter; }

void ResetExitProcedure() {
  previousExitProc = nullptr;
  unwrittenFiles.clear();
  refusedParameter.clear();
  platform::SetExitProc(nullptr);
}

}  // namespace kurvomat
