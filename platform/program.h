// Program control: arguments, the exit procedure chain, ending with a code from anywhere,
// Ctrl-Break handling and the free memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program-control part of the start, called once before anything else (a program with a
// screen calls StartProgram of program_start.h, which does this first): stores the arguments
// (the system's bytes as they came, normally UTF-8), installs the Ctrl-Break handler, makes a
// program that returns from main instead of calling Halt still run its exit chain, and turns
// exhausted memory into run-time error 203.
void InitProgram(int argc, char** argv);

int ParamCount();
std::string ParamStr(int index);  // 0 is the program name

// The exit procedure chain: the variable holds the procedure to run at the end. When the
// program ends, the runtime repeatedly takes the procedure from the variable, clears the
// variable and calls it, until the variable is empty; so each procedure restores its
// predecessor (saved when it was installed) and the last installed runs first.
using ExitProc = void (*)();
ExitProc GetExitProc();
void SetExitProc(ExitProc proc);
// The code the program is ending with, for exit procedures.
int ExitCode();
// A run-time error in progress: its report, shown by the runtime after the exit procedures.
const std::string& RunErrorText();

// The code a program ends with at Ctrl-Break (and at the end of a headless key script).
inline constexpr int BreakExitCode = 255;

// Ends the program from anywhere: runs the exit chain, flushes, ends the process with code
// (no destructors of static objects run). Halt inside an exit procedure abandons that
// procedure and goes on with the rest of the chain under the new code.
[[noreturn]] void Halt(int code);
// A fatal run-time error (an I/O error writing a file, memory exhausted): the exit chain runs
// with the code, then the report "Laufzeitfehler <code>: <text>" goes to standard error and,
// when the text screen is shown, onto it.
[[noreturn]] void RunError(int code, std::string_view text);

// Ctrl-Break: while checking is on, a break ends the program through the exit chain with
// code 255. While it is off, a break is remembered and ignored. SIGINT, SIGTERM and SIGHUP
// are breaks (StartProgram installs that); a second one before the program looked at the
// first ends the process at once.
void SetBreakCheck(bool on);
// For a program without the exit chain: SIGINT, SIGTERM and SIGHUP end the process at once,
// as the signal would, once the temporaries of unfinished files are removed.
void EndAtBreakSignals();
bool BreakCheck();
// Called by backends and the key script when Ctrl-Break happens; polls a pending SIGINT too.
void SignalBreak();
void PollBreak();
// A break from outside the program's keyboard (SIGINT from the terminal, the window's close
// button confirmed): ends as Ctrl-Break does, but nobody is asked for a key on the way out.
void SignalBreakAtOnce();

// Free memory in bytes: what the process may still allocate (cheap to read). The memory
// available at start (read once) less what the heap has grown since; the heap is looked at
// every thousand calls or 50 ms, so the value moves in steps.
std::size_t MemAvail();

// True from the start of Halt on: exit procedures are running or the process is ending.
bool ExitInProgress();

// True after SignalBreakAtOnce: the exit procedure must not wait for a key.
bool EndingAtOnce();
// True while the exit chain runs because the process ends without Halt (main returned, or a
// library called exit()).
bool EndingOutsideHalt();

}  // namespace platform
