// Whole runs whose output file cannot be written: the target is a directory, or the directory
// is read-only. The previous file (or directory) stays as it was, no temporary is left, and
// the run ends with one line saying what happened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using testing_support::EntryNames;
using testing_support::ProcessResult;
using testing_support::ReadFileBytes;
using testing_support::RunProcess;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

const std::string Kurvomat = std::string(TEST_BIN_DIR) + "/kurvomat";
const std::string Termwerk = std::string(TEST_BIN_DIR) + "/termwerk";

struct WriteRun {
  const char* name;
  const std::string* program;
  std::vector<std::string> args;
  const char* keys;     // Kurvomat's key script
  const char* target;   // the file that cannot be written
  int exitCode;
  const char* report;   // the run's one line: standard error (Kurvomat), last line (Termwerk)
  std::set<std::string> written = {};  // the files the run still writes
};

ProcessResult Start(const WriteRun& run, const std::filesystem::path& dir) {
  std::map<std::string, std::string> env;
  if (run.program == &Kurvomat) {
    env["KURVOMAT_VIDEO"] = "headless";
    env["KURVOMAT_KEYS"] = run.keys;
  }
  return RunProcess(*run.program, run.args, dir.string(), env);
}

std::string LastLine(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
  const std::size_t start = trimmed.find_last_of('\n');
  return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

void WriteMess(const TempDir& dir) {
  WriteFileBytes(dir.File("mess.asc"), "Messung\r\n0 1.0 4.0\r\n1 2.0 3.5\r\n2 2.5 3.0\r\n");
}

// A directory in the target's place, with a file of its own: nothing of it may change.
TEST(WriteFaultsRunTest, TargetThatIsADirectoryStaysAndTheRunSaysSo) {
  const WriteRun runs[] = {
      {"plot file", &Kurvomat, {"fmess", "pplot"}, "C-F10", "plot.plt", 5,
       "Laufzeitfehler 5: plot.plt: ist ein Verzeichnis\n", {"plot.kvg"}},
      {"saved graphic", &Kurvomat, {"fmess", "pplot"}, "C-F10", "plot.kvg", 0,
       "Datei \"plot.kvg\" konnte nicht geschrieben werden: ist ein Verzeichnis\n",
       {"plot.plt", "Kurvomat.ini"}},
      {"settings file", &Kurvomat, {"fmess", "pplot"}, "C-F10", "Kurvomat.ini", 0,
       "Datei \"Kurvomat.ini\" konnte nicht geschrieben werden: ist ein Verzeichnis\n",
       {"plot.plt", "plot.kvg"}},
      {"Termwerk result", &Termwerk, {"[r]", "=", "2"}, "", "r.asc", 1,
       "Fehler beim Erstellen der Datei r.asc"},
  };
  for (const WriteRun& run : runs) {
    SCOPED_TRACE(run.name);
    TempDir dir;
    WriteMess(dir);
    std::filesystem::create_directory(dir.Path() / run.target);
    WriteFileBytes(dir.File(std::string(run.target) + "/keep"), "keep");
    std::set<std::string> expected = EntryNames(dir.Path());
    expected.insert(run.written.begin(), run.written.end());
    const ProcessResult r = Start(run, dir.Path());
    EXPECT_EQ(r.exitCode, run.exitCode);
    if (run.program == &Kurvomat) {
      EXPECT_EQ(r.err, run.report);
    } else {
      EXPECT_EQ(LastLine(r.out), run.report);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / run.target));
    EXPECT_EQ(ReadFileBytes(dir.File(std::string(run.target) + "/keep")), "keep");
    EXPECT_EQ(EntryNames(dir.Path()), expected);
  }
}

// A read-only directory: every file the programs write keeps its previous content. Root
// writes into read-only directories all the same, so the case needs an ordinary user.
TEST(WriteFaultsRunTest, ReadOnlyDirectoryKeepsEveryPreviousFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores the directory's permissions";
  // Kurvomat is asked before it replaces the plot and the graphic, and told yes twice: both
  // fail, each with its line (the graphic's first, from the exit procedure).
  const WriteRun runs[] = {
      {"plot file and graphic", &Kurvomat, {"fmess", "pplot"}, "C-F10 \"j\" \"j\"", "plot.plt",
       5,
       "Datei \"plot.kvg\" konnte nicht geschrieben werden: Zugriff verweigert\n"
       "Laufzeitfehler 5: plot.plt: Zugriff verweigert\n"},
      {"Termwerk result", &Termwerk, {"[r]", "=", "2"}, "", "r.asc", 1,
       "Fehler beim Erstellen der Datei r.asc"},
  };
  for (const WriteRun& run : runs) {
    SCOPED_TRACE(run.name);
    TempDir dir;
    WriteMess(dir);
    // Every file a run may write, as a previous run left it.
    for (const char* name : {"plot.plt", "plot.kvg", "Kurvomat.ini", "r.asc"}) {
      WriteFileBytes(dir.File(name), std::string("previous ") + name);
    }
    const std::set<std::string> before = EntryNames(dir.Path());
    chmod(dir.Path().c_str(), 0555);
    const ProcessResult r = Start(run, dir.Path());
    chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(r.exitCode, run.exitCode);
    if (run.program == &Kurvomat) {
      EXPECT_EQ(r.err, run.report);
    } else {
      EXPECT_EQ(LastLine(r.out), run.report);
    }
    for (const char* name : {"plot.plt", "plot.kvg", "Kurvomat.ini", "r.asc"}) {
      EXPECT_EQ(ReadFileBytes(dir.File(name)), std::string("previous ") + name) << name;
    }
    EXPECT_EQ(EntryNames(dir.Path()), before);
  }
}

}  // namespace
