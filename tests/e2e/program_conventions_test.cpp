// The conventions around the programs' own command lines: --help and --version, the refused
// parameter named on standard error, the plotter started where nobody can see it, and files
// handed over by their paths (as a file manager does).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/backends/window_module.h"
#include "support/test_support.h"
#include "support/xvfb.h"

namespace {

using testing_support::ProcessResult;
using testing_support::ReadFileBytes;
using testing_support::RunProcess;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

const std::string Bin = std::string(TEST_BIN_DIR) + "/";

// Neither a display nor a key script nor a chosen video: what a terminal over ssh offers.
const std::map<std::string, std::string> NoDisplay = {
    {"DISPLAY", ""},       {"WAYLAND_DISPLAY", ""},    {"KURVOMAT_VIDEO", ""},
    {"KURVOMAT_KEYS", ""}, {"KURVOMAT_KEYS_FILE", ""},
};

const char* const MessAsc = "0 1.0\r\n1 2.0\r\n2 2.5\r\n";

TEST(ProgramConventionsTest, HelpAndVersionAnswerAtOnceOnStandardOutput) {
  struct Case {
    const char* program;
    const char* option;
    const char* starts;    // UTF-8
    const char* contains;  // a line further on, UTF-8
  };
  const Case cases[] = {
      {"kurvomat", "--help", "Kurvomat 3.2  -  Darstellung von Spektren\n\nAufruf: <Kurvomat> par1 par2 ...\n",
       "\ng<n>       : Glättungsfaktor (n=1: keine) Default: 1. Vorsicht!\n"},
      {"kurvomat", "-h", "Kurvomat 3.2", "\nv11      : Einlesen von Dateien der Version 1.1\n"},
      {"kurvomat", "--version", "Kurvomat 3.2  -  Darstellung von Spektren\n", ""},
      {"termwerk", "--help", "Termwerk  Version 1.0  -  Rechnen mit Spektren\n\nDas Programm",
       "\n  <GrOperator> = -|lg|ln|exp|dxp|sqr|sqrt|sin|cos|tan|atan\n"},
      {"termwerk", "-h", "Termwerk", "\n  Rechenausdruck auf mehrere Teilschritte aufgeteilt werden\n"},
      {"termwerk", "--version", "Termwerk  Version 1.0  -  Rechnen mit Spektren\n", ""},
      {"kvplot", "--help", "Aufruf: kvplot [--dpi N] [--format pdf|svg|png] EINGABE AUSGABE\n",
       "\n  --help, -h     diese Hilfe\n"},
      {"kvplot", "-h", "Aufruf: kvplot", "\n2 falscher Aufruf.\n"},
      {"kvplot", "--version", "kvplot 3.2\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.option);
    TempDir dir;
    // Without a display, and with a RETURN waiting that a page prompt would eat.
    ProcessResult r = RunProcess(Bin + c.program, {c.option, "fmess"}, dir.Path().string(),
                                 NoDisplay, "\n\n\n", 30);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with(c.starts)) << r.out.substr(0, 200);
    EXPECT_NE(r.out.find(c.contains), std::string::npos);
    if (std::string(c.option) == "--version") {
      EXPECT_EQ(r.out, c.starts);
    }
    // Plain text: no prompts, no page clearing, no blanks that only filled a screen row.
    EXPECT_EQ(r.out.find("<Taste>"), std::string::npos);
    EXPECT_EQ(r.out.find("mit RETURN"), std::string::npos);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find(" \n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));  // no settings file, nothing
  }
}

TEST(ProgramConventionsTest, KurvomatHelpHoldsBothPagesOnce) {
  TempDir dir;
  ProcessResult r = RunProcess(Bin + "kurvomat", {"--help"}, dir.Path().string(), NoDisplay);
  EXPECT_NE(r.out.find("Es koennen bis zu 40 Arrays von verschiedenen Dateien eingelesen "
                       "werden.\n\nSondersymbole:"),
            std::string::npos);
  EXPECT_EQ(r.out.find("Kurvomat 3.2", 1), std::string::npos);  // the banner once
  EXPECT_TRUE(r.out.ends_with("           Programmaufrufes werden benutzt\n"));
}

TEST(ProgramConventionsTest, RefusedParameterIsNamedOnStandardError) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    int code;
    const char* err;  // UTF-8
  };
  const Case cases[] = {
      // Only the first argument is an option; further on it is a parameter like any other.
      {"kurvomat", {"fmess", "--help"}, 6, "Falscher Kommandozeilen-Parameter! \"--help\"\n"},
      {"kurvomat", {"--hilfe"}, 6, "Falscher Kommandozeilen-Parameter! \"--hilfe\"\n"},
      {"kurvomat", {"-x"}, 6, "Falscher Kommandozeilen-Parameter! \"-x\"\n"},
      {"kurvomat", {"bargs"}, 6, "Falscher Kommandozeilen-Parameter! \"tzwei\"\n"},
      {"kurvomat", {"x1", "ynull"}, 6, "Falscher Kommandozeilen-Parameter! \"ynull\"\n"},
      {"kurvomat", {"/nicht/da.kvg"}, 6, "Falscher Kommandozeilen-Parameter! \"/nicht/da.kvg\"\n"},
      {"termwerk", {"--hilfe"}, 1, "Parameterfile --hilfe.par nicht gefunden !\n"},
      {"kvplot", {"--hilfe", "a.plt", "a.pdf"}, 2,
       "kvplot: unbekannte Option \"--hilfe\" (kvplot --help zeigt den Aufruf)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    TempDir dir;
    WriteFileBytes(dir.File("mess.asc"), MessAsc);
    WriteFileBytes(dir.File("args.kvp"), "# Kommentar\r\nfmess tzwei\r\n");
    ProcessResult r = RunProcess(Bin + c.program, c.args, dir.Path().string(),
                                 {{"KURVOMAT_VIDEO", "headless"}});
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(ProgramConventionsTest, KurvomatWithoutDisplayEndsAtOnceWithCode3AndSaysHowToRun) {
  const std::string hint =
      "Kein Fenster möglich. Ohne Bildschirm: KURVOMAT_VIDEO=headless mit einem Tastenskript in "
      "KURVOMAT_KEYS oder KURVOMAT_KEYS_FILE\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;  // over NoDisplay
    int code;
    std::string err;
  };
  const Case cases[] = {
      {"data file", {"fmess"}, {}, 3, "Graphiktreiberfehler!\n" + hint},
      {"usage pages", {}, {}, 3, "Graphiktreiberfehler!\n" + hint},
      {"question mark", {"?"}, {}, 3, "Graphiktreiberfehler!\n" + hint},
      // A display named that does not answer: the window library's fallbacks show nothing.
      {"display that does not answer", {"fmess"}, {{"DISPLAY", ":99"}}, 3,
       "Graphiktreiberfehler!\n" + hint},
      // The command line is read first: its errors are the ones reported.
      {"missing file", {"fnothere"}, {}, 2, "Datei \"nothere.asc\" nicht gefunden!\n"},
      // A key script, or headless asked for, is somebody at the screen.
      {"key script", {"fmess"}, {{"KURVOMAT_KEYS", "C-F10"}}, 0, ""},
      {"headless asked for", {"fmess"}, {{"KURVOMAT_VIDEO", "headless"}}, 255,
       "Tastenskript zu Ende: Programmabbruch wie mit Ctrl-Break\n"},
      // What the environment asks for is checked before the start: a refusal is status 2
      // and one line that says why.
      {"unknown video", {"fmess"}, {{"KURVOMAT_VIDEO", "vga"}}, 2,
       "KURVOMAT_VIDEO=vga: unbekannt (window oder headless)\n"},
      {"unknown key", {"fmess"}, {{"KURVOMAT_KEYS", "F2 Entr"}}, 2,
       "Tastenskript KURVOMAT_KEYS, Zeile 1, Spalte 4: unbekanntes Element \"Entr\"\n"},
      {"missing key-script file", {"fmess"}, {{"KURVOMAT_KEYS_FILE", "keine.txt"}}, 2,
       "Tastenskript-Datei \"keine.txt\" nicht lesbar: Datei nicht gefunden\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFileBytes(dir.File("mess.asc"), MessAsc);
    std::map<std::string, std::string> env = NoDisplay;
    for (const auto& [key, value] : c.env) env[key] = value;
    env["XDG_RUNTIME_DIR"] = dir.Path().string();  // the window library's probes stay quiet
    // A person's key on standard input must not matter: nothing reads it.
    ProcessResult r = RunProcess(Bin + "kurvomat", c.args, dir.Path().string(), env, "\n", 30);
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.err, c.err);
    // Only a normal end keeps the settings.
    EXPECT_EQ(std::filesystem::exists(dir.Path() / "Kurvomat.ini"), c.code == 0);
  }
}

TEST(ProgramConventionsTest, TonesWithoutSoundCardAreCountedAndSilent) {
  if (!platform::WindowBackendBuilt()) GTEST_SKIP() << "no window backend in this build";
  const std::string& display = testing_support::SharedXvfbDisplay();
  if (display.empty()) GTEST_SKIP() << "Xvfb is not available";
  TempDir dir;
  WriteFileBytes(dir.File("mess.asc"), MessAsc);
  // Two refused entries in the display dialog beep twice.
  ProcessResult r = RunProcess(
      Bin + "kurvomat", {"fmess"}, dir.Path().string(),
      {{"DISPLAY", display},
       {"KURVOMAT_VIDEO", "window"},
       {"KURVOMAT_KEYS", "F2 \"xx\" Enter \"q\" Enter beeps:beeps.txt Esc C-F10"}},
      "", 60);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(ReadFileBytes(dir.File("beeps.txt")), "2\n");
  EXPECT_EQ(r.err, "");  // where there is no sound card, its libraries say nothing either
}

class PathArgumentTest : public ::testing::Test {
 protected:
  // Paths of the scratch directory are absolute and longer than the 30 characters of a
  // parameter, as a file manager hands them over.
  void SetUp() override {
    std::filesystem::create_directory(dir.Path() / "daten");
    WriteFileBytes(dir.File("daten/messung"), MessAsc);  // a data file without extension
  }
  ProcessResult Run(const std::vector<std::string>& args, const std::string& keys) {
    return RunProcess(Bin + "kurvomat", args, dir.Path().string(),
                      {{"KURVOMAT_VIDEO", "headless"}, {"KURVOMAT_KEYS", keys}});
  }
  std::string Read(const std::string& name) const { return ReadFileBytes(dir.File(name)); }
  TempDir dir;
};

TEST_F(PathArgumentTest, DataFileIsReadAsWrittenWithoutDefaultExtension) {
  const std::string path = dir.File("daten/messung");
  ASSERT_GT(path.size(), 30u);
  ProcessResult r = Run({path, "perst"}, "C-F10");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Read("erst.plt").starts_with("IN;"));
  // The legend names the file: the spectrum came from it.
  EXPECT_NE(Read("erst.kvg").find("messung"), std::string::npos);
}

TEST_F(PathArgumentTest, SavedGraphicLoadsAsTheFirstParameterOnly) {
  ASSERT_EQ(Run({dir.File("daten/messung"), "lxZeitachse", "pbild"}, "C-F10").exitCode, 0);
  std::filesystem::rename(dir.File("bild.kvg"), dir.File("daten/Bild.KVG"));
  const std::string graphic = dir.File("daten/Bild.KVG");

  ProcessResult r = Run({graphic, "pneu"}, "C-F10");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(Read("neu.kvg").find("Zeitachse"), std::string::npos);  // the loaded axis title
  EXPECT_EQ(Read("neu.plt").size(), Read("bild.plt").size());

  ProcessResult late = Run({"x1", graphic}, "");
  EXPECT_EQ(late.exitCode, 9);
  EXPECT_EQ(late.err, "R-Parameter muß an 1. Stelle stehen!\n");
}

TEST_F(PathArgumentTest, ArgumentFileGivesItsParameters) {
  WriteFileBytes(dir.File("daten/m.asc"), MessAsc);
  WriteFileBytes(dir.File("daten/plot.kvp"), "fdaten/m\r\npaus\r\n");
  ProcessResult r = Run({"./daten/plot.kvp"}, "C-F10");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Read("aus.plt").starts_with("IN;"));
}

TEST_F(PathArgumentTest, SlashThatNamesNoFileStaysAParameter) {
  // "fdaten/mess" is the parameter f with a relative path and the default extension.
  WriteFileBytes(dir.File("daten/mess.asc"), MessAsc);
  ProcessResult r = Run({"fdaten/mess", "pvon"}, "C-F10");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(Read("von.kvg").find("mess.asc"), std::string::npos);
}

}  // namespace
