// Tests of the result file: its bytes, the comment lines from either source, and that a
// failed write leaves an older file untouched.
#include "termwerk/result_writer.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/files_test_hooks.h"
#include "termwerk/calc_test_helpers.h"
#include "termwerk/stop.h"

namespace termwerk {
namespace {

using termwerk_test::CapturedConsole;
using termwerk_test::RunCaptured;
using termwerk_test::ScratchDir;

// Rounds each value to the 6-byte real, as the calculator stores it. The expected texts show so
// few digits that this rounding does not appear in them.
PointArray Array(std::initializer_list<std::pair<long double, long double>> points) {
  PointArray array;
  for (const auto& [x, y] : points) {
    array.points.push_back(Point{Real48::FromFitting(x), Real48::FromFitting(y)});
  }
  return array;
}

TEST(ResultFileTextTest, CommentLinesHeaderAndThirtyCharacterPointLines) {
  struct Case {
    std::vector<std::string> assignment;
    PointArray array;
    std::string text;
  };
  // Each assignment entry gets "# " in front, even an empty one, and a bare "#" ends the list. A
  // point line is two numbers of 14 characters with two blanks between, 30 in all before CR LF.
  // The header is written even when there are no points.
  const Case cases[] = {
      {{"[test]=[ftest1]+[ftest2]"},
       Array({{1.5L, 2.25L}, {-0.001L, -456.789L}}),
       "# [test]=[ftest1]+[ftest2]\r\n#\r\n#   x-Werte         y-Werte\r\n"
       " 1.50000E+0000   2.25000E+0000\r\n"
       "-1.00000E-0003  -4.56789E+0002\r\n"},
      {{"[r] =", "[fa] + [fb]", ""}, Array({}),
       "# [r] =\r\n# [fa] + [fb]\r\n# \r\n#\r\n#   x-Werte         y-Werte\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assignment.front());
    EXPECT_EQ(ResultFileText(c.assignment, c.array), c.text);
  }
}

TEST(WriteResultFileTest, ReportsAndWritesEveryPoint) {
  ScratchDir dir;
  std::string a;
  // y is half of x, so doubling it must give equal columns, which the check of the last line uses.
  for (int i = 1; i <= 250; ++i) a += std::to_string(i) + "\t" + std::to_string(i * 0.5) + "\n";
  dir.Write("a.asc", a);
  auto run = RunCaptured({"[erg]", "=", "[fa]", "*", "2"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find("\nErstellen der Datei erg.asc ( 250 Werte )\n\n"), std::string::npos);
  auto lines = termwerk_test::Lines(dir.Read("erg.asc"));
  // 250 points behind three head lines: the assignment, the bare "#" and the column titles.
  ASSERT_EQ(lines.size(), 253u);
  EXPECT_EQ(lines[0], "# [erg]=[fa]*2\r");
  EXPECT_EQ(lines[252], " 2.50000E+0002   2.50000E+0002\r");
  // 30 characters and the CR, which stays on the line when the text is split.
  for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 31u) << i;
}

TEST(WriteResultFileTest, ResultReadBackAsOperandGivesTheWrittenDigits) {
  ScratchDir dir;
  ASSERT_EQ(RunCaptured({"[r]", "=", "sin([s0:e1:d0.1])", "/", "3"}).status, 0);
  ASSERT_EQ(RunCaptured({"[again]", "=", "[fr]"}).status, 0);
  auto first = termwerk_test::Lines(dir.Read("r.asc"));
  auto second = termwerk_test::Lines(dir.Read("again.asc"));
  ASSERT_EQ(first.size(), second.size());
  // Starts behind the head, since the two assignments differ. Six written digits must survive
  // reading, storing and writing again.
  for (std::size_t i = 3; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST(WriteResultFileTest, ParameterFileLinesAreReadAgain) {
  ScratchDir dir;
  // Each line of the parameter file becomes a comment line of its own with its blanks kept,
  // whereas arguments are joined into one line.
  dir.Write("calc.par", "[r] =\r\n2 *\r\n3\r\n");
  auto run = RunCaptured({"calc"});
  EXPECT_EQ(run.status, 0);
  const std::string head = "# [r] =\r\n# 2 *\r\n# 3\r\n#\r\n#   x-Werte         y-Werte\r\n";
  EXPECT_EQ(dir.Read("r.asc").substr(0, head.size()), head);
}

TEST(WriteResultFileTest, FailuresKeepTheOlderFileAndLeaveNoPartialFile) {
  struct Case {
    const char* name;
    std::int64_t faultAfter;  // -1: no write fault
    Arguments args;
    const char* message;
    int points = 2;
  };
  // A point line takes 32 characters with its CR LF, so 100000 points make about 3.2 million and
  // the fault at 2500000 comes when most of the text is out. In the last row the missing parameter
  // file stops the write, since the comment lines are read from it.
  const Case cases[] = {
      {"r.asc", 40, {"[r]"}, "Fehler beim Schreiben der Datei r.asc"},
      // A long result is written in pieces: a fault in a later piece drops the earlier ones.
      {"r.asc", 2500000, {"[r]"}, "Fehler beim Schreiben der Datei r.asc", 100000},
      {"sub/r.asc", -1, {"[sub/r]"}, "Fehler beim Erstellen der Datei sub/r.asc"},
      {"r.asc", -1, {"gone"}, "Parameterfile gone.par nicht gefunden !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchDir dir;
    // "sub" does not exist, so no older file can be placed there; that case instead expects the
    // directory to stay empty.
    if (std::string(c.name).find('/') == std::string::npos) dir.Write(c.name, "older\r\n");
    PointArray array = Array({{1, 2}, {3, 4}});
    // Two points are there already. push_back may take an element of the same vector, even when it
    // has to reallocate.
    for (int i = 2; i < c.points; ++i) array.points.push_back(array.points[1]);
    CapturedConsole console;
    platform::SetWriteFaultAfter(c.faultAfter, ENOSPC);
    try {
      WriteResultFile(c.name, c.args, array);
      ADD_FAILURE() << "no stop";
    } catch (const RunStopped& stop) {
      EXPECT_EQ(stop.message, c.message);
    }
    // The fault outlives the call that met it, so it must be switched off before the next case
    // writes its older file.
    platform::SetWriteFaultAfter(-1, 0);
    if (std::string(c.name).find('/') == std::string::npos) {
      EXPECT_EQ(dir.Read(c.name), "older\r\n");
      // The older file must be the only name left, which also rules out a leftover partial file
      // under another name.
      EXPECT_EQ(dir.Names(), std::vector<std::string>{c.name});
    } else {
      EXPECT_TRUE(dir.Names().empty());
    }
  }
}

// Pieces of the file meet without a seam: the file of a result of several pieces is the text
// of the whole, at the sizes around a piece's end.
TEST(WriteResultFileTest, LongResultsAreWrittenWhole) {
  // 32768 points fill one piece exactly, 32769 leave a single point for the next, and 70000 need
  // three pieces. 0 leaves only the head.
  for (int count : {0, 32767, 32768, 32769, 70000}) {
    SCOPED_TRACE(count);
    ScratchDir dir;
    PointArray array;
    for (int i = 0; i < count; ++i) {
      // Each point differs from the others, so a line lost, doubled or moved at a seam changes the
      // text.
      array.points.push_back(Point{Real48::FromFitting(i), Real48::FromFitting(-0.5L * i)});
    }
    CapturedConsole console;
    WriteResultFile("r.asc", {"[r]=[fa]"}, array);
    EXPECT_EQ(dir.Read("r.asc"), ResultFileText({"[r]=[fa]"}, array));
  }
}

}  // namespace
}  // namespace termwerk
