// Whole runs: F1 shows a help page over the picture and gives the picture back as it was, in
// the main loop and in a dialog; Ctrl-F6 saves the screen as it is in a dated PNG file.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "e2e/editing_run_helpers.h"

namespace editing_e2e {
namespace {

class HelpAndScreenFile : public EditingRun {
 protected:
  void SetUp() override { Write("ramp.asc", RampAsc); }

  // Runs the keys; the run must end normally (Ctrl-F10 without files to ask about).
  void RunKeys(const std::string& keys) {
    Remove("m.plt");
    Remove("m.kvg");
    const testing_support::ProcessResult r = Run({"framp", "pm"}, keys + " C-F10");
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
};

TEST_F(HelpAndScreenFile, HelpPagesLieOverThePictureUntilAKey) {
  struct Case {
    const char* name;
    const char* keys;
  };
  // Each run shoots before, during and after; any key ends the page and is used up by it.
  const Case cases[] = {
      {"main loop, Esc", "shot:before.png F1 shot:page.png Esc shot:after.png"},
      {"main loop, a function key", "shot:before.png F1 shot:page.png F5 shot:after.png"},
      {"main loop, a click", "shot:before.png F1 shot:page.png click:10,10 shot:after.png"},
      {"display dialog", "F2 shot:before.png F1 shot:page.png Enter shot:after.png Esc"},
      {"spectrum dialog", "F3 shot:before.png F1 shot:page.png Space shot:after.png Esc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunKeys(c.keys);
    EXPECT_TRUE(SameShots("before.png", "after.png"));
    EXPECT_FALSE(SameShots("before.png", "page.png"));
  }
  RunKeys("F2 shot:f2.png F1 shot:f2help.png Esc Esc F3 F1 shot:f3help.png Esc Esc F1 "
          "shot:mainhelp.png Esc");
  EXPECT_FALSE(SameShots("f2help.png", "f3help.png"));
  EXPECT_FALSE(SameShots("f2help.png", "mainhelp.png"));
}

TEST_F(HelpAndScreenFile, CtrlF6SavesTheScreenAsItIsInADatedFile) {
  RunKeys("shot:shown.png C-F6");
  int found = 0;
  const std::regex name(R"(kurvomat-\d{8}-\d{6}\.png)");
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, name)) continue;
    ++found;
    EXPECT_TRUE(SameShots("shown.png", file));
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace editing_e2e
