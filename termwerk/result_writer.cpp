// The result file writer.
#include "termwerk/result_writer.h"

#include "platform/console.h"
#include "platform/files.h"
#include "termwerk/calc_console.h"
#include "termwerk/command_line.h"
#include "termwerk/sci_text.h"
#include "termwerk/stop.h"

namespace termwerk {

std::vector<std::string> AssignmentLines(const std::vector<std::string>& args) {
  if (AssignmentOnCommandLine(args)) {
    std::string joined;
    for (const std::string& arg : args) joined += arg;
    return {joined};
  }
  std::string name = ParameterFileName(args.empty() ? std::string() : args.front());
  std::vector<std::string> lines;
  if (!ReadParameterLines(name, lines)) {
    Stop("Parameterfile " + platform::NameToCp437(name) + " nicht gefunden !");
  }
  return lines;
}

std::string ResultFileText(const std::vector<std::string>& assignment, const PointArray& array) {
  std::string text;
  for (const std::string& line : assignment) text += "# " + line + "\r\n";
  text += "#\r\n";
  text += "#   x-Werte         y-Werte\r\n";
  // Point lines are written in place: 14 + 2 + 14 characters and CR LF each.
  constexpr std::size_t LineLength = 32;
  std::size_t at = text.size();
  text.resize(at + array.Count() * LineLength);
  for (const Point& point : array.points) {
    char* line = text.data() + at;
    SciTextDoubleTo(line, point.x.AsDouble(), 14);
    line[14] = ' ';
    line[15] = ' ';
    SciTextDoubleTo(line + 16, point.y.AsDouble(), 14);
    line[30] = '\r';
    line[31] = '\n';
    at += LineLength;
  }
  return text;
}

void WriteResultFile(const std::string& name, const std::vector<std::string>& args,
                     const PointArray& array) {
  const std::string shown = platform::NameToCp437(name);
  OutLn("Erstellen der Datei " + shown + " ( " + std::to_string(array.Count()) + " Werte )");
  OutLn();
  // Read before the file is created, so that a missing parameter file leaves nothing behind.
  const std::string text = ResultFileText(AssignmentLines(args), array);
  platform::FlushStd();  // the report comes first where the result goes to standard output too
  // Not synced: the result is computed again from its operands whenever it is lost.
  if (const platform::WriteFailure failure =
          platform::WriteWholeFile(name, text, platform::FileHandle::Sync::None)) {
    Stop((failure->stage == platform::FileFailure::Stage::Open ? "Fehler beim Erstellen der Datei "
                                                              : "Fehler beim Schreiben der Datei ") +
         shown);
  }
}

}  // namespace termwerk
