// Modules of a program: shared objects built with it and loaded only when their work comes
// up, so that a run that never needs them never loads them or the libraries they pull in.
//
// A module is looked for next to the executable, then in ../lib/kurvomat/ relative to it (the
// installed layout and the build tree's: programs in bin/, modules in lib/kurvomat/). It is
// loaded once, with every symbol bound at once (a module that does not fit the program fails
// here, not in the middle of a run), and stays loaded to the end of the process.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder of the modules relative to the top of an installation or of the build tree.
inline constexpr std::string_view ModuleDir = "lib/kurvomat";

// The address of the module's entry, or nullptr with why (German): the module is missing,
// does not load or has no such entry. Every call loads afresh only what is not loaded yet.
[[nodiscard]] void* LoadModuleEntry(std::string_view fileName, const char* entryName,
                                    std::string& why);

}  // namespace platform
