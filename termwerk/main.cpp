// Termwerk, the spectrum calculator: evaluates ‹[name] = expression› and writes the result file.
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
  for (int i = 1; i < argc; ++i) {
    // Arguments come as UTF-8; inside they are code page 437. Bytes that do not convert are
    // kept as they came.
    std::string raw(argv[i]);
    std::string arg;
    if (!platform::TryUtf8ToCp437(raw, arg)) arg = raw;
    if (arg.size() > termwerk::MaxTextLength) arg.resize(termwerk::MaxTextLength);
    args.push_back(std::move(arg));
  }
  int status = termwerk::RunCalculator(args);
  platform::FlushStd();
  return status;
}
