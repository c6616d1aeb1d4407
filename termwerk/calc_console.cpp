// Termwerk's console on the platform's buffered standard output.
#include "termwerk/calc_console.h"

#include "platform/console.h"

namespace termwerk {

namespace {

// Sends the calculator's text either to the platform's streams or, while a capture is set, into
// the capture's sink. The functions that write or wait test this one pointer first, so switching
// it redirects them together. The capture is borrowed, not owned: it and its sink must outlive its
// use, and setting nullptr restores the platform streams.
ConsoleCapture* capture = nullptr;

bool StdOutIsTerminal() {
  // Asked once, at the first call; the answer then holds for the rest of the process.
  static const bool terminal = platform::StdOutIsTerminal();
  return terminal;
}

}  // namespace

void SetConsoleCapture(ConsoleCapture* newCapture) { capture = newCapture; }

void Out(std::string_view cp437) {
  if (capture != nullptr) {
    capture->sink->append(cp437);
    return;
  }
  platform::StdOut(cp437);
}

void OutLn(std::string_view cp437) {
  if (capture != nullptr) {
    capture->sink->append(cp437);
    capture->sink->push_back('\n');
    return;
  }
  platform::StdOut(cp437);
  platform::StdOut("\n");
}

void ErrorCopy(std::string_view cp437) {
  if (capture != nullptr || platform::StdErrIsStdOut()) return;
  platform::StdErr(std::string(cp437) + "\n");
}

void ClearScreen() {
  if (capture != nullptr || !StdOutIsTerminal()) return;
  // Control bytes pass the code page conversion unchanged.
  platform::StdOut("\x1b[H\x1b[2J");
}

void WaitForReturn() {
  if (capture != nullptr) {
    std::size_t end = capture->input.find('\n');
    // Drops one line with its line end: "a\nb" leaves "b". Without a line end the whole input is
    // used up, and later calls find it empty and still return.
    capture->input.remove_prefix(end == std::string_view::npos ? capture->input.size()
                                                               : end + 1);
    capture->sink->push_back('\n');
    return;
  }
  std::string line;
  platform::StdInReadLine(line);
  if (!StdOutIsTerminal()) platform::StdOut("\n");
}

}  // namespace termwerk
