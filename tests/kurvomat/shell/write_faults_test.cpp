// Faults while the plotter writes its files (plot file, saved graphic, settings file): a full
// disk from the first byte, a full disk and an I/O error in the middle. Each time the previous
// good file stays as it was, no partial file or temporary is left beside it, and the program
// ends with one line naming what happened: the run-time error report for the plot file, the
// exit procedure's line for the graphic and the settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/output/picture_render.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/shell/exit_procedure.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/graphic_file.h"
#include "kurvomat/storage/settings_file.h"
#include "platform/files.h"
#include "platform/files_test_hooks.h"
#include "platform/program.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;

enum class Target { Plot, Picture, Graphic, Settings };

const char* FileName(Target target) {
  switch (target) {
    case Target::Plot: return "plot.plt";
    case Target::Picture: return "plot.png";
    case Target::Graphic: return "plot.kvg";
    case Target::Settings: return "Kurvomat.ini";
  }
  return "";
}

// Writes the target's file in the current directory; `variant` changes its content, so that
// a write that got through would show. A failed plot file ends the program here.
void WriteTarget(Target target, int variant) {
  switch (target) {
    case Target::Plot:
    case Target::Picture:
      PlotBegin(0, 0, 10 + variant, 1, 1.0, 77, FileName(target));
      for (int i = 0; i < 400; ++i) PlotDrawAbs(i, i * variant);
      PlotEnd();
      return;
    case Target::Graphic: {
      SpectrumTable table;
      table.count = 1;
      table.Slot(1).Init(-1, "*", "mess.asc", 1, 2);
      for (int i = 0; i < 200; ++i) {
        table.Slot(1).Append(std::make_unique<DataPoint>(i, i * variant, 1.0));
      }
      DisplayParams params;
      ObjList annotations;
      annotations.Append(std::make_unique<TextLabel>(1.0, 2.0, 0.0, 0, 0, "Peak"));
      if (const platform::WriteFailure failure =
              StoreGraphic(FileName(target), table, params, annotations)) {
        ReportUnwrittenFile(FileName(target), *failure);
      }
      return;
    }
    case Target::Settings:
      // Written by the exit procedure at a normal end.
      TheDisplayParams().Init();
      TheDisplayParams().XLabel = "Variante " + std::to_string(variant);
      if (variant == 1) {
        ASSERT_FALSE(SaveSettings(TheDisplayParams(), FileName(target)));
      }
      return;
  }
}

// The names in the directory; the settings file only when asked for, since the normal end
// after a failed graphic saves it as usual.
std::set<std::string> Names(const std::filesystem::path& dir, bool withSettings) {
  std::set<std::string> names = testing_support::EntryNames(dir);
  if (!withSettings) names.erase("Kurvomat.ini");
  return names;
}

using WriteFaultsDeathTest = ::testing::Test;

TEST(WriteFaultsDeathTest, PreviousFileSurvivesAndTheEndNamesTheFault) {
  // Forked, not run again: the child must write into the directory this test looks at.
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Case {
    Target target;
    const char* fault;
    bool middle;  // after half of the good file, else from the first byte
    int errnoValue;
    int exitCode;
    const char* report;
  };
  const Case cases[] = {
      {Target::Plot, "full disk", false, ENOSPC, 101, "^Laufzeitfehler 101: plot.plt: Datentr.+ger voll\n$"},
      {Target::Plot, "full disk in the middle", true, ENOSPC, 101,
       "^Laufzeitfehler 101: plot.plt: Datentr.+ger voll\n$"},
      {Target::Plot, "I/O error in the middle", true, EIO, 101,
       "^Laufzeitfehler 101: plot.plt: Ein-/Ausgabefehler\n$"},
      {Target::Picture, "full disk", false, ENOSPC, 101,
       "^Laufzeitfehler 101: plot.png: Datentr.+ger voll\n$"},
      {Target::Picture, "I/O error in the middle", true, EIO, 101,
       "^Laufzeitfehler 101: plot.png: Ein-/Ausgabefehler\n$"},
      {Target::Graphic, "full disk", false, ENOSPC, 0,
       "^Datei \"plot.kvg\" konnte nicht geschrieben werden: Datentr.+ger voll\n$"},
      {Target::Graphic, "full disk in the middle", true, ENOSPC, 0,
       "^Datei \"plot.kvg\" konnte nicht geschrieben werden: Datentr.+ger voll\n$"},
      {Target::Graphic, "I/O error in the middle", true, EIO, 0,
       "^Datei \"plot.kvg\" konnte nicht geschrieben werden: Ein-/Ausgabefehler\n$"},
      {Target::Settings, "full disk", false, ENOSPC, 0,
       "^Datei \"Kurvomat.ini\" konnte nicht geschrieben werden: Datentr.+ger voll\n$"},
      {Target::Settings, "full disk in the middle", true, ENOSPC, 0,
       "^Datei \"Kurvomat.ini\" konnte nicht geschrieben werden: Datentr.+ger voll\n$"},
      {Target::Settings, "I/O error in the middle", true, EIO, 0,
       "^Datei \"Kurvomat.ini\" konnte nicht geschrieben werden: Ein-/Ausgabefehler\n$"},
  };
  const std::filesystem::path home = std::filesystem::current_path();
  for (const Case& c : cases) {
    if (c.target == Target::Picture && !PicturesAvailable()) continue;  // built without cairo
    const std::string name = FileName(c.target);
    SCOPED_TRACE(name + ", " + c.fault);
    TempDir dir;
    std::filesystem::current_path(dir.Path());
    WriteTarget(c.target, 1);
    const std::string good = ReadFileBytes(dir.File(name));
    ASSERT_GT(good.size(), 100u);
    const std::int64_t after = c.middle ? static_cast<std::int64_t>(good.size() / 2) : 0;
    EXPECT_EXIT(
        {
          // The plot file's run error goes straight to the platform's report here: the exit
          // procedure would wait for a key after an error.
          if (c.target != Target::Plot) InstallExitProcedure();
          platform::SetWriteFaultAfter(after, c.errnoValue);
          WriteTarget(c.target, 2);
          // The settings of the normal end are the file under test only in their own case.
          if (c.target != Target::Settings) platform::SetWriteFaultAfter(-1, 0);
          platform::Halt(ExitNormal);
        },
        ::testing::ExitedWithCode(c.exitCode), c.report);
    EXPECT_EQ(ReadFileBytes(dir.File(name)), good);
    EXPECT_EQ(Names(dir.Path(), c.target == Target::Settings), std::set<std::string>{name});
    std::filesystem::current_path(home);
  }
}

}  // namespace
}  // namespace kurvomat
