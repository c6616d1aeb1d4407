// Names of the files the plotter writes, and whether a file exists.
#include "kurvomat/shell/output_name.h"

#include "platform/files.h"

namespace kurvomat {

std::string BuildOutputName(std::string_view base, std::string_view defaultExtension,
                            bool forceExtension) {
  if (!forceExtension && platform::NamesInPlaceTarget(base)) return std::string(base);
  const platform::PathParts parts = platform::SplitPath(base);
  std::string result = parts.dir + (parts.name.empty() ? std::string("Exit") : parts.name);
  result += (!parts.ext.empty() && !forceExtension) ? parts.ext : std::string(defaultExtension);
  return result;
}

bool FileExists(std::string_view name) {
  if (platform::WrittenInPlace(name)) return false;  // written in place, nothing is replaced
  platform::FileHandle file;
  return file.OpenRead(platform::ResolveName(name)) == platform::DosError::None;
}

}  // namespace kurvomat
