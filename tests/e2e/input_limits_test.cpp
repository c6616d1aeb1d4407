// Whole plotter runs on inputs that could loop or grow without end: an argument file that
// names itself ends at once with the nesting message, whatever its letter case.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

const std::string Kurvomat = std::string(TEST_BIN_DIR) + "/kurvomat";

TEST(InputLimitsRunTest, ArgumentFileThatNamesItselfEndsWithCode8) {
  struct Case {
    const char* name;
    const char* content;
    const char* parameter;
  };
  const Case cases[] = {
      {"itself among other parameters", "# names itself\nx1 y2 bself\nfmess\n", "bself"},
      {"itself as its only line", "bself\n", "bself"},
      {"itself in other letters", "BSELF.KVP\n", "BSelf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFileBytes(dir.File("mess.asc"), "0 1\n1 2\n");
    WriteFileBytes(dir.File("self.kvp"), c.content);
    const ProcessResult r =
        RunProcess(Kurvomat, {c.parameter}, dir.Path().string(), {{"KURVOMAT_VIDEO", "headless"}});
    EXPECT_EQ(r.exitCode, 8);
    EXPECT_EQ(r.err, "B-Parameter kann nicht verschachtelt werden!\n");
  }
}

}  // namespace
