// Program control: arguments, the exit procedure chain, Halt and run-time errors, Ctrl-Break
// and the free memory.
#include "platform/program.h"

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/screen_hooks.h"

namespace platform {

namespace {

std::vector<std::string> arguments;
ExitProc exitProc = nullptr;
int exitCode = 0;
bool exiting = false;
bool endingOutsideHalt = false;  // the process ends through exit(), not Halt
std::string runErrorText;
bool breakCheck = true;
bool breakRemembered = false;
bool endingAtOnce = false;  // no wait for a key on the way out
volatile sig_atomic_t breakSignalPending = 0;

// The signals that end a program as Ctrl-Break does: SIGINT from the terminal, SIGTERM from a
// session or a "kill", SIGHUP when the terminal goes.
constexpr int BreakSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Arguments are kept as the system's bytes: a file name among them must reach the file
// system unchanged. Texts that are no names are converted where they are taken
// (TextToCp437).
std::string ProgramArgument(const char* arg) { return arg ? arg : ""; }

// The end of the process by a signal: what is half written goes first.
void EndBySignal(int signalNumber) {
  RemovePendingTemporaries();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void OnBreakSignal(int signalNumber) {
  if (breakSignalPending) {
    // The program did not look for the first break: a second one ends it the hard way, so a
    // person is never stuck with a program that does not poll.
    EndBySignal(signalNumber);
    return;
  }
  breakSignalPending = 1;
}

void RunExitChain() {
  while (ExitProc proc = exitProc) {
    exitProc = nullptr;
    proc();
  }
}

[[noreturn]] void Finish() {
  if (!runErrorText.empty()) {
    auto graphicsShown = InstalledScreenHooks().graphicsShown;
    if (!graphicsShown || !graphicsShown()) WriteLn(runErrorText);
    StdErr(runErrorText + "\n");
  }
  FlushStd();
  if (auto shutdown = InstalledScreenHooks().shutdown) shutdown();
  std::fflush(nullptr);
  RemovePendingTemporaries();
  std::_Exit(exitCode & 0xFF);
}

// A program that returns from main instead of calling Halt still runs its exit procedures.
// It also runs when a library ends the process (Xlib does when the display goes away): the
// backend may then be unusable, so the chain runs without waiting for a key and the backend is
// left alone.
void AtExit() {
  if (exiting) return;
  exiting = true;
  endingOutsideHalt = true;
  RunExitChain();
  FlushStd();
  RemovePendingTemporaries();
}

// --- free memory ---------------------------------------------------------------------------

struct MemoryBudget {
  std::size_t atStart = 0;      // what the process could have at start
  std::size_t heapAtStart = 0;  // heap in use at start
  std::size_t cached = 0;
  std::chrono::steady_clock::time_point refreshed{};
  int calls = 0;
  bool ready = false;
};
MemoryBudget budget;

std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();  // the sanitizer's heap replaces malloc's
#else
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

std::size_t AvailableAtStart() {
  std::size_t avail = 0;
  // MemAvailable counts reclaimable caches; read once, so /proc is no cost later. Read
  // without iostreams, which would bring the C++ library's locales into every program.
  TextReader meminfo;
  if (meminfo.Open("/proc/meminfo") == DosError::None) {
    constexpr std::string_view Key = "MemAvailable:";
    std::string_view line;
    while (meminfo.ReadLine(line)) {
      if (line.substr(0, Key.size()) != Key) continue;
      line.remove_prefix(Key.size());
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      std::size_t kib = 0;
      std::from_chars(line.data(), line.data() + line.size(), kib);
      avail = kib * 1024;
      break;
    }
  }
  if (avail == 0) {
    struct sysinfo info {};
    if (sysinfo(&info) == 0) avail = static_cast<std::size_t>(info.freeram) * info.mem_unit;
  }
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit limit {};
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
      avail = std::min<std::size_t>(avail, limit.rlim_cur);
    }
  }
  return avail;
}

}  // namespace

namespace {

// Memory exhausted anywhere (not only for data points): the run-time error of the heap. A
// second failure while the program ends throws as usual.
[[noreturn]] void OutOfMemory() {
  std::set_new_handler(nullptr);
  RunError(203, "Zu wenig Speicher");
}

}  // namespace

void InitProgram(int argc, char** argv) {
  arguments.clear();
  for (int i = 0; i < argc; ++i) arguments.push_back(ProgramArgument(argv[i]));
  // Without SA_RESTART a blocking read of standard input returns, so the break is seen.
  struct sigaction action {};
  action.sa_handler = OnBreakSignal;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : BreakSignals) sigaction(signalNumber, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a closed output pipe must not kill the program mid-write
  SetStdInInterruptHandler(PollBreak);
  static bool atExitInstalled = false;
  if (!atExitInstalled) {
    std::atexit(AtExit);
    atExitInstalled = true;
  }
  std::set_new_handler(OutOfMemory);
  MemAvail();
}

int ParamCount() { return arguments.empty() ? 0 : static_cast<int>(arguments.size()) - 1; }

std::string ParamStr(int index) {
  if (index < 0 || index >= static_cast<int>(arguments.size())) return {};
  return arguments[static_cast<std::size_t>(index)];
}

ExitProc GetExitProc() { return exitProc; }
void SetExitProc(ExitProc proc) { exitProc = proc; }
int ExitCode() { return exitCode; }
const std::string& RunErrorText() { return runErrorText; }
bool ExitInProgress() { return exiting; }

bool EndingOutsideHalt() { return endingOutsideHalt; }

void Halt(int code) {
  // Halt inside an exit procedure abandons that procedure and goes on with the rest of the
  // chain under the new code, as the original runtime did.
  exitCode = code;
  exiting = true;
  RunExitChain();
  Finish();
}

void RunError(int code, std::string_view text) {
  if (runErrorText.empty()) {
    runErrorText = "Laufzeitfehler " + std::to_string(code) + ": " + std::string(text);
  }
  Halt(code);
}

void EndAtBreakSignals() {
  struct sigaction action {};
  action.sa_handler = EndBySignal;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : BreakSignals) sigaction(signalNumber, &action, nullptr);
}

void SetBreakCheck(bool on) { breakCheck = on; }
bool BreakCheck() { return breakCheck; }

void SignalBreak() {
  if (exiting) return;  // already ending: the exit procedures finish undisturbed
  if (!breakCheck) {
    breakRemembered = true;
    return;
  }
  Halt(BreakExitCode);
}

void PollBreak() {
  if (breakSignalPending) {
    breakSignalPending = 0;
    SignalBreakAtOnce();
  }
}

void SignalBreakAtOnce() {
  if (exiting) return;
  if (breakCheck) endingAtOnce = true;
  SignalBreak();
}

bool EndingAtOnce() { return endingAtOnce; }

std::size_t MemAvail() {
  // The reader asks once per line: the heap is looked at only every RefreshCalls calls or
  // after RefreshMs, whichever comes first.
  constexpr int RefreshCalls = 1024;
  constexpr auto RefreshMs = std::chrono::milliseconds(50);
  auto now = std::chrono::steady_clock::now();
  if (!budget.ready) {
    budget.atStart = AvailableAtStart();
    budget.heapAtStart = HeapInUse();
    budget.ready = true;
    budget.refreshed = now - std::chrono::seconds(1);
  }
  if (++budget.calls >= RefreshCalls || now - budget.refreshed >= RefreshMs) {
    budget.calls = 0;
    std::size_t heap = HeapInUse();
    std::size_t used = heap > budget.heapAtStart ? heap - budget.heapAtStart : 0;
    budget.cached = used < budget.atStart ? budget.atStart - used : 0;
    budget.refreshed = now;
  }
  return budget.cached;
}

}  // namespace platform
