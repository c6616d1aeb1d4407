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
    oldDir = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    ResetProgramState();
  }
  void TearDown() override { std::filesystem::current_path(oldDir); }

  void Process(std::vector<std::string> args) {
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
  Process({"fdata", "y3"});
  EXPECT_EQ(Ys(1), (std::vector<double>{10, 11}));
  EXPECT_EQ(TheReaderSettings().yColumn, 3);
  EXPECT_EQ(TheReaderSettings().columnsToRead, 3);
}

TEST_F(CommandLineTest, PlusBeforeAnyFileIsIgnored) {
  WriteFileBytes("a.asc", "1 1\r\n2 2\r\n");
  Process({"+", "fa", "fa"});
  EXPECT_EQ(TheSpectrumTable().count, 2);
}

TEST_F(CommandLineTest, ParametersAreCutToThirtyCharacters) {
  const std::string label(40, 'Z');
  Process({"lx" + label});
  EXPECT_EQ(TheDisplayParams().XLabel, std::string(28, 'Z'));
}

TEST_F(CommandLineTest, ArgumentFileWithCommentAndSeparators) {
  WriteFileBytes("args.kvp", "# Kommentar x9\r\n   x1 y2\r\nlxZeit,lyStrom\r\n\tdk;pA=nf\r\n");
  ObjList list;
  const char* argv[] = {"kurvomat", "bargs"};
  ASSERT_TRUE(platform::StartProgram(2, const_cast<char**>(argv)));
  CollectArguments(list);
  std::vector<std::string> names;
  for (const ListNode& node : list) names.push_back(static_cast<const NameNode&>(node).name);
  EXPECT_EQ(names, (std::vector<std::string>{"x1", "y2", "lxZeit", "lyStrom", "dk", "pA", "nf"}));
}

TEST_F(CommandLineTest, SwitchesAndNumberForms) {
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

TEST_F(CommandLineTest, PlotFileNameIsCutToTwelveCharacters) {
  Process({"pverylongname"});
  EXPECT_EQ(TheDisplayParams().PlotFileName, "verylongname");
  Process({"pname.hp"});
  EXPECT_EQ(TheDisplayParams().PlotFileName, "name.hp");
  Process({"plongname9"});
  EXPECT_EQ(TheDisplayParams().PlotFileName, "longname9.pl");
}

std::string Le16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

TEST_F(CommandLineTest, Version11ThenRestoreLoadsTheOldForm) {
  // An empty table block of the old form, 40 empty point lists, the 228-byte record and an
  // empty annotation list.
  std::string file = Le16(0) + std::string(40 * 152, '\0') + Le16(0x5555);
  for (int i = 0; i < 40; ++i) file += Le16(0);
  DisplayParamsV11 old;
  old.XMax = 10;
  const auto record = old.ToRecordV11();
  file.append(reinterpret_cast<const char*>(record.data()), record.size());
  file += Le16(0);
  WriteFileBytes("old.kvg", file);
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
  const std::vector<Case> cases = {
      {{"t0"}, 6}, {{"t40000"}, 6}, {{"t$10000"}, 6}, {{"xa"}, 6}, {{"x"}, 6}, {{"k"}, 6}, {{"x70000"}, 6},
      {{"x1", "y2", "rold"}, 9}, {{"x1", "rold"}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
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
