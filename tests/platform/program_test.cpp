// Program control: the exit chain, Halt and run-time errors, Ctrl-Break, arguments, start-up.
#include "platform/program.h"
#include "platform/program_start.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

using namespace platform;

ExitProc savedFirst = nullptr;
ExitProc savedSecond = nullptr;

void FirstInstalled() {
  SetExitProc(savedFirst);
  StdErr("first " + std::to_string(ExitCode()) + "\n");
}

void SecondInstalled() {
  SetExitProc(savedSecond);
  StdErr("second " + std::to_string(ExitCode()) + "\n");
}

void InstallBoth() {
  savedFirst = GetExitProc();
  SetExitProc(FirstInstalled);
  savedSecond = GetExitProc();
  SetExitProc(SecondInstalled);
}

TEST(ExitChainTest, LastInstalledRunsFirstAndEachRestoresItsPredecessor) {
  EXPECT_EXIT(
      {
        InstallBoth();
        Halt(7);
      },
      ::testing::ExitedWithCode(7), "^second 7\nfirst 7\n$");
}

TEST(ExitChainTest, HaltInsideAnExitProcedureGoesOnWithTheRest) {
  EXPECT_EXIT(
      {
        savedFirst = GetExitProc();
        SetExitProc(FirstInstalled);
        savedSecond = GetExitProc();
        SetExitProc([] {
          SetExitProc(savedSecond);
          StdErr("second\n");
          Halt(3);
        });
        Halt(0);
      },
      ::testing::ExitedWithCode(3), "^second\nfirst 3\n$");
}

TEST(ExitChainTest, RunErrorReportsAfterTheExitProcedures) {
  EXPECT_EXIT(
      {
        InstallBoth();
        RunError(101, "disk full");
      },
      ::testing::ExitedWithCode(101), "^second 101\nfirst 101\nLaufzeitfehler 101: disk full\n$");
}

TEST(ExitChainTest, ReportLineReachesStandardErrorAsUtf8) {
  EXPECT_EXIT(
      {
        TextMode(TextModeColor80);
        ReportLine("Addierende Listen sind von ungleicher L\x84nge!");
        if (CellAt(1, 1).ch != 'A') StdErr("console missed it\n");
        Halt(7);
      },
      ::testing::ExitedWithCode(7), "^Addierende Listen sind von ungleicher L\xC3\xA4nge!\n$");
}

TEST(ExitChainTest, ExitCodeIsTheProcessStatus) {
  for (int code : {0, 1, 9, 255}) {
    SCOPED_TRACE(code);
    EXPECT_EXIT(Halt(code), ::testing::ExitedWithCode(code), "");
  }
}

// Starts the platform as a program would, with the given arguments and environment.
bool Start(std::vector<std::string> args, const char* keys = nullptr,
           const char* video = "headless") {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("KURVOMAT_VIDEO", video, 1);
  if (keys) {
    setenv("KURVOMAT_KEYS", keys, 1);
  } else {
    unsetenv("KURVOMAT_KEYS");
  }
  unsetenv("KURVOMAT_KEYS_FILE");
  return StartProgram(static_cast<int>(args.size()), argv.data());
}

void BreakScenario(int signalNumber) {
  Start({"prog"});
  InstallBoth();
  SetBreakCheck(false);
  raise(signalNumber);
  PollBreak();
  StdErr("ignored\n");
  SetBreakCheck(true);
  raise(signalNumber);
  KeyPressed();  // the keyboard looks for a pending break
  StdErr("not reached\n");
}

// SIGTERM (a session ending, a plain "kill") and SIGHUP (the terminal gone) are breaks too.
TEST(BreakTest, BreakSignalsEndThroughTheChainOnlyWhileChecking) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signalNumber));
    EXPECT_EXIT(BreakScenario(signalNumber), ::testing::ExitedWithCode(255),
                "^ignored\nsecond 255\nfirst 255\n$");
  }
}

// A second signal before the program looked at the first ends the process at once, as the
// signal does: no exit procedure runs then.
TEST(BreakTest, SecondSignalBeforeAPollEndsAtOnce) {
  auto scenario = [] {
    Start({"prog"});
    InstallBoth();
    raise(SIGTERM);
    raise(SIGTERM);
    StdErr("not reached\n");
  };
  EXPECT_EXIT(scenario(), ::testing::KilledBySignal(SIGTERM), "^$");
}

void ArgumentScenario() {
  if (!Start({"kurvomat", "lyStr\xC3\xB6m", "f*.asc", "bad\xFF"})) Halt(1);
  bool ok = ParamCount() == 3 && ParamStr(1) == "lyStr\xC3\xB6m" && ParamStr(2) == "f*.asc" &&
            ParamStr(3) == "bad\xFF" && ParamStr(4).empty() && ParamStr(0) == "kurvomat";
  Halt(ok ? 0 : 2);
}

// Arguments may be file names: they stay the system's bytes, whatever they hold.
TEST(StartProgramTest, ArgumentsAreTheSystemsBytes) {
  EXPECT_EXIT(ArgumentScenario(), ::testing::ExitedWithCode(0), "");
}

TEST(StartProgramTest, RefusesABadScriptOrVideoWithAMessage) {
  struct Row {
    const char* keys;
    const char* video;
    const char* message;
  };
  const Row rows[] = {
      {"F1 Enter F13", "headless",
       "^Tastenskript KURVOMAT_KEYS, Zeile 1, Spalte 10: unbekanntes Element \"F13\"\n$"},
      {"F1", "vga", "^KURVOMAT_VIDEO=vga: unbekannt"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    EXPECT_EXIT(Halt(Start({"prog"}, row.keys, row.video) ? 0 : 42),
                ::testing::ExitedWithCode(42), row.message);
  }
}

TEST(MemAvailTest, FollowsAllocations) {
  std::size_t before = MemAvail();
  EXPECT_GT(before, 0u);
  std::vector<char> block(64 << 20, 1);
  // The value is refreshed every thousand or so calls.
  std::size_t after = before;
  for (int i = 0; i < 2000 && after >= before; ++i) after = MemAvail();
  EXPECT_LT(after, before);
  EXPECT_GT(before - after, std::size_t{32} << 20);
  EXPECT_EQ(block[12345], 1);
}

}  // namespace

namespace {

// Exhausted memory anywhere ends the program with the heap's run-time error, not with an
// unexplained abort.
TEST(ExitChainTest, ExhaustedMemoryIsRunError203) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reports huge allocations itself";
#else
  EXPECT_EXIT(
      {
        const char* argv[] = {"kurvomat"};
        setenv("KURVOMAT_VIDEO", "headless", 1);
        platform::StartProgram(1, const_cast<char**>(argv));
        volatile std::size_t huge = std::size_t{1} << 62;
        char* p = new char[huge];
        p[0] = 1;
      },
      ::testing::ExitedWithCode(203), "Laufzeitfehler 203: Zu wenig Speicher\n$");
#endif
}

}  // namespace
