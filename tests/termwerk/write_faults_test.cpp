// Faults while a whole run writes its result file: a full disk from the first byte, a full
// disk and an I/O error in the middle. The older result stays, no partial file or temporary
// is left, and the run ends with one message line and status 1.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_test_hooks.h"
#include "termwerk/calc_test_helpers.h"

namespace termwerk {
namespace {

using termwerk_test::Lines;
using termwerk_test::RunCaptured;
using termwerk_test::ScratchDir;

TEST(WriteFaultsTest, OlderResultSurvivesAndTheRunEndsWithOneMessage) {
  struct Case {
    const char* fault;
    std::int64_t after;  // bytes written before the fault
    int errnoValue;
  };
  // The result of ‹[r] = [s0:e999:d1]› is 1000 lines of 32 bytes.
  const Case cases[] = {
      {"full disk", 0, ENOSPC},
      {"full disk in the middle", 16000, ENOSPC},
      {"I/O error in the middle", 16000, EIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    ScratchDir dir;
    dir.Write("r.asc", "# older\r\n 1.00000E+0000   2.00000E+0000\r\n");
    platform::SetWriteFaultAfter(c.after, c.errnoValue);
    const auto run = RunCaptured({"[r]", "=", "[s0:e999:d1]"});
    platform::SetWriteFaultAfter(-1, 0);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.console);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Fehler beim Schreiben der Datei r.asc");
    EXPECT_EQ(dir.Read("r.asc"), "# older\r\n 1.00000E+0000   2.00000E+0000\r\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"r.asc"});
  }
}

}  // namespace
}  // namespace termwerk
