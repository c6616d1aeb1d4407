// A virtual X server for the tests that open a real window.
//
// The server never outlives the test program: the object stops it, and the kernel kills it
// when the test program dies without running destructors (a crash, SIGKILL, a timeout of the
// test runner).
#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

// True when an Xvfb program is on the PATH.
bool XvfbInstalled();

// One server on a display number it picks itself (-displayfd), started by the constructor and
// ready for clients when it returns; stopped by Stop() or the destructor.
class XvfbServer {
 public:
  // screen: "<W>x<H>x<depth>" of screen 0.
  explicit XvfbServer(const std::string& screen = "2048x1536x24");
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N", or empty when the server could not be started.
  const std::string& Display() const { return display_; }
  // Ends the server now (its clients lose their display); a second call does nothing.
  void Stop();

 private:
  pid_t pid_ = -1;
  pid_t owner_ = -1;  // a forked child (a death test) inherits the object but must not stop it
  std::string display_;
};

// The display of the test program's shared server: started on the first call, stopped when the
// program ends. A death test's child process (forked or started anew) gets its parent's server
// through the environment instead of starting its own. Empty when Xvfb is missing or failed.
const std::string& SharedXvfbDisplay();

}  // namespace testing_support
