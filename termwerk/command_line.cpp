// ReadCommand and the parameter file.
#include "termwerk/command_line.h"

#include "platform/console.h"
#include "platform/files.h"
#include "termwerk/stop.h"

namespace termwerk {

// Gathers the assignment's text into the buffer, from the arguments if the first holds a "[",
// otherwise from the lines of a parameter file, and then takes the result name and the "=" off the
// front. ReadCommand drives the other functions; what it returns is only the start of the
// expression, and the caller must go on with the same buffer for the rest.
bool AssignmentOnCommandLine(const Arguments& args) {
  return !args.empty() && args.front().find('[') != std::string::npos;
}

std::string ParameterFileName(std::string_view firstArgument) {
  std::string name(firstArgument);
  if (name.find('.') == std::string::npos) name += ".par";
  return name;
}

bool ReadParameterLines(const std::string& name, std::vector<std::string>& lines) {
  if (platform::ReadPersonTextLines(name, lines) != platform::DosError::None) return false;
  if (lines.empty()) lines.emplace_back();
  return true;
}

std::string ReadCommand(const Arguments& args, ExprBuffer& buffer, std::string& resultName) {
  // Each piece carries its blank, so an argument that overflows warns once, not twice.
  if (AssignmentOnCommandLine(args)) {
    for (const std::string& arg : args) buffer.BufferAppend(arg + ' ');
  } else {
    // Without arguments the name becomes ".par"; RunCalculator shows the usage pages before it
    // gets that far.
    std::string name = ParameterFileName(args.empty() ? std::string_view() : args.front());
    std::vector<std::string> lines;
    if (!ReadParameterLines(name, lines)) {
      Stop("Parameterfile " + platform::NameToCp437(name) + " nicht gefunden !");
    }
    for (const std::string& line : lines) buffer.BufferAppend(line + ' ');
  }

  std::string word = buffer.TakeWord();
  std::size_t open = word.find('[');
  std::size_t close = word.find(']');
  // Stop does not return, so both positions are valid from here on.
  if (open == std::string::npos || close == std::string::npos) {
    Stop("Parserfehler, Name der Ausgabedatei erwartet");
  }
  // "[sum]=a+b" has its brackets at 0 and 4, which gives "sum" and, below, "sum.asc". A "]" before
  // the "[" gives an empty name.
  resultName = close > open ? word.substr(open + 1, close - open - 1) : std::string();
  // A device or pipe (/dev/null, /dev/stdout, a FIFO) is the name the user means.
  if (resultName.find('.') == std::string::npos && !platform::NamesInPlaceTarget(resultName)) {
    resultName += ".asc";
  }

  // The "=" may be joined to the name or stand in the word after it; no later word is tried.
  if (word.find('=') == std::string::npos) {
    word = buffer.TakeWord();
    if (word.find('=') == std::string::npos) Stop("Parserfehler, = erwartet");
  }
  // Only the first "=" is cut at: "[sum]=a+b" returns "a+b", and a word that ends with it returns
  // an empty text.
  return word.substr(word.find('=') + 1);
}

}  // namespace termwerk
