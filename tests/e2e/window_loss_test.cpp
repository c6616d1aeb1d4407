// The plotter in a real window whose display goes away: the process must end, not spin in
// the exit procedure's wait for a key.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/backends/window_module.h"
#include "support/test_support.h"
#include "support/xvfb.h"

namespace {

// Waits up to the given time for the child; true when it ended.
bool Reaped(pid_t pid, std::chrono::seconds limit, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Waits up to the given time for a file to appear.
bool Appeared(const std::string& path, pid_t child, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (access(path.c_str(), F_OK) == 0) return true;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(WindowLossTest, ProgramEndsWhenItsDisplayGoesAway) {
  if (!platform::WindowBackendBuilt()) GTEST_SKIP() << "no window backend in this build";
  testing_support::TempDir dir;
  testing_support::WriteFileBytes(dir.File("mess.asc"), "0 1\r\n1 2\r\n2 1.5\r\n");
  testing_support::XvfbServer server("1280x1024x24");
  if (server.Display().empty()) GTEST_SKIP() << "Xvfb is not available";

  const std::string program = std::string(TEST_BIN_DIR) + "/kurvomat";
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.Path().c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("KURVOMAT_VIDEO", "window", 1);
    setenv("KURVOMAT_SCALE", "1", 1);
    // The screenshot is taken at the first wait for a key: the window is open then. After it
    // the window waits for the real keyboard.
    setenv("KURVOMAT_KEYS", "shot:open.png", 1);
    unsetenv("KURVOMAT_KEYS_FILE");
    execl(program.c_str(), program.c_str(), "fmess", static_cast<char*>(nullptr));
    _exit(127);
  }
  const bool open = Appeared(dir.File("open.png"), child, std::chrono::seconds(30));
  server.Stop();
  int status = 0;
  const bool ended = Reaped(child, std::chrono::seconds(20), status);
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  ASSERT_TRUE(open) << "the window did not open";
  EXPECT_TRUE(ended) << "the program still runs after its display went away";
}

}  // namespace
