// Whole runs of the plotter: every editing command left with Esc leaves the picture exactly
// as it was before the command, while the command itself did show something.
#include <gtest/gtest.h>

#include <string>

#include "e2e/editing_run_helpers.h"

namespace editing_e2e {
namespace {

class EditingCancel : public EditingRun {};

TEST_F(EditingCancel, EscapedCommandsLeaveThePictureAsItWas) {
  struct Case {
    const char* name;
    const char* opening;  // keys up to the picture taken while the command runs
    const char* closing;  // keys that leave it
  };
  const Case cases[] = {
      {"F4 at the picker", "F4 Right", "Esc"},
      {"F5 at the picker", "F5 Right", "Esc"},
      {"F6 at the picker", "F6", "Esc"},
      {"F6 after turning", "F6 Enter \"+\" PgDn \"-\"", "Esc"},
      {"F7", "F7 Right", "Esc"},
      {"F8", "F8 Up", "Esc"},
      {"F9 at the cursor", "F9 Left", "Esc"},
      {"F9 with the crosshair through the readout", "F9 Home Right Up", "Esc"},
      {"F9 while typing", "F9 Up Up Up Up Enter \"ab\"", "Esc"},
      {"F10", "F10 Enter Right Down", "Esc"},
      {"Ctrl-F2", "C-F2 Left", "Esc"},
      {"Ctrl-F3 at the picker", "C-F3", "Esc"},
      {"Ctrl-F3 at the first limit", "C-F3 Enter Right", "Esc Esc"},
      {"Ctrl-F3 at the second limit", "C-F3 Enter Right Right Enter Right Up", "Esc Esc"},
      {"Ctrl-F5 at the picker", "C-F5 Right", "Esc"},
      {"Ctrl-F5 at the cursor", "C-F5 Enter Right Up", "Esc"},
  };
  Write("ramp.asc", RampAsc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string keys = std::string("shot:before.png ") + c.opening + " shot:during.png " +
                             c.closing + " shot:after.png";
    const testing_support::ProcessResult r = Run({"lxZeit", "lyStrom", "framp"}, keys);
    EXPECT_EQ(r.exitCode, 255) << r.err;  // the script ends the run
    EXPECT_FALSE(SameShots("during.png", "before.png"));
    EXPECT_TRUE(SameShots("after.png", "before.png"));
  }
}

}  // namespace
}  // namespace editing_e2e
