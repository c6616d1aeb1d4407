// The settings file: its size, what loading resets, the 1.1 form and failures.
#include "kurvomat/storage/settings_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "kurvomat/render/display_params.h"
#include "platform/files.h"
#include "platform/files_test_hooks.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Saves and loads settings through real files in a temporary directory, comparing the loaded
// fields and, where saving is concerned, the bytes on disk. LoadSettings fills a DisplayParams
// that already holds values, so the tests also show which of them are replaced when the file is
// absent or unusable.
TEST(SettingsFileTest, SavedFileHolds231BytesAndLoadingClearsPlotNameAndLogAxes) {
  TempDir dir;
  const std::string path = dir.File("Kurvomat.ini");
  DisplayParams out;
  out.XMax = 42;
  out.PlotFileName = "plot.plt";
  out.XLog = true;
  out.YLog = true;
  out.FrameTopRight = true;
  out.Font = 3;
  ASSERT_FALSE(SaveSettings(out, path));
  const std::string bytes = ReadFileBytes(path);
  // Two bytes of type index, 13 with the low byte first, and a record of 229 bytes.
  ASSERT_EQ(bytes.size(), 231u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x0D\x00", 2));

  DisplayParams in;
  LoadSettings(in, path);
  EXPECT_EQ(in.XMax, 42);
  EXPECT_EQ(in.Font, 3);
  EXPECT_TRUE(in.FrameTopRight);
  EXPECT_EQ(in.PlotFileName, "");
  EXPECT_FALSE(in.XLog);
  EXPECT_FALSE(in.YLog);
}

TEST(SettingsFileTest, ContentTable) {
  struct Row {
    const char* name;
    std::string content;  // empty: no file
    double expectedXMax;
    bool expectedFrameTopRight;
  };
  DisplayParamsV11 old;
  old.XMax = 7;
  const auto oldRecord = old.ToRecordV11();
  const std::string v11 =
      std::string("\x03\x00", 2) + std::string(oldRecord.begin(), oldRecord.end());
  const Row rows[] = {
      {"no file: defaults", "", 0, false},
      {"1.1 form", v11, 7, false},
      {"unknown type index: defaults", std::string("\x0E\x00", 2) + std::string(229, '\x11'), 0,
       false},
      {"cut short: defaults", std::string("\x0D\x00\x01\x02", 4), 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::string path = dir.File("Kurvomat.ini");
    if (!row.content.empty()) WriteFileBytes(path, row.content);
    DisplayParams in;
    // Neither value is a default, so a row that expects 0 and off passes only if LoadSettings
    // resets the object itself.
    in.XMax = 99;
    in.FrameTopRight = true;
    LoadSettings(in, path);
    EXPECT_EQ(in.XMax, row.expectedXMax);
    EXPECT_EQ(in.FrameTopRight, row.expectedFrameTopRight);
    EXPECT_EQ(in.LabelSize, 12);
  }
}

TEST(SettingsFileTest, FailedWriteKeepsThePreviousFile) {
  TempDir dir;
  const std::string path = dir.File("Kurvomat.ini");
  WriteFileBytes(path, "previous");
  DisplayParams params;
  // The fault falls inside the 231 bytes of the file. The result is kept in a variable so that the
  // fault is switched off again before any check runs.
  platform::SetWriteFaultAfter(100, ENOSPC);
  const bool error = SaveSettings(params, path).has_value();
  platform::SetWriteFaultAfter(-1, 0);
  EXPECT_TRUE(error);
  EXPECT_EQ(ReadFileBytes(path), "previous");
}

}  // namespace
}  // namespace kurvomat
