// Whole runs writing to what is not a regular file (/dev/null, standard output, a FIFO), and
// saves ended at random moments by a signal: the targets hold the old file or the complete
// new one, and no temporary is left beside them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace {

using testing_support::ProcessResult;
using testing_support::EntryNames;
using testing_support::ReadFileBytes;
using testing_support::RunProcess;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

const std::string Kurvomat = std::string(TEST_BIN_DIR) + "/kurvomat";
const std::string Termwerk = std::string(TEST_BIN_DIR) + "/termwerk";

// A spectrum of n lines, x rising, y a noisy sine.
std::string Spectrum(int n) {
  std::string text;
  text.reserve(static_cast<std::size_t>(n) * 24);
  char line[64];
  for (int i = 0; i < n; ++i) {
    std::snprintf(line, sizeof line, "%.4f %.5f\n", i * 0.001, std::sin(i * 0.001) * 100 + i % 7);
    text += line;
  }
  return text;
}

ProcessResult RunKurvomat(const TempDir& dir, const std::vector<std::string>& args,
                          const std::string& keys) {
  return RunProcess(Kurvomat, args, dir.Path().string(),
                    {{"KURVOMAT_VIDEO", "headless"}, {"KURVOMAT_KEYS", keys}});
}

// Runs a program while a reader at the FIFO's other end collects what comes through.
std::string ThroughFifo(const std::string& fifo, ProcessResult& result,
                        const std::function<ProcessResult()>& run) {
  std::string received;
  std::thread reader([&] { received = ReadFileBytes(fifo); });
  result = run();
  // A run that never opened the FIFO must not leave the reader waiting for ever.
  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
  reader.join();
  return received;
}

// Everything from the second line on: a result file's first line names the result.
std::string AfterFirstLine(const std::string& text) {
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(end + 1);
}

TEST(WriteTargetsRunTest, KurvomatPlotsToDevicesAndFifos) {
  // What the same run writes into ordinary files.
  TempDir reference;
  WriteFileBytes(reference.File("mess.asc"), Spectrum(500));
  ASSERT_EQ(RunKurvomat(reference, {"fmess", "pg"}, "C-F10").exitCode, 0);
  const std::string plot = ReadFileBytes(reference.File("g.plt"));
  const std::string graphic = ReadFileBytes(reference.File("g.kvg"));
  ASSERT_GT(plot.size(), 1000u);

  {
    SCOPED_TRACE("/dev/null: the plot goes, no graphic beside the device, and the run says so");
    TempDir dir;
    WriteFileBytes(dir.File("mess.asc"), Spectrum(500));
    const ProcessResult r = RunKurvomat(dir, {"fmess", "p/dev/null"}, "C-F10");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "Datei \"/dev/null.kvg\" konnte nicht geschrieben werden: "
                     "kein Ziel f\xC3\xBCr eine Datei\n");
    EXPECT_EQ(EntryNames(dir.Path()), (std::set<std::string>{"mess.asc", "Kurvomat.ini"}));
  }
  {
    SCOPED_TRACE("/dev/stdout: the plot is the standard output");
    TempDir dir;
    WriteFileBytes(dir.File("mess.asc"), Spectrum(500));
    const ProcessResult r = RunKurvomat(dir, {"fmess", "p/dev/stdout"}, "C-F10");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, plot);
  }
  {
    SCOPED_TRACE("a FIFO as the plot file, the graphic beside it");
    TempDir dir;
    WriteFileBytes(dir.File("mess.asc"), Spectrum(500));
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    ProcessResult r;
    const std::string received = ThroughFifo(
        dir.File("fifo"), r, [&] { return RunKurvomat(dir, {"fmess", "pfifo"}, "C-F10"); });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(received, plot);
    EXPECT_EQ(EntryNames(dir.Path()),
              (std::set<std::string>{"mess.asc", "fifo", "fifo.kvg", "Kurvomat.ini"}));
  }
  {
    SCOPED_TRACE("a FIFO as the saved graphic");
    TempDir dir;
    WriteFileBytes(dir.File("mess.asc"), Spectrum(500));
    ASSERT_EQ(mkfifo(dir.File("g.kvg").c_str(), 0600), 0);
    ProcessResult r;
    const std::string received = ThroughFifo(
        dir.File("g.kvg"), r, [&] { return RunKurvomat(dir, {"fmess", "pg"}, "C-F10"); });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(received, graphic);
    EXPECT_EQ(ReadFileBytes(dir.File("g.plt")), plot);
  }
}

TEST(WriteTargetsRunTest, TermwerkResultToDevicesAndFifos) {
  TempDir reference;
  WriteFileBytes(reference.File("a.asc"), Spectrum(300));
  ASSERT_EQ(RunProcess(Termwerk, {"[r]", "=", "[fa]", "*", "2"}, reference.Path().string()).exitCode, 0);
  const std::string result = AfterFirstLine(ReadFileBytes(reference.File("r.asc")));
  ASSERT_GT(result.size(), 300u * 30);

  {
    SCOPED_TRACE("/dev/null");
    TempDir dir;
    WriteFileBytes(dir.File("a.asc"), Spectrum(300));
    const ProcessResult r = RunProcess(Termwerk, {"[/dev/null]", "=", "[fa]", "*", "2"},
                                       dir.Path().string());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Erstellen der Datei /dev/null ( 300 Werte )"), std::string::npos);
    EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"a.asc"});
  }
  {
    SCOPED_TRACE("/dev/stdout: the result follows the report");
    TempDir dir;
    WriteFileBytes(dir.File("a.asc"), Spectrum(300));
    const ProcessResult r = RunProcess(Termwerk, {"[/dev/stdout]", "=", "[fa]", "*", "2"},
                                       dir.Path().string());
    EXPECT_EQ(r.exitCode, 0);
    const std::size_t report = r.out.find("Erstellen der Datei /dev/stdout ( 300 Werte )");
    const std::size_t file = r.out.find("# [/dev/stdout]=[fa]*2\r\n");
    ASSERT_NE(report, std::string::npos);
    ASSERT_NE(file, std::string::npos);
    EXPECT_LT(report, file);
    EXPECT_EQ(AfterFirstLine(r.out.substr(file)), result);
  }
  {
    SCOPED_TRACE("a FIFO");
    TempDir dir;
    WriteFileBytes(dir.File("a.asc"), Spectrum(300));
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    ProcessResult r;
    const std::string received = ThroughFifo(dir.File("fifo"), r, [&] {
      return RunProcess(Termwerk, {"[fifo]", "=", "[fa]", "*", "2"}, dir.Path().string());
    });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(AfterFirstLine(received), result);
    EXPECT_EQ(EntryNames(dir.Path()), (std::set<std::string>{"a.asc", "fifo"}));
  }
}

// Starts a program in dir with its output thrown away; returns its process id.
pid_t Start(const std::string& program, const std::vector<std::string>& args,
            const std::string& dir, const std::map<std::string, std::string>& env) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int null = ::open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(null, 1);
  dup2(null, 2);
  if (chdir(dir.c_str()) != 0) _exit(127);
  for (const auto& [key, value] : env) setenv(key.c_str(), value.c_str(), 1);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// A data file that is a FIFO: the program waits at its opening for a writer. A break signal
// in that wait is not a missing file; once the data came, the run ends as Ctrl-Break does.
TEST(WriteTargetsRunTest, BreakWhileADataFifoWaitsForItsWriter) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("ff.asc").c_str(), 0600), 0);
  const pid_t pid = Start(Kurvomat, {"fff"}, dir.Path().string(),
                          {{"KURVOMAT_VIDEO", "headless"}, {"KURVOMAT_KEYS", "C-F10"}});
  ASSERT_GT(pid, 0);
  usleep(300000);  // the program is in the opening of the FIFO now
  kill(pid, SIGTERM);
  usleep(100000);
  // Without a reader waiting (the program gave up on the file) this fails at once.
  const int writer = ::open(dir.File("ff.asc").c_str(), O_WRONLY | O_NONBLOCK);
  if (writer < 0) kill(pid, SIGKILL);
  ASSERT_GE(writer, 0) << "the program no longer waits for the FIFO";
  const std::string data = Spectrum(20);
  EXPECT_EQ(::write(writer, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  ::close(writer);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
}

// A save is a run that replaces files: Kurvomat's Ctrl-F10 (plot file, saved graphic and
// settings) on a large spectrum, Termwerk's result of a 100,000-point operand. Each run
// is ended by the signal at a random moment of what a whole run takes; afterwards every
// target holds its previous bytes or the complete new ones, and nothing else is there but,
// after SIGKILL, the one name of the link step (see below), which the next save removes.
TEST(InterruptedSaveTest, KilledAtRandomMomentsLeavesOldOrNewAndNoTemporary) {
  struct Save {
    const char* name;
    const std::string* program;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string dataFile;
    int dataLines;
    std::vector<std::string> targets;
    int runs;
  };
  const Save saves[] = {
      {"Kurvomat Ctrl-F10",
       &Kurvomat,
       {"fmess", "pplot"},
       // Both files exist: the overwrite questions are answered.
       {{"KURVOMAT_VIDEO", "headless"}, {"KURVOMAT_KEYS", "C-F10 \"j\" \"j\""}},
       "mess.asc",
       100000,
       {"plot.plt", "plot.kvg", "Kurvomat.ini"},
       12},
      {"Termwerk result", &Termwerk, {"[r]", "=", "[fmess]", "*", "2"}, {}, "mess.asc", 100000,
       {"r.asc"}, 20},
  };
  std::random_device seeder;
  const unsigned seed = seeder();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int killedInLinkStep = 0;
  for (const Save& save : saves) {
    for (const int signalNumber : {SIGKILL, SIGTERM}) {
      SCOPED_TRACE(std::string(save.name) + (signalNumber == SIGKILL ? ", SIGKILL" : ", SIGTERM"));
      TempDir dir;
      WriteFileBytes(dir.File(save.dataFile), Spectrum(save.dataLines));
      auto putOldFiles = [&] {
        for (const std::string& target : save.targets) {
          WriteFileBytes(dir.File(target), "previous " + target);
        }
      };
      std::set<std::string> expectedNames = {save.dataFile};
      expectedNames.insert(save.targets.begin(), save.targets.end());

      // Whole runs give the new bytes and the span the signals are spread over (the shortest
      // of three: the first run may still read its data from the disk).
      int status = 0;
      auto whole = std::chrono::steady_clock::duration::max();
      for (int i = 0; i < 3; ++i) {
        putOldFiles();
        const auto start = std::chrono::steady_clock::now();
        waitpid(Start(*save.program, save.args, dir.Path().string(), save.env), &status, 0);
        whole = std::min(whole, std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      }
      std::map<std::string, std::string> fresh;
      for (const std::string& target : save.targets) {
        fresh[target] = ReadFileBytes(dir.File(target));
        ASSERT_NE(fresh[target], "previous " + target);
      }

      const auto spanUs = std::chrono::duration_cast<std::chrono::microseconds>(whole).count();
      // Both programs write at the end of a run: mostly its later part, and a little past it.
      std::uniform_int_distribution<long long> moment(spanUs / 4, spanUs + spanUs / 5);
      for (int run = 0; run < save.runs; ++run) {
        putOldFiles();
        const long long afterUs = moment(random);
        SCOPED_TRACE("signal after " + std::to_string(afterUs) + " us");
        const pid_t pid = Start(*save.program, save.args, dir.Path().string(), save.env);
        std::this_thread::sleep_for(std::chrono::microseconds(afterUs));
        kill(pid, signalNumber);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        std::set<std::string> names = EntryNames(dir.Path());
        for (const std::string& target : save.targets) {
          const std::string now = ReadFileBytes(dir.File(target));
          EXPECT_TRUE(now == "previous " + target || now == fresh[target])
              << target << " holds " << now.size() << " bytes of neither file";
          // The one name that SIGKILL can leave: a file that replaces another is linked
          // beside it and renamed over it, and a kill inside the link call ends the process
          // before the rename. It is a complete copy, and the next save removes it.
          const std::string link = ".~" + target + ".new";
          if (signalNumber == SIGKILL && names.count(link) != 0) {
            EXPECT_EQ(ReadFileBytes(dir.File(link)), fresh[target]);
            names.erase(link);
            ++killedInLinkStep;
          }
        }
        EXPECT_EQ(names, expectedNames);
      }
      // A whole save afterwards leaves exactly the targets, complete.
      waitpid(Start(*save.program, save.args, dir.Path().string(), save.env), &status, 0);
      EXPECT_EQ(EntryNames(dir.Path()), expectedNames);
      for (const std::string& target : save.targets) {
        EXPECT_EQ(ReadFileBytes(dir.File(target)), fresh[target]) << target;
      }
    }
  }
  RecordProperty("KilledInLinkStep", killedInLinkStep);
}

}  // namespace
