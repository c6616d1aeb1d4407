// Names of the files the plotter writes, and whether a file exists.
#pragma once

#include <string>
#include <string_view>

namespace kurvomat {

// Directory + name + extension of the base; an empty name becomes "Exit"; the extension is
// the base's own unless it has none or forceExtension is on, then the default. Names are the
// system's bytes and are never cut. A device or pipe as the base is kept as it is unless
// forceExtension is on.
std::string BuildOutputName(std::string_view base, std::string_view defaultExtension,
                            bool forceExtension);

// The file can be opened for reading and would be replaced (a device or pipe is not).
bool FileExists(std::string_view name);

}  // namespace kurvomat
