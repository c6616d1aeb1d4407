// The window backend under a virtual X server: presenting at waits, key codes from SDL events.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend_test_hooks.h"
#include "platform/backends/window_module.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/program_start.h"
#include "support/xvfb.h"

// The leak checker of sanitizer builds: D-Bus, opened by SDL for the X input methods, keeps a
// buffer it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using namespace platform;

// Waits until the window has presented a frame after `before`.
bool PresentedAfter(long before) {
  for (int i = 0; i < 500 && ActiveBackend().PresentCount() <= before; ++i) IdleWait();
  return ActiveBackend().PresentCount() > before;
}

// The module is part of every build with SDL2, and it must load into the program (all its
// platform symbols found): otherwise the window tests would skip in silence.
TEST(WindowModuleTest, BuiltMeansLoadable) {
  std::string why;
  EXPECT_EQ(WindowBackendBuilt(&why), static_cast<bool>(WINDOW_BACKEND_BUILT)) << why;
}

class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!WindowBackendBuilt()) GTEST_SKIP() << "built without SDL2";
    if (!testing_support::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    const std::string& display = testing_support::SharedXvfbDisplay();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("KURVOMAT_SCALE");
    unsetenv("KURVOMAT_MODE");
    ClearKeyScript();
    ClearKeyboard();
    std::string message;
    ASSERT_TRUE(SelectBackend("window", LoadWindowModule, message)) << message;
  }
  void TearDown() override {
    LeaveGraphics();
    InstallBackend(nullptr);
    ClearKeyboard();
    SetCtrlHeld(false);
  }

  static std::vector<int> Drain() {
    std::vector<int> codes;
    codes.push_back(ReadKey());
    if (codes[0] == 0) codes.push_back(ReadKey());
    return codes;
  }

};

TEST_F(WindowBackendTest, ShowsTheTextScreenScaledToFit) {
  TextMode(TextModeColor80);
  SetTextAttr(0x1E);
  Write("H");
  ASSERT_TRUE(PresentedAfter(ActiveBackend().PresentCount()));
  int width = 0, height = 0;
  ASSERT_TRUE(ActiveTestHooks()->WindowSize(width, height));
  // 90 % of the 2048 x 1536 screen holds 640 x 480 twice; the window keeps that size for the
  // lower text screen, which stands in its middle at the same zoom.
  EXPECT_EQ(width, 640 * 2);
  EXPECT_EQ(height, 480 * 2);
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(ActiveTestHooks()->PictureRect(x, y, w, h));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 80);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 800);
  int yellow = 0, blue = 0, shownYellow = 0;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      std::uint32_t rgb = 0;
      ASSERT_TRUE(ActiveTestHooks()->PresentedPixel(column, row, rgb));
      yellow += rgb == 0xFFFF55;
      blue += rgb == 0x0000AA;
      std::uint32_t shown = 0;
      ASSERT_TRUE(ActiveTestHooks()->WindowPixel(2 * column + 1, 80 + 2 * row + 1, shown));
      shownYellow += shown == 0xFFFF55;
      EXPECT_EQ(shown, rgb);  // each screen pixel is a 2 x 2 block of the window, unsmoothed
    }
  }
  EXPECT_GT(yellow, 10);  // the H in yellow on blue
  EXPECT_GT(blue, 10);
  EXPECT_EQ(shownYellow, yellow);
  std::uint32_t bar = 1;
  ASSERT_TRUE(ActiveTestHooks()->WindowPixel(640, 40, bar));
  EXPECT_EQ(bar, 0u);  // the letterbox bar above it
}

TEST_F(WindowBackendTest, ShowsTheFramebufferInGraphicsMode) {
  ASSERT_TRUE(EnterGraphics());
  SetColor(14);
  Line(0, 5, 100, 5);
  ASSERT_TRUE(PresentedAfter(ActiveBackend().PresentCount()));
  std::uint32_t rgb = 0;
  ASSERT_TRUE(ActiveTestHooks()->PresentedPixel(50, 5, rgb));
  EXPECT_EQ(rgb, 0xFFFF55u);
  ASSERT_TRUE(ActiveTestHooks()->PresentedPixel(50, 6, rgb));
  EXPECT_EQ(rgb, 0x000000u);
  int width = 0, height = 0;
  ASSERT_TRUE(ActiveTestHooks()->WindowSize(width, height));
  EXPECT_EQ(width, 640 * 2);
  EXPECT_EQ(height, 480 * 2);
}

TEST_F(WindowBackendTest, DrawingAndLookingForKeysNeverPresent) {
  ASSERT_TRUE(EnterGraphics());
  ASSERT_TRUE(PresentedAfter(ActiveBackend().PresentCount()));
  long before = ActiveBackend().PresentCount();
  for (int i = 0; i < 20000; ++i) {
    PutPixel(i % 640, i % 480, i % 16);
    Write("x");
    KeyPressed();
  }
  EXPECT_EQ(ActiveBackend().PresentCount(), before);
  EXPECT_TRUE(PresentedAfter(before));  // the next wait shows the new picture
}

TEST_F(WindowBackendTest, KeyEventsGiveTheClassicCodes) {
  struct Row {
    const char* key;
    bool shift, ctrl, alt;
    std::vector<int> codes;
  };
  const Row rows[] = {
      {"F2", false, false, false, {0, 60}},   {"F2", true, false, false, {0, 85}},
      {"F2", false, true, false, {0, 95}},    {"F10", false, true, false, {0, 103}},
      {"F2", false, false, true, {0, 105}},   {"Left", false, false, false, {0, 75}},
      // Shift-Ctrl is the Ctrl key, for desktops that take Ctrl-F1 to Ctrl-F4; F12 is the
      // program's; Print saves the screen as Ctrl-F6 does.
      {"F1", true, true, false, {0, 94}},     {"F6", true, true, false, {0, 99}},
      {"F12", false, false, false, {0, 134}}, {"PrintScreen", false, false, false, {0, 99}},
      // F11 and Alt-Enter are the window's own (fullscreen): nothing reaches the program.
      {"F11", false, false, false, {}},       {"Return", false, false, true, {}},
      {"PageDown", false, false, false, {0, 81}}, {"Delete", false, false, false, {0, 83}},
      {"Tab", true, false, false, {0, 15}},   {"Tab", false, false, false, {9}},
      {"Return", false, true, false, {10}},   {"Return", false, false, false, {13}},
      {"Escape", false, false, false, {27}},  {"Backspace", false, false, false, {8}},
      {"A", false, true, false, {1}},         {"Z", false, true, false, {26}},
      {"X", false, false, true, {0, 45}},     {"Q", false, false, true, {0, 16}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.key) + (row.shift ? " shift" : "") + (row.ctrl ? " ctrl" : "") +
                 (row.alt ? " alt" : ""));
    ASSERT_TRUE(ActiveTestHooks()->PostTestKey(row.key, row.shift, row.ctrl, row.alt));
    if (row.codes.empty()) {
      // Whatever it gave would come before this Esc.
      ASSERT_TRUE(ActiveTestHooks()->PostTestKey("Escape", false, false, false));
      EXPECT_EQ(Drain(), std::vector<int>{27});
    } else {
      EXPECT_EQ(Drain(), row.codes);
    }
    EXPECT_FALSE(KeyPressed());
  }
  // The two fullscreen toggles above left the window as it was.
  EXPECT_FALSE(ActiveTestHooks()->Fullscreen());
}

TEST_F(WindowBackendTest, TypedTextArrivesAsCodePage437) {
  ASSERT_TRUE(ActiveTestHooks()->PostTestText("a\xC3\xA4\xE2\x82\xAC\xC3\x9F"));  // a ä € ß
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0x84);
  EXPECT_EQ(ReadKey(), 0xE1);  // the euro sign has no form and is dropped
  // The text SDL sends after an Alt letter is not typed a second time.
  ASSERT_TRUE(ActiveTestHooks()->PostTestKey("X", false, false, true));
  ASSERT_TRUE(ActiveTestHooks()->PostTestText("x"));
  ASSERT_TRUE(ActiveTestHooks()->PostTestText("y"));
  EXPECT_EQ(Drain(), (std::vector<int>{0, 45}));
  EXPECT_EQ(ReadKey(), 'y');
}

TEST_F(WindowBackendTest, CtrlStateFollowsTheModifiers) {
  ASSERT_TRUE(ActiveTestHooks()->PostTestKey("Left Ctrl", false, true, false));
  std::uint8_t flags = 0;
  for (int i = 0; i < 50 && !(flags & CtrlHeldBit); ++i) flags = KeyboardFlags();
  EXPECT_EQ(flags & CtrlHeldBit, CtrlHeldBit);
  EXPECT_FALSE(KeyPressed());
  ASSERT_TRUE(ActiveTestHooks()->PostTestKey("Escape", false, false, false));
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_EQ(KeyboardFlags() & CtrlHeldBit, 0);
}

TEST_F(WindowBackendTest, ScriptComesBeforeRealKeys) {
  std::string message;
  ASSERT_TRUE(LoadKeyScript("F3", message));
  ASSERT_TRUE(ActiveTestHooks()->PostTestKey("F5", false, false, false));
  EXPECT_EQ(Drain(), (std::vector<int>{0, 61}));
  // The script is used up: the window goes on with the keyboard.
  ASSERT_TRUE(ActiveTestHooks()->PostTestKey("F6", false, false, false));
  EXPECT_EQ(Drain(), (std::vector<int>{0, 64}));
}

// Reports the code the program ends with and whether its exit procedure would wait for a key.
void InstallReportingExit() {
  SetExitProc([] {
    StdErr("exit " + std::to_string(ExitCode()) + (ExitWaitSkipped() ? " at once\n" : " waits\n"));
  });
  SetBreakCheck(true);
}

// Waits for a key posted to the window and says whether it came.
void ExpectKey(const char* name, int scanCode) {
  ActiveTestHooks()->PostTestKey(name, false, false, false);
  const bool extended = ReadKey() == 0;
  StdErr(extended && ReadKey() == scanCode ? "goes on\n" : "wrong key\n");
}

// The close button asks on the help line: N and Esc go on, J ends at once, and so does a
// second close while the question shows.
void CloseQuestionScenario(bool answerInTurn) {
  std::string message;
  if (!SelectBackend("window", LoadWindowModule, message)) Halt(1);
  InstallReportingExit();
  if (answerInTurn) {
    ActiveTestHooks()->PostTestClose();
    ActiveTestHooks()->PostTestKey("N", false, false, false);
    ExpectKey("F5", 63);
    ActiveTestHooks()->PostTestClose();
    ActiveTestHooks()->PostTestKey("Escape", false, false, false);
    ExpectKey("F6", 64);
    ActiveTestHooks()->PostTestClose();
    ActiveTestHooks()->PostTestKey("J", false, false, false);
  } else {
    ActiveTestHooks()->PostTestClose();
    ActiveTestHooks()->PostTestClose();
  }
  for (int i = 0; i < 500; ++i) IdleWait();
  StdErr("not ended\n");
}

TEST_F(WindowBackendTest, CloseButtonAsksFirst) {
  // A fresh process with its own connection: a forked one would share this one's X and
  // renderer threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  InstallBackend(nullptr);
  EXPECT_EXIT(CloseQuestionScenario(true), ::testing::ExitedWithCode(255),
              "^goes on\ngoes on\nexit 255 at once\n$");
  EXPECT_EXIT(CloseQuestionScenario(false), ::testing::ExitedWithCode(255),
              "^exit 255 at once\n$");
}

// Ctrl-C in the terminal while the window waits for a key: the program ends without asking
// for another key in the window.
void SigintScenario() {
  setenv("KURVOMAT_VIDEO", "window", 1);
  char name[] = "window_test";
  char* argv[] = {name, nullptr};
  if (!StartProgram(1, argv, LoadWindowModule)) Halt(1);  // installs the handler of SIGINT
  InstallReportingExit();
  IdleWait();  // the window is open
  kill(getpid(), SIGINT);
  ReadKey();
  StdErr("not ended\n");
}

TEST_F(WindowBackendTest, SigintWhileTheWindowWaitsEndsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  InstallBackend(nullptr);
  EXPECT_EXIT(SigintScenario(), ::testing::ExitedWithCode(255), "^exit 255 at once\n$");
}

}  // namespace
