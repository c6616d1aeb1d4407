// Termwerk, the spectrum calculator: evaluates ‹[name] = expression› and writes the result file.
#include <malloc.h>

#include <csignal>
#include <string>

#include "platform/console.h"
#include "platform/info_option.h"
#include "platform/program.h"
#include "termwerk/calc_run.h"
#include "termwerk/expr_buffer.h"
#include "termwerk/usage_pages.h"

int main(int argc, char** argv) {
  // A closed output pipe must not kill the run before its result file is written.
  std::signal(SIGPIPE, SIG_IGN);
  // A run is short and ends soon after its largest arrays are freed: memory freed on the way
  // stays for what comes next rather than going back to the system to be asked for again, and
  // the heap grows in steps of a megabyte (untouched pages cost nothing).
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_TOP_PAD, 1 << 20);
  switch (platform::FindInfoOption(argc, argv)) {
    case platform::InfoOption::Help:
      termwerk::PrintCalcUsage();
      platform::FlushStd();
      return 0;
    case platform::InfoOption::Version:
      termwerk::PrintVersion();
      platform::FlushStd();
      return 0;
    case platform::InfoOption::None:
      break;
  }
  platform::EndAtBreakSignals();
  termwerk::Arguments args;
  args.reserve(argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  // Arguments stay the system's bytes, whole: the names in them reach the file system as they
  // came, and the result file records the assignment as it was typed.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  int status = termwerk::RunCalculator(args);
  platform::FlushStd();
  return status;
}
