// A virtual X server tied to the life of the test program.
#include "support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_support {

namespace {

// Passes the shared server's display to a death test's child process.
constexpr const char* SharedDisplayVariable = "KVTEST_SHARED_XVFB_DISPLAY";

}  // namespace

bool XvfbInstalled() {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

XvfbServer::XvfbServer(const std::string& screen) {
  if (!XvfbInstalled()) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  owner_ = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Killed with the test program, also when it dies without destructors. The check closes
    // the gap of a parent that died before the request was made.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != owner_) _exit(127);
    close(fds[0]);
    fcntl(fds[1], F_SETFD, 0);  // the server writes its display number here
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return;
  }
  // The number arrives once the server accepts clients; end of file means it failed.
  std::string number;
  pollfd waiting{fds[0], POLLIN, 0};
  while (poll(&waiting, 1, 30000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    Stop();
    return;
  }
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() { Stop(); }

void XvfbServer::Stop() {
  if (pid_ <= 0 || getpid() != owner_) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

const std::string& SharedXvfbDisplay() {
  static const std::string inherited = [] {
    const char* value = std::getenv(SharedDisplayVariable);
    return std::string(value ? value : "");
  }();
  if (!inherited.empty()) return inherited;
  static XvfbServer server;
  static const bool published = [] {
    if (!server.Display().empty()) setenv(SharedDisplayVariable, server.Display().c_str(), 1);
    return true;
  }();
  (void)published;
  return server.Display();
}

}  // namespace testing_support
