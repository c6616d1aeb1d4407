// The command line and argument files.
#include "kurvomat/shell/command_line.h"

#include <cctype>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "kurvomat/forms/int_field.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/shell/exit_procedure.h"
#include "kurvomat/shell/usage_screen.h"
#include "kurvomat/spectra/banner.h"
#include "kurvomat/spectra/field_text.h"
#include "kurvomat/spectra/data_reader.h"
#include "kurvomat/spectra/exit_codes.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/graphic_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "platform/program_start.h"

namespace kurvomat {
namespace {

bool IsArgumentSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '=';
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 have where char is signed.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

[[noreturn]] void RefuseParameter(std::string_view parameter) {
  NameRefusedParameter(parameter);
  platform::Halt(ExitBadParameter);
}

// The first character of the parameter is the argument letter and is dropped; the rest names the
// file. Its words are appended where the parameter stood, so they count in the positions
// ApplyArgument checks. They do not pass through PathArgumentKind: a path in the file needs its
// letter in front.
void ReadArgumentFile(std::string_view parameter, ObjList& arguments) {
  const std::string name = WithDefaultExtension(parameter.substr(1), ".kvp");
  std::vector<std::string> lines;
  if (platform::ReadPersonTextLines(name, lines) != platform::DosError::None) {
    RefuseParameter(parameter);
  }
  for (const std::string& line : lines) {
    // The view points into the line, which must stay unchanged while its words are cut off the
    // front.
    std::string_view rest(line);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // A '#' starts a comment only as the first character after leading spaces; later in a line it
    // belongs to a word.
    if (!rest.empty() && rest.front() == '#') continue;
    while (!rest.empty()) {
      while (!rest.empty() && IsArgumentSeparator(rest.front())) rest.remove_prefix(1);
      std::size_t end = 0;
      while (end < rest.size() && !IsArgumentSeparator(rest[end])) ++end;
      // Separators at the end of a line leave an empty rest and end == 0, which must not add an
      // empty argument. "x1, y2" gives "x1" and "y2".
      if (end > 0) arguments.Append(std::make_unique<NameNode>(rest.substr(0, end)));
      rest.remove_prefix(end);
    }
  }
}

// 'R', 'B' or 'F' for a command-line parameter that is the path of an existing file, by its
// extension; 0 for any other parameter. Wildcards make a pattern, never a path.
char PathArgumentKind(const std::string& parameter) {
  // Without a slash the first letter decides: "run.kvg" is the argument R with the value "un.kvg",
  // while "./run.kvg" can be a path.
  if (parameter.find('/') == std::string::npos) return 0;
  if (parameter.find_first_of("*?") != std::string::npos) return 0;
  // An argument such as "f/data/a.asc" also contains a slash; as long as no file has that whole
  // name, it keeps its meaning as a letter with a value.
  if (platform::FindFiles(parameter).empty()) return 0;
  std::string ext = platform::SplitPath(parameter).ext;
  for (char& c : ext) c = Upper(c);
  if (ext == ".KVG") return 'R';
  if (ext == ".KVP") return 'B';
  return 'F';
}

// Whole numbers as the parameters give them: decimal or "$" hexadecimal, within the type.
std::optional<std::int32_t> ToInt(std::string_view text, std::int32_t min, std::int32_t max) {
  const std::optional<std::int32_t> v = ParseFormInt(text);
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}
std::optional<std::int16_t> ToInt16(std::string_view text) {
  // Numbers outside 16 bits are refused here, so the cast below cannot change the value: "40000"
  // gives no result.
  const auto v = ToInt(text, -32768, 32767);
  return v ? std::optional<std::int16_t>(static_cast<std::int16_t>(*v)) : std::nullopt;
}

// Applies one argument; false when a number did not convert.
bool ApplyArgument(const NameNode& node, int position, bool& readFiles) {
  const std::string& argument = node.name;
  ReaderSettings& reader = TheReaderSettings();
  DisplayParams& params = TheDisplayParams();
  StartupSwitches& switches = TheStartupSwitches();
  // The argument must not be empty, since substr(1) would throw and argument[0] has no character
  // to offer. CollectArguments and ReadArgumentFile drop empty words, and PathAs puts a letter in
  // front.
  const std::string_view value1 = std::string_view(argument).substr(1);
  const std::string_view value2 = argument.size() >= 2 ? std::string_view(argument).substr(2)
                                                        : std::string_view();
  const char second = argument.size() >= 2 ? Upper(argument[1]) : '\0';

  switch (Upper(argument[0])) {
    case 'R': {
      // The position counts arguments after argument files are expanded. "v11" sets version11First
      // only in first place, so "v11" followed by "r..." is the one way to restore from second
      // place.
      const bool allowed = position == 1 || (position == 2 && switches.version11First);
      if (!allowed) platform::Halt(ExitRestoreNotFirst);
      reader.filePattern =
          node.asWritten ? std::string(value1) : WithDefaultExtension(value1, ".kvg");
      bool error = false;
      RestoreGraphic(reader.filePattern, error);
      if (error) platform::Halt(ExitFileNotFound);
      switches.graphicLoaded = true;
      return true;
    }
    case '+':
      if (TheSpectrumTable().count > 0) reader.addMode = true;
      return true;
    case 'X': {
      const auto n = ToInt16(value1);
      if (n) reader.xColumn = *n;
      return n.has_value();
    }
    case 'Y': {
      const auto n = ToInt16(value1);
      if (n) reader.yColumn = *n;
      return n.has_value();
    }
    case 'T': {
      // Converted like every 16-bit parameter; a negative step is taken as the unsigned
      // number it stands for.
      const auto n = ToInt16(value1);
      // "t-1" passes and is stored as 65535; "t0" is refused.
      if (!n || *n == 0) return false;
      reader.lineStep = static_cast<std::uint16_t>(*n);
      return true;
    }
    case 'S': {
      const std::string symbol = platform::TextToCp437(value1);
      // A bare "s" selects the space, for which the drawing code leaves the symbols out. Of a
      // longer text only the first converted character counts.
      reader.plotSymbol = symbol.empty() ? ' ' : symbol.front();
      return true;
    }
    case 'I': {
      const auto n = ToInt16(value1);
      if (n) reader.lineStyle = *n;
      return n.has_value();
    }
    case 'F':
      // A path found on disk keeps its exact name; otherwise an existing file "/data/run1" would
      // be looked for as "/data/run1.asc".
      reader.filePattern =
          node.asWritten ? std::string(value1) : WithDefaultExtension(value1, ".asc");
      // Only the flag is set, because ProcessCommandLine must bring columnsToRead up to date
      // before the file is read.
      readFiles = true;
      return true;
    case 'L':
      (second == 'X' ? params.XLabel : params.YLabel) =
          FitTextField(value2, AxisLabelCapacity, second == 'X' ? "X-Label" : "Y-Label");
      return true;
    case 'P':
      // A device or pipe (/dev/null, a FIFO) is the name the user means. The field keeps
      // what fits; the files are still named by the whole name.
      params.givenPlotFileName = platform::NamesInPlaceTarget(value1)
                                     ? std::string(value1)
                                     : WithDefaultExtension(value1, ".plt");
      params.PlotFileName =
          FitNameField(params.givenPlotFileName, PlotFileNameCapacity, "Plotdatei");
      return true;
    case 'E':
      (second == 'X' ? TheExponentSwitches().fixedX : TheExponentSwitches().fixedY) = true;
      return true;
    case 'G': {
      const auto n = ToInt(value1, 0, 65535);
      // Zero is raised to 1, so "g0" and "g1" have the same effect.
      if (n) reader.binCount = static_cast<std::uint16_t>(*n == 0 ? 1 : *n);
      return n.has_value();
    }
    case 'N':
      if (second == 'F') params.ShowFileNames = false;
      if (second == 'A') switches.keepLastScaling = true;
      return true;
    case 'K': {
      const auto n = ParseFormInt(value2);
      if (n) (second == 'X' ? params.XDecimals : params.YDecimals) = *n;
      return n.has_value();
    }
    case 'B':
      // CollectArguments has already expanded the B parameters of the command line, so one that
      // arrives here was a word in an argument file. This refusal also keeps argument files from
      // including each other without end.
      platform::Halt(ExitNestedArgumentFile);
    case 'D':
      if (second == '.' || second == 'P') SetDecimalSeparator(reader, '.');
      // In an argument file the comma is a separator, so "d," arrives as a bare "d" and changes
      // nothing; "dk" works in both places.
      if (second == ',' || second == 'K') SetDecimalSeparator(reader, ',');
      return true;
    case 'V':
      if (value1 == "11") {
        Version11Files() = true;
        if (position == 1) switches.version11First = true;
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

StartupSwitches& TheStartupSwitches() {
  static StartupSwitches switches;
  return switches;
}

std::string WithDefaultExtension(std::string_view name, std::string_view extension) {
  std::string result(name);
  // A dot anywhere counts, even in a directory part: "run" becomes "run.asc" with the extension
  // ".asc", but "../run" stays as it is.
  if (result.find('.') == std::string::npos) result += extension;
  return result;
}

std::unique_ptr<NameNode> NameNode::PathAs(char letter, std::string_view path) {
  auto node = std::make_unique<NameNode>("");
  node->name = letter + std::string(path);
  node->asWritten = true;
  return node;
}

void CollectArguments(ObjList& arguments) {
  for (int i = 1; i <= platform::ParamCount(); ++i) {
    const std::string parameter = platform::ParamStr(i);
    // The path test comes before the letter test, so an existing "b/x.asc" is a data file and not
    // an argument file named "/x.asc".
    switch (PathArgumentKind(parameter)) {
      case 'R': arguments.Append(NameNode::PathAs('r', parameter)); continue;
      case 'F': arguments.Append(NameNode::PathAs('f', parameter)); continue;
      // ReadArgumentFile drops the first character, so a letter is put in front to keep the path
      // whole.
      case 'B': ReadArgumentFile("b" + parameter, arguments); continue;
      default: break;
    }
    if (parameter.empty()) continue;
    if (Upper(parameter[0]) != 'B') {
      arguments.Append(std::make_unique<NameNode>(parameter));
    } else {
      ReadArgumentFile(parameter, arguments);
    }
  }
}

void ProcessCommandLine() {
  platform::ClrScr();
  platform::WriteLn(ProgramBanner);
  // The text needs at most 17 + 20 + 6 characters and the terminator, 44 bytes, even for the
  // largest 64-bit size.
  char memory[64];
  std::snprintf(memory, sizeof memory, "Freier Speicher: %6zu Bytes", platform::MemAvail());
  platform::WriteLn(memory);

  if (platform::ParamCount() == 0 || platform::ParamStr(1) == "?") {
    // Pages nobody sees would wait for a key nobody types.
    if (!platform::NoScreenHint().empty()) platform::Halt(ExitGraphics);
    ShowUsage();
    platform::Halt(ExitUsage);
  }

  ObjList arguments;
  // Arguments are all collected before the first is applied, so an unreadable argument file ends
  // the program before any data is read.
  CollectArguments(arguments);
  int position = 0;
  for (const ListNode& entry : arguments) {
    // The cast relies on CollectArguments putting nothing but NameNode objects into the list.
    const auto& node = static_cast<const NameNode&>(entry);
    ++position;
    bool readFiles = false;
    if (!ApplyArgument(node, position, readFiles)) RefuseParameter(node.name);
    ReaderSettings& reader = TheReaderSettings();
    // Files are read inside the loop with the settings made so far, so order matters: "x1 y2 fa x3
    // fb" reads a with columns 1 and 2 and b with columns 3 and 2, raising columnsToRead from 2 to
    // 3.
    reader.columnsToRead = std::max(reader.xColumn, reader.yColumn);
    if (readFiles) ReadDataFiles();
  }
}

}  // namespace kurvomat
