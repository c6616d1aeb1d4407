// The plotter in a real window whose display goes away: the process must end, not spin in
// the exit procedure's wait for a key.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/test_support.h"

namespace {

// Starts Xvfb on a display number it picks itself; returns its pid and display, or -1.
pid_t StartXvfb(std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd waiting{fds[0], POLLIN, 0};
  while (poll(&waiting, 1, 30000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  display = ":" + number;
  return pid;
}

// Waits up to the given time for the child; true when it ended.
bool Reaped(pid_t pid, std::chrono::seconds limit, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(WindowLossTest, ProgramEndsWhenItsDisplayGoesAway) {
  testing_support::TempDir dir;
  testing_support::WriteFileBytes(dir.File("mess.asc"), "0 1\r\n1 2\r\n2 1.5\r\n");
  std::string display;
  const pid_t server = StartXvfb(display);
  if (server < 0) GTEST_SKIP() << "Xvfb is not available";

  const std::string program = std::string(TEST_BIN_DIR) + "/kurvomat";
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.Path().c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("KURVOMAT_VIDEO", "window", 1);
    setenv("KURVOMAT_SCALE", "1", 1);
    unsetenv("KURVOMAT_KEYS");
    execl(program.c_str(), program.c_str(), "fmess", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  // A build without the window backend refuses the window at once.
  if (Reaped(child, std::chrono::seconds(2), status)) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    GTEST_SKIP() << "no window backend in this build";
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  const bool ended = Reaped(child, std::chrono::seconds(20), status);
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  EXPECT_TRUE(ended) << "the program still runs after its display went away";
}

}  // namespace
