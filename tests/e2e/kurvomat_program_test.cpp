// Whole runs of the plotter, headless, driven by key scripts: the files it writes, its exit
// codes and messages, and what its screens show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using testing_support::ProcessResult;
using testing_support::ReadFileBytes;
using testing_support::RunProcess;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

const std::string Kurvomat = std::string(TEST_BIN_DIR) + "/kurvomat";

// Three columns: time, and two currents.
const char* const MessAsc =
    "Messung\r\n"
    "0 1.0 4.0\r\n"
    "1 2.0 3.5\r\n"
    "2 2.5 3.0\r\n"
    "3 2.7 2.0\r\n";

// GoogleTest builds a new fixture for each test, so every test starts with its own directory
// holding only mess.asc. The files a test finds besides that were written by itself or by its
// runs.
class KurvomatRun : public ::testing::Test {
 protected:
  void SetUp() override { WriteFileBytes(dir.File("mess.asc"), MessAsc); }

  // env is a copy, so the caller's map stays as it was. The two assignments replace entries of the
  // same name: extra variables can be added, but the run stays headless and takes its script from
  // keys.
  ProcessResult Run(const std::vector<std::string>& args, const std::string& keys,
                    std::map<std::string, std::string> env = {}) {
    env["KURVOMAT_VIDEO"] = "headless";
    env["KURVOMAT_KEYS"] = keys;
    return RunProcess(Kurvomat, args, dir.Path().string(), env);
  }
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(dir.Path() / name);
  }
  std::string Read(const std::string& name) const { return ReadFileBytes(dir.File(name)); }

  TempDir dir;
};

// One Ctrl-F10 must leave the plot, the graphic and the settings, and end with 0. The ending
// matters: runs whose script merely runs out return 255.
TEST_F(KurvomatRun, TypicalRoadWritesPlotGraphicAndSettings) {
  ProcessResult r = Run({"x1", "y3", "lxZeit", "lyStrom", "s*", "fmess", "pplot"}, "C-F10");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string plot = Read("plot.plt");
  ASSERT_FALSE(plot.empty());
  // IP sets the plot frame in plotter units of 1/40 mm: 8603 - 2603 = 6000 and 5921 - 2321 = 3600,
  // which is 150 x 90 mm.
  EXPECT_TRUE(plot.starts_with("IN;IP2603,2321,8603,5921;SC;SP1;VS50;PA;")) << plot.substr(0, 80);
  // SP0 puts the pen away as the last command, so finding it at the end shows that the plot was
  // written to its end.
  EXPECT_TRUE(plot.ends_with("SP0;"));
  EXPECT_EQ(plot.find('\n'), std::string::npos);
  EXPECT_TRUE(Exists("plot.kvg"));
  // Only the size is checked here, so a changed settings layout shows up but a changed value does
  // not.
  EXPECT_EQ(Read("Kurvomat.ini").size(), 231u);
  // The axis titles are annotations of the saved graphic.
  EXPECT_NE(Read("plot.kvg").find("Zeit"), std::string::npos);
  EXPECT_NE(Read("plot.kvg").find("Strom"), std::string::npos);
}

TEST_F(KurvomatRun, CtrlF4OnExistingPlotAnsweredNoWritesNothing) {
  WriteFileBytes(dir.File("plot.plt"), "old");
  ProcessResult r = Run({"fmess", "pplot"}, "C-F4 \"n\"");
  EXPECT_EQ(r.exitCode, 255);  // the script ends the program as Ctrl-Break would
  EXPECT_EQ(Read("plot.plt"), "old");
  EXPECT_FALSE(Exists("Kurvomat.ini"));  // settings are saved after a normal end only
}

// The counterpart of the answer "n": the same file and keys, with a capital J as consent.
TEST_F(KurvomatRun, CtrlF4AnsweredYesReplacesThePlot) {
  WriteFileBytes(dir.File("plot.plt"), "old");
  ProcessResult r = Run({"fmess", "pplot"}, "C-F4 \"J\"");
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_TRUE(Read("plot.plt").starts_with("IN;"));
}

// Exit code 255 instead of 0 shows that Esc took back the ending too: the program was still
// running when the script ran out. The missing graphic shows that Esc at the question about the
// plot stops both files.
TEST_F(KurvomatRun, CtrlF10ThenEscGoesOnWithoutWriting) {
  WriteFileBytes(dir.File("plot.plt"), "old");
  ProcessResult r = Run({"fmess", "pplot"}, "C-F10 Esc");
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(Read("plot.plt"), "old");
  EXPECT_FALSE(Exists("plot.kvg"));
}

// Here only the graphic exists. Esc protects that file and cancels the ending, but does not hold
// back the plot, which is complete up to SP0.
TEST_F(KurvomatRun, CtrlF10WithExistingGraphicAndEscWritesThePlotAndGoesOn) {
  WriteFileBytes(dir.File("plot.kvg"), "old graphic");
  ProcessResult r = Run({"fmess", "pplot"}, "C-F10 Esc");
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(Read("plot.kvg"), "old graphic");
  EXPECT_TRUE(Read("plot.plt").ends_with("SP0;"));
}

// No p parameter is given, so both files take the name Exit.
TEST_F(KurvomatRun, EmptyPlotFileNameGivesExitFiles) {
  ProcessResult r = Run({"fmess"}, "C-F10");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Exists("Exit.Plt"));
  EXPECT_TRUE(Exists("Exit.kvg"));
}

// The second run names no data file or columns, so all it plots comes from first.kvg. It plots
// under another name so that both results remain for a byte-by-byte comparison.
TEST_F(KurvomatRun, SavedGraphicLoadsAgainAndPlotsTheSame) {
  ASSERT_EQ(Run({"x1", "y3", "s*", "fmess", "pfirst"}, "C-F10").exitCode, 0);
  ASSERT_EQ(Run({"rfirst", "psecond"}, "C-F10").exitCode, 0);
  EXPECT_EQ(Read("first.plt"), Read("second.plt"));
}

TEST_F(KurvomatRun, CtrlHelpLineFollowsTheCtrlKey) {
  // The second CtrlDown has no CtrlUp before the last picture, so only the command itself can have
  // brought the normal line back.
  ProcessResult r = Run({"fmess"}, "shot:normal.png CtrlDown shot:ctrl.png CtrlUp shot:again.png "
                                   "CtrlDown C-F4 shot:afterCommand.png Esc");
  EXPECT_EQ(r.exitCode, 255) << r.err;
  EXPECT_NE(Read("normal.png"), Read("ctrl.png"));
  EXPECT_EQ(Read("normal.png"), Read("again.png"));
  // After a Ctrl command the normal line is back although Ctrl is still held.
  EXPECT_EQ(Read("normal.png"), Read("afterCommand.png"));
}

// Naming the file three times gives three spectra to draw. Only a difference between the pictures
// is checked, not how many spectra were finished.
TEST_F(KurvomatRun, KeyTypedAheadStopsTheDrawingAfterTheCurrentSpectrum) {
  ProcessResult full = Run({"fmess", "fmess", "fmess"}, "shot:full.png");
  ProcessResult stopped = Run({"fmess", "fmess", "fmess"}, ">Space shot:stopped.png");
  EXPECT_EQ(full.exitCode, 255);
  EXPECT_EQ(stopped.exitCode, 255);
  EXPECT_NE(Read("full.png"), Read("stopped.png"));
}

// One failing start: files are written before the run, and message has no line end because the
// test adds it.
struct ExitCase {
  const char* name;
  std::vector<std::string> args;
  std::map<std::string, std::string> files;
  int code;
  const char* message;  // UTF-8, the last line on standard error
};

TEST_F(KurvomatRun, EveryExitCodeHasItsMessage) {
  // Code 3 has its own test, as it needs an environment variable. The added file fails with 5
  // points against the 4 of mess.asc. Neither inner.kvp nor old.kvg exists, yet those cases give 8
  // and 9 and not the codes for missing files, so nesting and position are refused first.
  const std::vector<ExitCase> cases = {
      {"missing file", {"fnothere"}, {}, 2, "Datei \"nothere.asc\" nicht gefunden!"},
      {"no match", {"f*.dat"}, {}, 2, "Datei \"*.dat\" nicht gefunden!"},
      {"missing graphic", {"rold"}, {}, 2, "Datei \"old.kvg\" nicht gefunden!"},
      {"one point", {"fone"}, {{"one.asc", "1 2\r\n"}}, 4, "Liste mit weniger als 2 Elementen!"},
      {"bad number", {"fbad"}, {{"bad.asc", "1 2\r\n3 1-2\r\n"}}, 5,
       "Fehler beim Lesen der Datei \"bad.asc\"!"},
      {"unknown letter", {"q1"}, {}, 6, "Falscher Kommandozeilen-Parameter! \"q1\""},
      {"line step 0", {"t0"}, {}, 6, "Falscher Kommandozeilen-Parameter! \"t0\""},
      {"bad column", {"xa"}, {}, 6, "Falscher Kommandozeilen-Parameter! \"xa\""},
      {"missing argument file", {"bnone"}, {}, 6,
       "Falscher Kommandozeilen-Parameter! \"bnone\""},
      {"longer added file", {"fmess", "+", "flong"},
       {{"long.asc", "0 1\r\n1 1\r\n2 1\r\n3 1\r\n4 1\r\n"}}, 7,
       "Addierende Listen sind von ungleicher Länge!"},
      {"nested argument file", {"bouter"}, {{"outer.kvp", "fmess binner\r\n"}}, 8,
       "B-Parameter kann nicht verschachtelt werden!"},
      {"restore in third place", {"fmess", "x1", "rold"}, {}, 9,
       "R-Parameter muß an 1. Stelle stehen!"},
  };
  // All cases share one directory, and files of earlier ones stay. A new case must not rely on the
  // absence of a name used above it.
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, bytes] : c.files) WriteFileBytes(dir.File(name), bytes);
    ProcessResult r = Run(c.args, "");
    EXPECT_EQ(r.exitCode, c.code);
    // The whole of standard error is compared, so an additional notice fails the case as well.
    EXPECT_EQ(r.err, std::string(c.message) + "\n");
  }
}

// The data file is valid and the run stays headless, so the unknown mode is the only thing left to
// fail.
TEST_F(KurvomatRun, GraphicsModeThatCannotBeEnteredEndsWithCode3) {
  ProcessResult r = Run({"fmess"}, "", {{"KURVOMAT_MODE", "nonsense"}});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, "Graphiktreiberfehler!\n");
}

// Without arguments the program shows its usage pages, and text: saves each as text. The settings
// are written even though nothing was plotted.
TEST_F(KurvomatRun, UsagePagesAndTheirKeys) {
  ProcessResult r = Run({}, "text:page1.txt Space text:page2.txt Space");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Exists("Kurvomat.ini"));
  const std::string page1 = Read("page1.txt");
  const std::string page2 = Read("page2.txt");
  // The leading line end ties the match to the start of a line, so shifted or indented text fails.
  EXPECT_NE(page1.find("\nAufruf: <Kurvomat> par1 par2 ...\n"), std::string::npos);
  EXPECT_NE(page1.find("\ng<n>       : Glättungsfaktor (n=1: keine) Default: 1. Vorsicht!\n"),
            std::string::npos);
  EXPECT_NE(page1.find("Es koennen bis zu 40 Arrays von verschiedenen Dateien eingelesen "
                       "werden.\nSeite 2: <Taste>"),
            std::string::npos);
  EXPECT_NE(page2.find("\nd<./p/,/k>: Dezimaltrennzeichen: \".\" oder \",\". "
                       "Voreinstellung: \".\"\n"),
            std::string::npos);
  EXPECT_TRUE(page2.ends_with("<Taste>\n"));

  // An arrow on page 1: its second code is the key of page 2, the program ends with 0.
  std::filesystem::remove(dir.File("Kurvomat.ini"));
  // The first run had already written Kurvomat.ini; since it was removed, finding it again proves
  // that this run saved it too.
  EXPECT_EQ(Run({"?"}, "Right").exitCode, 0);
  EXPECT_TRUE(Exists("Kurvomat.ini"));
  // An arrow on page 2 ends with code 1; the exit procedure's wait takes the waiting code.
  ProcessResult arrow = Run({}, "Space Right");
  // Unlike codes 2 to 9, code 1 comes without a message.
  EXPECT_EQ(arrow.exitCode, 1);
  EXPECT_EQ(arrow.err, "");
}

// A directory under the file's name makes writing fail for every user, even where missing
// permissions would not stop an administrator. The failure is reported but leaves the exit code at
// 0.
TEST_F(KurvomatRun, UnwritableSettingsAreNamedOnStandardError) {
  std::filesystem::create_directory(dir.Path() / "Kurvomat.ini");
  ProcessResult r = Run({"fmess"}, "C-F10");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "Datei \"Kurvomat.ini\" konnte nicht geschrieben werden: ist ein Verzeichnis\n");
}

// Losing the graphic must not cost the plot: the run goes on to a complete plot.plt and a normal
// end.
TEST_F(KurvomatRun, UnwritableGraphicIsNamedAndThePlotStillWritten) {
  std::filesystem::create_directory(dir.Path() / "plot.kvg");
  ProcessResult r = Run({"fmess", "pplot"}, "C-F10");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "Datei \"plot.kvg\" konnte nicht geschrieben werden: ist ein Verzeichnis\n");
  EXPECT_TRUE(Read("plot.plt").ends_with("SP0;"));
}

}  // namespace
