// The parameter table and argument files, applied in-process to the program's settings.
#include "kurvomat/shell/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/data_reader.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/shell/program_state.h"
#include "kurvomat/storage/graphic_file.h"
#include "platform/program.h"
#include "platform/program_start.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Runs the command-line processing in a scratch directory with fresh program state.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working directory belongs to the whole process, so it is remembered here and restored in
    // TearDown. Moving to the scratch directory lets the tests name their files without a path.
    oldDir = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    ResetProgramState();
  }
  // TearDown runs before the fixture's members are destroyed, so the process has left the scratch
  // directory by the time dir goes away.
  void TearDown() override { std::filesystem::current_path(oldDir); }

  void Process(std::vector<std::string> args) {
    // The program name must go in before the pointers are collected: inserting at the front moves
    // the strings and would leave pointers taken earlier dangling. The settings are not reset
    // here, so several calls in one test build on each other.
    args.insert(args.begin(), "kurvomat");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ASSERT_TRUE(platform::StartProgram(static_cast<int>(argv.size()), argv.data()));
    ProcessCommandLine();
  }
  std::vector<double> Ys(int slot) const {
    std::vector<double> ys;
    for (const DataPoint& p : TheSpectrumTable().Slot(slot)) ys.push_back(p.y);
    return ys;
  }

  TempDir dir;
  std::filesystem::path oldDir;
};

TEST_F(CommandLineTest, AddedColumnOfTheSameFileAndTheOtherSettings) {
  WriteFileBytes("co2.asc", "1 10 20 30\r\n2 11 21 31\r\n");
  // Parameters take effect from left to right. The first fco2 reads column 3 (20, 21); after the
  // plus, the second reads column 4 (30, 31) and is added point by point, giving 50 and 52 in the
  // same slot instead of a second spectrum.
  Process({"x1", "y3", "lxph", "lycads", "s*", "fco2", "+", "y4", "fco2", "pplot"});
  ASSERT_EQ(TheSpectrumTable().count, 1);
  EXPECT_EQ(Ys(1), (std::vector<double>{50, 52}));
  EXPECT_EQ(TheSpectrumTable().Slot(1).plotSymbol, '*');
  EXPECT_EQ(TheDisplayParams().XLabel, "ph");
  EXPECT_EQ(TheDisplayParams().YLabel, "cads");
  EXPECT_EQ(TheDisplayParams().PlotFileName, "plot.plt");
}

TEST_F(CommandLineTest, SettingsAfterAFileChangeNothingThatWasRead) {
  WriteFileBytes("data.asc", "1 10 20\r\n2 11 21\r\n");
  // The file is read as soon as its parameter is reached, while column 2 is still selected. The
  // later y3 changes the settings for files to come and raises the number of columns to read to 3.
  Process({"fdata", "y3"});
  EXPECT_EQ(Ys(1), (std::vector<double>{10, 11}));
  EXPECT_EQ(TheReaderSettings().yColumn, 3);
  EXPECT_EQ(TheReaderSettings().columnsToRead, 3);
}

TEST_F(CommandLineTest, PlusBeforeAnyFileIsIgnored) {
  WriteFileBytes("a.asc", "1 1\r\n2 2\r\n");
  // With no spectrum to add to, the plus has no effect, nor does it carry over to the files that
  // follow: each fa makes its own spectrum.
  Process({"+", "fa", "fa"});
  EXPECT_EQ(TheSpectrumTable().count, 2);
}

// Parameters are taken whole: a long path reads the file it names, not another one.
TEST_F(CommandLineTest, ParametersAreTakenWhole) {
  std::filesystem::create_directories("home/lab/data");
  WriteFileBytes("home/lab/data/messung_2026_11_17.asc", "1 2\n3 4\n");
  // This is the wanted path with its last two characters missing. A path cut to that length would
  // open this file and give 9 instead of 2 and 4.
  WriteFileBytes("home/lab/data/messung_2026_11_17.a", "9 9\n");
  Process({"fhome/lab/data/messung_2026_11_17"});
  ASSERT_EQ(TheSpectrumTable().count, 1);
  // The spectrum keeps the bare file name, the reader settings the whole path with the extension
  // added.
  EXPECT_EQ(TheSpectrumTable().Slot(1).fileName, "messung_2026_11_17.asc");
  EXPECT_EQ(Ys(1), (std::vector<double>{2, 4}));
  EXPECT_EQ(TheReaderSettings().filePattern, "home/lab/data/messung_2026_11_17.asc");
}

// The stored fields keep what fits, in code page 437, and say so in one line on standard
// error; the plot file keeps its whole name for opening.
TEST_F(CommandLineTest, StoredFieldsKeepWhatFitsAndSaySo) {
  struct Row {
    const char* name;
    std::string argument;
    std::string DisplayParams::*field;
    std::string kept;     // code page 437
    std::string notice;   // UTF-8, empty when nothing is said
  };
  const std::string z40(40, 'Z');
  // The titles hold 33 characters and the plot file name 12, counted after conversion to code page
  // 437. In "messung_€.hpgl" the euro, three bytes in UTF-8, becomes one question mark, so the
  // first 12 characters are "messung_?.hp". "verylongname" fills the field by itself, and the
  // extension added to it is what gets cut.
  const Row rows[] = {
      {"long axis title", "lx" + z40, &DisplayParams::XLabel, std::string(33, 'Z'),
       "Feld X-Label gekürzt, gespeichert wird \"" + std::string(33, 'Z') + "\"\n"},
      {"umlaut title", "lyStr\xC3\xB6m", &DisplayParams::YLabel, "Str\x94m", ""},
      {"title with a euro", "ly\xE2\x82\xAC/kg", &DisplayParams::YLabel, "?/kg",
       "Feld Y-Label mit Ersatzzeichen, gespeichert wird \"?/kg\"\n"},
      {"long plot file name", "pverylongname", &DisplayParams::PlotFileName, "verylongname",
       "Feld Plotdatei gekürzt, gespeichert wird \"verylongname\"\n"},
      {"plot name with a euro", "pkosten_\xE2\x82\xAC.hp", &DisplayParams::PlotFileName,
       "kosten_?.hp", "Feld Plotdatei mit Ersatzzeichen, gespeichert wird \"kosten_?.hp\"\n"},
      {"both", "pmessung_\xE2\x82\xAC.hpgl", &DisplayParams::PlotFileName, "messung_?.hp",
       "Feld Plotdatei gekürzt und mit Ersatzzeichen, gespeichert wird \"messung_?.hp\"\n"},
      // A stand-in only in the part cut off is not stored: the notice says the cut alone.
      {"euro cut off", "pmessung_2026_\xE2\x82\xAC", &DisplayParams::PlotFileName,
       "messung_2026", "Feld Plotdatei gekürzt, gespeichert wird \"messung_2026\"\n"},
      {"euro cut off a title", "lx" + std::string(33, 'Z') + "\xE2\x82\xAC", &DisplayParams::XLabel,
       std::string(33, 'Z'),
       "Feld X-Label gekürzt, gespeichert wird \"" + std::string(33, 'Z') + "\"\n"},
      {"plot name that fits", "pm\xC3\xBC.hp", &DisplayParams::PlotFileName, "m\x81.hp", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this, a value left by the row before could satisfy the check; several rows write the
    // same field.
    TheDisplayParams().Init();
    testing::internal::CaptureStderr();
    Process({row.argument});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.notice);
    EXPECT_EQ(TheDisplayParams().*row.field, row.kept);
  }
  // The stored field would lead to a different file: it has lost the euro and the end of the
  // extension. PlotFileBase therefore answers with the name as given, in UTF-8 and with any added
  // extension.
  Process({"pmessung_\xE2\x82\xAC.hpgl"});
  EXPECT_EQ(TheDisplayParams().PlotFileBase(), "messung_\xE2\x82\xAC.hpgl");
  Process({"pverylongname"});
  EXPECT_EQ(TheDisplayParams().PlotFileBase(), "verylongname.plt");
  // A field changed afterwards (in the dialog, or by a loaded graphic) names the file itself.
  TheDisplayParams().PlotFileName = "neu\x84.plt";
  // The name given earlier, verylongname.plt, no longer counts once the field has been changed.
  // Byte 84 hex is ä in code page 437 and comes back as the two UTF-8 bytes C3 A4.
  EXPECT_EQ(TheDisplayParams().PlotFileBase(), "neu\xC3\xA4.plt");
}

// The arguments the command line "bargs" collects from args.kvp holding `content`.
std::vector<std::string> ArgumentFileTokens(const std::string& content) {
  // The file lands in the current directory, so callers must be CommandLineTest tests, which have
  // moved to their scratch directory.
  WriteFileBytes("args.kvp", content);
  ObjList list;
  const char* argv[] = {"kurvomat", "bargs"};
  EXPECT_TRUE(platform::StartProgram(2, const_cast<char**>(argv)));
  // This gathers the arguments without applying them, so the tokens may name files that do not
  // exist.
  CollectArguments(list);
  std::vector<std::string> names;
  for (const ListNode& node : list) names.push_back(static_cast<const NameNode&>(node).name);
  return names;
}

TEST_F(CommandLineTest, ArgumentFileWithCommentAndSeparators) {
  // The comment takes its whole line with it, x9 included. Blanks, tabs, commas, semicolons,
  // equals signs and line ends all separate, so "pA=nf" gives two tokens, and capitals are kept.
  EXPECT_EQ(ArgumentFileTokens("# Kommentar x9\r\n   x1 y2\r\nlxZeit,lyStrom\r\n\tdk;pA=nf\r\n"),
            (std::vector<std::string>{"x1", "y2", "lxZeit", "lyStrom", "dk", "pA", "nf"}));
}

// Argument files are UTF-8 (a byte-order mark skipped), or code page 437 when they are no valid
// UTF-8; their tokens are UTF-8 either way, and a line is read whole however long.
TEST_F(CommandLineTest, ArgumentFilesAreUtf8OrCodePage437) {
  // After "x1" and 300 blanks, y7 begins at character 303; a line cut at 255 would lose it without
  // any sign.
  const std::string far = std::string(300, ' ') + "y7";
  struct Row {
    const char* name;
    std::string content;
    std::vector<std::string> tokens;
  };
  // Some literals are split before "de" because a hex escape takes in all hex digits that follow,
  // and d and e are such digits. In the stray-byte row, E1 before a line end is no valid UTF-8, so
  // the whole file changes its reading and the ü written as C3 BC turns into two box characters.
  const Row rows[] = {
      {"UTF-8", "fm\xC3\xBC" "de lyStr\xC3\xB6m\r\nfpreis_\xE2\x82\xAC\r\n",
       {"fm\xC3\xBC" "de", "lyStr\xC3\xB6m", "fpreis_\xE2\x82\xAC"}},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "fm\xC3\xBC" "de\n", {"fm\xC3\xBC" "de"}},
      {"mark before a comment", "\xEF\xBB\xBF# Kommentar\nx1\n", {"x1"}},
      {"code page 437", "fm\x81" "de lyStr\x94m\r\n", {"fm\xC3\xBC" "de", "lyStr\xC3\xB6m"}},
      {"one stray byte makes the file code page 437", "fm\xC3\xBC" "de\nf\xE1\n",
       {"fm\xE2\x94\x9C\xE2\x95\x9D" "de", "f\xC3\x9F"}},  // "fm├╝de", "fß"
      {"a line beyond 255 characters", "x1" + far + "\n", {"x1", "y7"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ArgumentFileTokens(row.content), row.tokens);
  }
}

TEST_F(CommandLineTest, SwitchesAndNumberForms) {
  // The parameter letter may be a capital, as in Kx3. A dollar sign marks a hexadecimal number, so
  // $10 is 16. A bare s selects the blank as symbol, and g0 leaves the bin count at 1.
  Process({"g0", "Kx3", "ky$10", "ex", "na", "nf", "i4", "s", "d,", "t2"});
  EXPECT_EQ(TheReaderSettings().binCount, 1);
  EXPECT_EQ(TheDisplayParams().XDecimals, 3);
  EXPECT_EQ(TheDisplayParams().YDecimals, 16);
  EXPECT_TRUE(TheExponentSwitches().fixedX);
  EXPECT_FALSE(TheExponentSwitches().fixedY);
  EXPECT_TRUE(TheStartupSwitches().keepLastScaling);
  EXPECT_FALSE(TheDisplayParams().ShowFileNames);
  EXPECT_EQ(TheReaderSettings().lineStyle, 4);
  EXPECT_EQ(TheReaderSettings().plotSymbol, ' ');
  EXPECT_EQ(TheReaderSettings().decimalSeparator, ',');
  EXPECT_EQ(TheReaderSettings().lineStep, 2);
  // The line step converts as a signed 16-bit number; a negative one is the unsigned step.
  Process({"t-1"});
  EXPECT_EQ(TheReaderSettings().lineStep, 65535);
}

TEST_F(CommandLineTest, PlotFileNameGetsItsExtension) {
  Process({"pname.hp"});
  EXPECT_EQ(TheDisplayParams().PlotFileName, "name.hp");
  Process({"pplot"});
  EXPECT_EQ(TheDisplayParams().PlotFileName, "plot.plt");
  // The cut name below causes a notice on standard error; capturing it keeps it out of the test
  // output.
  testing::internal::CaptureStderr();
  Process({"plongname9"});
  testing::internal::GetCapturedStderr();
  // With its extension the name has 13 characters, one more than the field holds, so the final t
  // is lost here but not in givenPlotFileName.
  EXPECT_EQ(TheDisplayParams().PlotFileName, "longname9.pl");
  EXPECT_EQ(TheDisplayParams().givenPlotFileName, "longname9.plt");
}

// The low byte comes first. The braces build the string from two characters, so Le16(0) is two
// zero bytes and not an empty string.
std::string Le16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

TEST_F(CommandLineTest, Version11ThenRestoreLoadsTheOldForm) {
  // An empty table block of the old form, 40 empty point lists, the 228-byte record and an
  // empty annotation list.
  std::string file = Le16(0) + std::string(40 * 152, '\0') + Le16(0x5555);
  // One point count of zero for each of the 40 blocks of 152 bytes written above.
  for (int i = 0; i < 40; ++i) file += Le16(0);
  DisplayParamsV11 old;
  // The one value set here is what the test looks for after loading; a record read from a wrong
  // offset would not bring it back.
  old.XMax = 10;
  const auto record = old.ToRecordV11();
  file.append(reinterpret_cast<const char*>(record.data()), record.size());
  file += Le16(0);
  WriteFileBytes("old.kvg", file);
  // v11 has to come before rold, because the file is loaded when its parameter is reached and the
  // form must be known by then.
  Process({"v11", "rold"});
  EXPECT_TRUE(Version11Files());
  EXPECT_TRUE(TheStartupSwitches().graphicLoaded);
  EXPECT_EQ(TheDisplayParams().XMax, 10);
  EXPECT_EQ(TheReaderSettings().filePattern, "old.kvg");
}

TEST(CommandLineDeathTest, WrongParametersEndWithTheirCodes) {
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // Code 6 covers numbers that are missing, not numeric, zero for t, or too large: 40000 is above
  // the signed 16-bit limit of 32767, $10000 is 65536, and 70000 does not fit 16 bits at all.
  const std::vector<Case> cases = {
      {{"t0"}, 6}, {{"t40000"}, 6}, {{"t$10000"}, 6}, {{"xa"}, 6}, {{"x"}, 6}, {{"k"}, 6}, {{"x70000"}, 6},
      {{"x1", "y2", "rold"}, 9}, {{"x1", "rold"}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    // The block runs in a child process, so the exit does not end the test program and the
    // settings changed there do not reach the next case. It repeats the steps of Process because
    // this test has no fixture.
    EXPECT_EXIT(
        {
          std::vector<std::string> args = c.args;
          args.insert(args.begin(), "kurvomat");
          std::vector<char*> argv;
          for (std::string& a : args) argv.push_back(a.data());
          platform::StartProgram(static_cast<int>(argv.size()), argv.data());
          ProcessCommandLine();
        },
        ::testing::ExitedWithCode(c.code), "");
  }
}

}  // namespace
}  // namespace kurvomat
