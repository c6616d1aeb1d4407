// Reference files and the switch that remakes them.
#include "support/reference_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "support/test_support.h"

namespace testing_support {

// Decides whether a test's output is compared with its stored file or replaces it.
// ExpectMatchesReference asks the environment switch on each call; a rewrite also removes the old
// -ACTUAL file, while a mismatch creates it beside the reference.
bool UpdatingReferences() {
  const char* value = std::getenv("KURVOMAT_UPDATE_REFERENCES");
  return value != nullptr && std::string_view(value) == "1";
}

std::string ActualPath(const std::string& reference) {
  const std::filesystem::path p(reference);
  // Only the last extension is split off: a/b.tar.gz becomes a/b.tar-ACTUAL.gz.
  return (p.parent_path() / (p.stem().string() + "-ACTUAL" + p.extension().string())).string();
}

void ExpectMatchesReference(const std::string& reference, const std::string& actual) {
  const bool exists = std::filesystem::exists(reference);
  if (UpdatingReferences() || !exists) {
    WriteFileBytes(reference, actual);
    std::error_code ignored;
    std::filesystem::remove(ActualPath(reference), ignored);
    if (!exists && !UpdatingReferences()) {
      ADD_FAILURE() << "no reference yet; written " << reference << ": look at it, then commit it";
    }
    return;
  }
  const std::string expected = ReadFileBytes(reference);
  if (expected == actual) return;
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  WriteFileBytes(ActualPath(reference), actual);
  // With a difference at byte 50 the excerpt runs from byte 30 for up to 60 bytes; at byte 7 it
  // starts at 0.
  ADD_FAILURE() << reference << ": first difference at byte " << at << " (output near \""
                << actual.substr(at > 20 ? at - 20 : 0, 60) << "\"); the output is in "
                << ActualPath(reference);
}

}  // namespace testing_support
