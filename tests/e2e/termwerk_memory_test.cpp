// A Termwerk run whose spectrum does not fit the memory it may have ends with one line behind
// the operand's console line and status 1, not with a crash; the same limit runs a small job.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

using testing_support::RunProcess;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

const std::string Termwerk = std::string(TEST_BIN_DIR) + "/termwerk";

TEST(TermwerkMemoryTest, ASpectrumLargerThanMemoryEndsTheRunWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot start under a small address-space limit";
#else
  TempDir dir;
  WriteFileBytes(dir.File("s.asc"), "1 2\n3 4\n");
  // A million points take 12 MB, beyond the 8 MB the runs may map.
  std::string big;
  for (int i = 0; i < 1000000; ++i) big += "1 2\n";
  WriteFileBytes(dir.File("big.asc"), big);
  struct Case {
    const char* operand;
    int exitCode;
    const char* lastLine;
  };
  const Case cases[] = {
      {"[fs]", 0, "Erstellen der Datei d.asc ( 2 Werte )"},
      {"[fbig]", 1, "Eingabedatei :      big.asc  x1  y2  i1Zuviele Werte (Speicher voll)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    auto run = RunProcess("/bin/sh", {"-c", "ulimit -v 8000 && exec \"$0\" \"$@\"", Termwerk, "[d]", "=",
                                      c.operand, "*", "2"},
                          dir.Path().string());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_NE(run.out.find(std::string("\n") + c.lastLine + "\n"), std::string::npos) << run.out;
  }
#endif
}

}  // namespace
