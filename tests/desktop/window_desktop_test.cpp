// The window on a desktop: a 1920 x 1080 virtual screen with a small window manager that
// binds Ctrl-F1 to Ctrl-F4 for itself, as common desktops do for their workspaces. The first
// size fits the display, the program never moves or resizes the window, resizing and
// maximising scale the picture with its aspect kept, F11 toggles fullscreen, Shift-Ctrl with
// a function key reaches the Ctrl commands, and the pointer's window pixels become screen
// pixels.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend_test_hooks.h"
#include "platform/backends/window_module.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/overlay.h"
#include "platform/program.h"
#include "platform/window_fit.h"
#include "support/test_support.h"
#include "support/xvfb.h"

namespace {

using namespace platform;

constexpr const char* DesktopDisplayVariable = "KVTEST_DESKTOP_DISPLAY";

// The window manager's keys: the four workspace chords taken (they do nothing here), and one
// chord to maximise the window with the keyboard.
constexpr const char* OpenboxConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="C-F1"><action name="Execute"><command>true</command></action></keybind>
    <keybind key="C-F2"><action name="Execute"><command>true</command></action></keybind>
    <keybind key="C-F3"><action name="Execute"><command>true</command></action></keybind>
    <keybind key="C-F4"><action name="Execute"><command>true</command></action></keybind>
    <keybind key="C-A-m"><action name="ToggleMaximize"/></keybind>
    <keybind key="C-A-q"><action name="Close"/></keybind>
  </keyboard>
  <focus><focusNew>yes</focusNew></focus>
</openbox_config>
)";

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A command with the desktop's display; true when it succeeded. Ten seconds at most: xdotool's
// --sync waits for ever for a window that never gets there.
bool Sh(const std::string& command) {
  const char* display = std::getenv("DISPLAY");
  const std::string line = "DISPLAY=" + std::string(display ? display : "") + " timeout 10 " +
                           command + " >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

// In the scenario (a child process): what failed, printed at the end.
std::string failures;
void Check(bool ok, const std::string& what) {
  if (!ok) failures += what + "\n";
}

// Waits until done, for at most `waits` steps of 10 ms by the clock: the idle wait returns at
// once while a key is waiting, and a loaded machine may take seconds to answer.
void WaitFor(const std::function<bool()>& done, int waits = 1000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(10) * waits;
  while (!done() && std::chrono::steady_clock::now() < end) {
    IdleWait();
    usleep(1000);
  }
}

bool WindowIs(int width, int height) {
  int w = 0, h = 0;
  return ActiveTestHooks()->WindowSize(w, h) && w == width && h == height;
}

std::string SizeText() {
  int w = 0, h = 0, x = 0, y = 0;
  ActiveTestHooks()->WindowSize(w, h);
  ActiveTestHooks()->WindowPosition(x, y);
  return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
         std::to_string(y);
}

// Presents anew and compares the window's pixels with the screen's: the picture must stand
// where FitPicture puts it, every sampled screen pixel a block of its colour, bars black.
void CheckPicture(const std::string& when) {
  ActiveBackend().PresentNow();
  int w = 0, h = 0;
  ActiveTestHooks()->WindowSize(w, h);
  const PixelRect expected = FitPicture(w, h, 640, 480);
  int x = 0, y = 0, pw = 0, ph = 0;
  Check(ActiveTestHooks()->PictureRect(x, y, pw, ph), when + ": no picture");
  Check(PixelRect{x, y, pw, ph} == expected,
        when + ": picture at " + std::to_string(x) + "," + std::to_string(y) + " " +
            std::to_string(pw) + "x" + std::to_string(ph) + " in " + std::to_string(w) + "x" +
            std::to_string(h));
  Check(pw * 480 == ph * 640, when + ": aspect lost");
  int wrong = 0;
  for (int sy = 5; sy < 480; sy += 47) {
    for (int sx = 3; sx < 640; sx += 61) {
      std::uint32_t screen = 0, shown = 1;
      ActiveTestHooks()->PresentedPixel(sx, sy, screen);
      const int wx = x + (2 * sx + 1) * pw / 1280;
      const int wy = y + (2 * sy + 1) * ph / 960;
      if (!ActiveTestHooks()->WindowPixel(wx, wy, shown) || shown != screen) ++wrong;
    }
  }
  Check(wrong == 0, when + ": " + std::to_string(wrong) + " sampled pixels differ");
  if (x > 0 || y > 0) {
    std::uint32_t bar = 1;
    ActiveTestHooks()->WindowPixel(x > 0 ? x / 2 : w / 2, y > 0 ? y / 2 : h / 2, bar);
    Check(bar == 0, when + ": the bar is not black");
  }
}

// Stripes of all sixteen colours, so that a misplaced or smoothed picture shows.
void DrawStripes() {
  for (int i = 0; i < 16; ++i) {
    SetFillStyle(FillStyle::Solid, i);
    Bar(i * 40, 0, i * 40 + 39, 479);
  }
  SetColor(15);
  Line(0, 240, 639, 240);
}

std::vector<int> DrainKeys() {
  std::vector<int> codes;
  for (int i = 0; i < 100; ++i) {
    while (KeyPressed()) codes.push_back(ReadKey());
    IdleWait();
  }
  return codes;
}

void DesktopScenario() {
  setenv("DISPLAY", std::getenv(DesktopDisplayVariable), 1);
  unsetenv("KURVOMAT_SCALE");
  std::string message;
  if (!SelectBackend("window", LoadWindowModule, message)) Halt(2);
  if (!EnterGraphics()) Halt(3);
  DrawStripes();
  WaitFor([] { return ActiveBackend().PresentCount() > 0; });

  // 90 % of 1920 x 1080 holds 640 x 480 twice; the frame stays on the display.
  Check(WindowIs(1280, 960), "first size " + SizeText());
  int x0 = 0, y0 = 0;
  ActiveTestHooks()->WindowPosition(x0, y0);
  Check(y0 >= 0 && x0 >= 0 && x0 + 1280 <= 1920 && y0 + 960 <= 1080, "placed " + SizeText());
  CheckPicture("first size");

  // What F2 and F3 do to the screen: the text screen and back.
  const std::string before = SizeText();
  LeaveGraphics();
  ClrScr();
  Write("Dialog");
  WaitFor([] { return false; }, 20);
  Check(SizeText() == before, "text screen moved the window: " + SizeText());
  if (!EnterGraphics()) Halt(3);
  DrawStripes();
  WaitFor([] { return false; }, 20);
  Check(SizeText() == before, "graphics again moved the window: " + SizeText());

  // The user resizes: zoom 1, letterboxed.
  Sh("xdotool search --name '^Kurvomat$' windowsize 1000 700");
  WaitFor([] { return WindowIs(1000, 700); });
  Check(WindowIs(1000, 700), "resized to " + SizeText());
  CheckPicture("1000x700");

  // The pointer over the window: its pixels are the screen's.
  Sh("xdotool search --name '^Kurvomat$' mousemove --window %1 280 160 click 1");
  MouseEvent event;
  bool down = false;
  WaitFor([&] {
    while (TakeMouseEvent(event)) {
      if (event.action == MouseAction::LeftDown) return down = true;
    }
    return false;
  });
  Check(down && event.x == 100 && event.y == 50,
        "click at 280,160 of the window gave " + std::to_string(event.x) + "," +
            std::to_string(event.y));

  // Maximised with the window manager's key. A manager still busy taking the desktop in
  // may miss it once (the key then reaches the program, which is not what is tested here):
  // a second try, and such a key is drained.
  const auto maximised = [] {
    int w = 0, h = 0;
    return ActiveTestHooks()->WindowSize(w, h) && w >= 1900;
  };
  for (int attempt = 0; attempt < 2 && !maximised(); ++attempt) {
    Sh("xdotool search --name '^Kurvomat$' windowactivate --sync");
    Sh("xdotool key ctrl+alt+m");
    WaitFor(maximised);
  }
  DrainKeys();
  int w = 0, h = 0;
  ActiveTestHooks()->WindowSize(w, h);
  Check(w >= 1900 && h >= 960, "maximised to " + SizeText());
  CheckPicture("maximised");

  // F11 fills the display and gives the window back.
  ActiveTestHooks()->PostTestKey("F11", false, false, false);
  WaitFor([] { return ActiveTestHooks()->Fullscreen() && WindowIs(1920, 1080); });
  Check(ActiveTestHooks()->Fullscreen() && WindowIs(1920, 1080), "fullscreen " + SizeText());
  CheckPicture("fullscreen");
  ActiveTestHooks()->PostTestKey("F11", false, false, false);
  WaitFor([] { return !ActiveTestHooks()->Fullscreen() && !WindowIs(1920, 1080); });
  Check(!ActiveTestHooks()->Fullscreen(), "fullscreen stays on");
  Check(!KeyPressed(), "F11 reached the program");

  // Ctrl-F1 to Ctrl-F4 are the window manager's; Shift-Ctrl reaches every Ctrl command.
  Sh("xdotool search --name '^Kurvomat$' windowactivate --sync");
  DrainKeys();
  std::string keys = "ctrl+F1 ctrl+F2 ctrl+F3 ctrl+F4";
  for (int f = 1; f <= 10; ++f) keys += " shift+ctrl+F" + std::to_string(f);
  Sh("xdotool key --delay 20 " + keys);
  std::vector<int> expected;
  for (int f = 1; f <= 10; ++f) expected.insert(expected.end(), {0, 93 + f});
  const std::vector<int> got = DrainKeys();
  std::string gotText;
  for (int c : got) gotText += std::to_string(c) + " ";
  Check(got == expected, "chords gave " + gotText);

  // The window manager's close (the close button's message) asks once; N goes on.
  Sh("xdotool key ctrl+alt+q");
  WaitFor([] { return OverlayLineShown(); });
  Check(OverlayLineShown(), "closing did not ask");
  WaitFor([] { return false; }, 30);
  Check(OverlayLineShown(), "the question went away by itself");
  Sh("xdotool key n");
  WaitFor([] { return !OverlayLineShown(); });
  Check(!OverlayLineShown(), "N did not answer the question");
  Check(!KeyPressed(), "the answer reached the program");

  StdErr(failures.empty() ? "ok\n" : failures);
  std::_Exit(failures.empty() ? 0 : 1);
}

// Shows a small window for at most two seconds; true when a window manager took it in: it is
// shown and framed (its parent is no longer the root window).
constexpr const char* ProbeWindowManaged =
    "sh -c 'xmessage -title kvprobe -timeout 5 probe & p=$!; "
    "for i in $(seq 40); do "
    "if xwininfo -name kvprobe 2>/dev/null | grep -q IsViewable && "
    "! xwininfo -tree -name kvprobe 2>/dev/null | grep -q \"Parent window id: .*(the root window)\"; "
    "then kill $p; exit 0; fi; "
    "sleep 0.05; done; kill $p; exit 1'";

class WindowDesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) return;
    if (!WindowBackendBuilt() || !testing_support::XvfbInstalled() || !OnPath("openbox") ||
        !OnPath("xdotool")) {
      return;
    }
    server = new testing_support::XvfbServer("1920x1080x24");
    if (server->Display().empty()) return;
    config = new testing_support::TempDir();
    const std::string rc = config->File("rc.xml");
    std::ofstream(rc) << OpenboxConfig;
    const std::string display = server->Display();
    setenv("DISPLAY", display.c_str(), 1);
    // The manager names itself on the root window before it takes windows in, and a window
    // mapped in between is never shown (SDL then waits for ever for it); once in a while it
    // cannot open the display at all. So a manager counts only once a probe window was framed
    // by it, and one that does not get there is started again. Without one the test skips.
    bool ready = false;
    for (int attempt = 0; attempt < 3 && !ready; ++attempt) {
      wm = StartWindowManager(display, rc);
      for (int i = 0; i < 100 && !Sh("xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window");
           ++i) {
        usleep(50000);
      }
      for (int i = 0; i < 5 && !ready; ++i) {
        if (waitpid(wm, nullptr, WNOHANG) == wm) {  // it ended: could not open the display
          wm = -1;
          break;
        }
        ready = Sh(ProbeWindowManaged);
      }
      if (!ready) StopWindowManager();
    }
    if (!ready) return;
    setenv(DesktopDisplayVariable, display.c_str(), 1);
  }
  static pid_t StartWindowManager(const std::string& display, const std::string& rc) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      setenv("DISPLAY", display.c_str(), 1);
      execlp("openbox", "openbox", "--config-file", rc.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }
  static void StopWindowManager() {
    if (wm > 0) {
      kill(wm, SIGTERM);
      waitpid(wm, nullptr, 0);
    }
    wm = -1;
  }
  static void TearDownTestSuite() {
    StopWindowManager();
    delete server;
    server = nullptr;
    delete config;
    config = nullptr;
    unsetenv(DesktopDisplayVariable);
  }
  void SetUp() override {
    if (!WindowBackendBuilt()) GTEST_SKIP() << "built without SDL2";
    if (std::getenv(DesktopDisplayVariable) == nullptr) {
      GTEST_SKIP() << "needs Xvfb, xdotool and an openbox that starts";
    }
  }

  static inline testing_support::XvfbServer* server = nullptr;
  static inline testing_support::TempDir* config = nullptr;
  static inline pid_t wm = -1;
};

TEST_F(WindowDesktopTest, WindowBehavesUnderAWindowManager) {
  // A fresh process: its window is the only one on this desktop.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  InstallBackend(nullptr);
  EXPECT_EXIT(DesktopScenario(), ::testing::ExitedWithCode(0), "^ok\n$");
}

}  // namespace
