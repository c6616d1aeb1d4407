// The result file writer.
#include "termwerk/result_writer.h"

#include <algorithm>
#include <memory>
#include <string_view>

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

namespace {

// A point line: SciText(x, 14), two blanks, SciText(y, 14), CR LF.
constexpr std::size_t LineLength = 32;
// Points written at a time: the file goes out in pieces of about a megabyte, so that a result
// of any length needs no second copy of itself in memory.
constexpr std::size_t ChunkPoints = 32768;

std::string HeaderText(const std::vector<std::string>& assignment) {
  std::string text;
  for (const std::string& line : assignment) text += "# " + line + "\r\n";
  text += "#\r\n";
  text += "#   x-Werte         y-Werte\r\n";
  return text;
}

// The lines of `count` points from index `first` (from 0), written at `out`.
void WritePointLines(char* out, const PointArray& array, std::size_t first, std::size_t count) {
  for (std::size_t i = first; i < first + count; ++i, out += LineLength) {
    const Point& point = array.points[i];
    char* line = out;
    SciTextDoubleTo(line, point.x.AsDouble(), 14);
    line[14] = ' ';
    line[15] = ' ';
    SciTextDoubleTo(line + 16, point.y.AsDouble(), 14);
    line[30] = '\r';
    line[31] = '\n';
  }
}

}  // namespace

std::string ResultFileText(const std::vector<std::string>& assignment, const PointArray& array) {
  std::string text = HeaderText(assignment);
  const std::size_t header = text.size();
  text.resize(header + array.Count() * LineLength);
  WritePointLines(text.data() + header, array, 0, array.Count());
  return text;
}

void WriteResultFile(const std::string& name, const std::vector<std::string>& args,
                     const PointArray& array) {
  const std::string shown = platform::NameToCp437(name);
  OutLn("Erstellen der Datei " + shown + " ( " + std::to_string(array.Count()) + " Werte )");
  OutLn();
  // Read before the file is created, so that a missing parameter file leaves nothing behind.
  const std::string header = HeaderText(AssignmentLines(args));
  platform::FlushStd();  // the report comes first where the result goes to standard output too
  // Not synced: the result is computed again from its operands whenever it is lost.
  platform::FileHandle file;
  if (file.Create(name, platform::FileHandle::Sync::None) == platform::DosError::None) {
    const std::size_t count = array.Count();
    // One piece's room, left unfilled: every byte of it is written before it goes out.
    const std::size_t room = header.size() + std::min(ChunkPoints, count) * LineLength;
    const auto piece = std::make_unique_for_overwrite<char[]>(room);
    std::copy(header.begin(), header.end(), piece.get());
    std::size_t at = header.size();  // the header goes out with the first piece
    std::size_t first = 0;
    do {
      const std::size_t now = std::min(ChunkPoints, count - first);
      WritePointLines(piece.get() + at, array, first, now);
      first += now;
      // The handle keeps an error; Close drops the data then.
      if (!file.Write(std::string_view(piece.get(), at + now * LineLength))) break;
      at = 0;
    } while (first < count);
    file.Close();
  }
  if (const platform::WriteFailure failure = file.Failure()) {
    Stop((failure->stage == platform::FileFailure::Stage::Open ? "Fehler beim Erstellen der Datei "
                                                              : "Fehler beim Schreiben der Datei ") +
         shown);
  }
}

}  // namespace termwerk
