// The command line and argument files: parameters turned into an argument list and applied
// from left to right to the reader settings and a few display parameters.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kurvomat/spectra/obj_list.h"

namespace kurvomat {

// One argument, whole: file names in the system's bytes, as the command line gave them or as
// UTF-8 from an argument file.
class NameNode final : public ListNode {
 public:
  explicit NameNode(std::string_view text) : name(text) {}
  // A file given by its path on the command line, as the parameter `letter` ("f" or "r"):
  // the name is kept whole and used as written, without a default extension.
  static std::unique_ptr<NameNode> PathAs(char letter, std::string_view path);
  std::string name;
  bool asWritten = false;
};

// Start-up switches set by parameters.
struct StartupSwitches {
  bool graphicLoaded = false;     // "r<name>": no automatic scaling at start
  bool keepLastScaling = false;   // "na"
  bool version11First = false;    // "v11" was the first argument
};

StartupSwitches& TheStartupSwitches();

// Fills the list from the command line, replacing each "b<name>" by the tokens of its
// argument file (code 6 when it cannot be opened). A command-line parameter holding a "/"
// that names an existing file is that file by its extension: ".kvg" a saved graphic ("r"),
// ".kvp" an argument file ("b"), anything else a data file ("f"); no parameter of the table
// holds a "/" unless it names a file, so a file manager can hand over any path.
// Argument files are read as UTF-8, or as code page 437 when they are not valid UTF-8.
void CollectArguments(ObjList& arguments);

// Shows the banner, the usage screens when there are no parameters or "?" comes first, then
// applies every argument; a wrong parameter ends the program with its code.
void ProcessCommandLine();

// Appends an extension when the name has no ".".
std::string WithDefaultExtension(std::string_view name, std::string_view extension);

}  // namespace kurvomat
