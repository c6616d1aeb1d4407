// Whole Termwerk runs as processes: console transcripts (UTF-8), exit statuses, the result
// file, the parameter-file mode and the usage pages reading RETURN from standard input.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/reference_files.h"
#include "support/test_support.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::RunProcess;
using testing_support::TempDir;

const std::string Termwerk = std::string(TEST_BIN_DIR) + "/termwerk";
// The blanks at the end belong to the expected text: the tests compare whole lines of output with
// it, so trimming them here would break each transcript.
const std::string Banner = "Termwerk  Version 1.0  -  Rechnen mit Spektren                 ";

// A scratch directory holding the fixtures a and b (the overlap example) and calc.par.
class TermwerkRunTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture object for each test, so each starts with a fresh directory
  // holding just these three files. The file count in the error test relies on that number.
  TermwerkRunTest() {
    for (const char* name : {"a.asc", "b.asc", "calc.par"}) {
      std::filesystem::copy_file(std::string(TEST_DATA_DIR) + "/termwerk/" + name, dir_.File(name));
    }
  }
  // The process runs inside the scratch directory, so an operand such as [fa] finds the copied
  // a.asc and results land beside it.
  testing_support::ProcessResult Run(const std::vector<std::string>& args,
                                     const std::string& input = {}) {
    return RunProcess(Termwerk, args, dir_.Path().string(), {}, input, 30);
  }
  TempDir dir_;
};

TEST_F(TermwerkRunTest, SuccessfulRunTranscriptAndResultFile) {
  auto run = Run({"[d]", "=", "[fa]", "-", "[fb]"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, Banner + "\n\n"
                     "Eingabedatei :        a.asc  x1  y2  i1  ( 11 Werte, gesamt 11 Werte )\n"
                     "Eingabedatei :        b.asc  x1  y2  i1  ( 11 Werte, gesamt 11 Werte )\n"
                     "\n"
                     "Erstellen der Datei d.asc ( 8 Werte )\n\n");
  EXPECT_EQ(run.err, "");
  testing_support::ExpectMatchesReference(std::string(TEST_DATA_DIR) + "/termwerk/d_expected.asc",
                                          ReadFileBytes(dir_.File("d.asc")));
}

TEST_F(TermwerkRunTest, ParameterFileGivesTheSamePointsWithItsLinesAsComments) {
  // This run writes d.asc and the next one r.asc, so both results exist side by side for the
  // comparison.
  ASSERT_EQ(Run({"[d]", "=", "[fa]", "-", "[fb]"}).exitCode, 0);
  auto run = Run({"calc", "ignored", "arguments"});
  EXPECT_EQ(run.exitCode, 0);
  std::string fromLine = ReadFileBytes(dir_.File("d.asc"));
  std::string fromFile = ReadFileBytes(dir_.File("r.asc"));
  // The 30 characters are 9 for the first line, 15 for the second and 3 for the third, each with
  // its CR LF, then the first 3 of the fourth.
  EXPECT_EQ(fromFile.substr(0, 30), "# [r] =\r\n# [fa] - [fb]\r\n#\r\n#  ");
  // The headers differ, so the comparison starts at the column heading. If a file lacked it,
  // substr would throw on npos and fail the test.
  EXPECT_EQ(fromFile.substr(fromFile.find("x-Werte")), fromLine.substr(fromLine.find("x-Werte")));
}

TEST_F(TermwerkRunTest, ErrorsEndWithStatusOneAndOneMessageLine) {
  struct Case {
    std::vector<std::string> args;
    // The message must be the last line and end with a newline, because the expected standard
    // error is cut from this text.
    std::string outAfterBanner;
    const char* file;  // an older result file, which must stay as it was
  };
  const Case cases[] = {
      {{"[d]", "=", "[fmissing]"},
       "\nEingabedatei :  missing.asc  x1  y2  i1\nFehler beim Lesen der Datei missing.asc\n",
       "d.asc"},
      {{"[r]", "=", "log(2)"}, "Parserfehler, unbekannter unitärer Operator\n", "r.asc"},
      {{"test", "=", "[fa]"}, "Parameterfile test.par nicht gefunden !\n", "test.asc"},
      {{"[r]", "=", "[fa:x0]"}, "Parserfehler, Spaltenummer für x-Werte\n", "r.asc"},
      {{"[r]", "=", "exp(100)"},
       "\nZahl außerhalb des Zahlenbereichs bei  0.00000000000000E+0000\n", "r.asc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outAfterBanner);
    testing_support::WriteFileBytes(dir_.File(c.file), "older\r\n");
    auto run = Run(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, Banner + "\n" + c.outAfterBanner);
    // Standard error is another pipe here, so it gets the message line once more.
    const std::string& out = c.outAfterBanner;
    // Starting at size - 2 skips the final newline, so rfind finds the one before the last line.
    // With a single line such as the log(2) case it returns npos, and adding 1 wraps to 0, which
    // takes the whole text.
    EXPECT_EQ(run.err, out.substr(out.rfind('\n', out.size() - 2) + 1));
    EXPECT_EQ(ReadFileBytes(dir_.File(c.file)), "older\r\n");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) files += entry.exists();
    EXPECT_EQ(files, 4u);  // the three fixtures and the older file: nothing half-written
    // The cases share one directory; a d.asc left from the first would make the count 5 in the
    // next.
    std::filesystem::remove(dir_.File(c.file));
  }
}

TEST_F(TermwerkRunTest, UsagePagesWaitForOneLineEachAndEndOfInputCountsAsReturn) {
  // Empty lines, lines with text and no input at all must give the same pages.
  for (const char* input : {"\n\n\n", "x\ny\nz\n", ""}) {
    SCOPED_TRACE(input);
    auto run = Run({}, input);
    EXPECT_EQ(run.exitCode, 0);
    std::istringstream lines(run.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, Banner);
    EXPECT_EQ(second, Banner);  // page 1 starts with the banner again
    // The text searched for spans the prompt and the start of page 2, so nothing may be printed
    // between them.
    EXPECT_NE(run.out.find("\n... Seite 2 mit RETURN\n- Parameter in geschweiften Klammern {} "
                           "können bei Bedarf ange-\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("\n  zu so vielen Werten bearbeiten, wie der Speicher faßt\n"),
              std::string::npos);
    EXPECT_TRUE(run.out.ends_with("\n\n... weiter mit RETURN\n"));
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);  // no clearing into a pipe
  }
}

}  // namespace
