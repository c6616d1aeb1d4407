// File names as the system's bytes through both programs: umlauts and "€" from the command
// line, argument and parameter files (UTF-8, code page 437, with a byte-order mark) and
// wildcards; the stored fields that keep what fits and say so; long lines and arguments read
// whole; and plot and graphic files that never overwrite each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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
const std::string Termwerk = std::string(TEST_BIN_DIR) + "/termwerk";

const std::string Muede = "m\xC3\xBC" "de";         // müde, UTF-8
const std::string MuedeCp437 = "m\x81" "de";        // müde, code page 437
const std::string Preis = "preis_\xE2\x82\xAC";     // preis_€
const std::string Bom = "\xEF\xBB\xBF";
const char* const Spectrum = "0 1\r\n1 2\r\n2 4\r\n";

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

class FileNamesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& name : {Muede, Preis}) WriteFileBytes(dir.File(name + ".asc"), Spectrum);
    WriteFileBytes(dir.File("mit_bom.asc"), Bom + Spectrum);
  }
  ProcessResult Kurvo(const std::vector<std::string>& args, const std::string& keys) {
    return RunProcess(Kurvomat, args, dir.Path().string(),
                      {{"KURVOMAT_VIDEO", "headless"}, {"KURVOMAT_KEYS", keys}});
  }
  ProcessResult Calc(const std::vector<std::string>& args) {
    return RunProcess(Termwerk, args, dir.Path().string(), {}, {}, 30);
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir.Path() / name); }
  std::string Read(const std::string& name) const { return ReadFileBytes(dir.File(name)); }

  TempDir dir;
};

// The spectrum's stored name is code page 437; a name the code page cannot hold is stored with
// a stand-in and the run says so, once, on standard error.
TEST_F(FileNamesRun, KurvomatReadsUmlautAndEuroNamesFromEveryPlace) {
  const std::string euroNotice =
      "Feld Dateiname mit Ersatzzeichen, gespeichert wird \"preis_?.asc\"\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string argumentFile;  // written as args.kvp when not empty
    std::string stored;        // the spectrum's name in the saved graphic
    std::string err;
  };
  const Case cases[] = {
      {"umlaut on the command line", {"f" + Muede}, "", MuedeCp437 + ".asc", ""},
      {"euro on the command line", {"f" + Preis}, "", "preis_?.asc", euroNotice},
      {"umlaut through a wildcard", {"fm?de.*"}, "", MuedeCp437 + ".asc", ""},
      {"euro through a wildcard", {"f*\xE2\x82\xAC*"}, "", "preis_?.asc", euroNotice},
      {"umlaut, argument file in UTF-8", {"bargs"}, "f" + Muede + "\r\n", MuedeCp437 + ".asc",
       ""},
      {"euro, argument file in UTF-8", {"bargs"}, "x1 y2 f" + Preis + "\n", "preis_?.asc",
       euroNotice},
      {"umlaut, argument file in code page 437", {"bargs"}, "f" + MuedeCp437 + "\r\n",
       MuedeCp437 + ".asc", ""},
      {"argument file with a byte-order mark", {"bargs"}, Bom + "f" + Preis + "\n",
       "preis_?.asc", euroNotice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.argumentFile.empty()) WriteFileBytes(dir.File("args.kvp"), c.argumentFile);
    std::vector<std::string> args = c.args;
    args.push_back("pbild");
    const ProcessResult r = Kurvo(args, "C-F10");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, c.err);
    // The table block: the count, then the first record with its name at offset 72.
    const std::string graphic = Read("bild.kvg");
    ASSERT_GT(graphic.size(), 2u + 152u);
    EXPECT_EQ(graphic.substr(0, 2), std::string("\x01\x00", 2));
    const std::string record = graphic.substr(2, 152);
    EXPECT_EQ(record.substr(73, static_cast<unsigned char>(record[72])), c.stored);
    std::filesystem::remove(dir.Path() / "bild.kvg");
    std::filesystem::remove(dir.Path() / "bild.plt");
  }
}

// A missing name is named in the message as code page 437 shows it.
TEST_F(FileNamesRun, MissingEuroNameIsShownWithAStandIn) {
  const ProcessResult r = Kurvo({"fkosten_\xE2\x82\xAC"}, "");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "Datei \"kosten_?.asc\" nicht gefunden!\n");
}

// A plot file name longer than its stored field: the field keeps twelve characters and says
// so, the files are named by the whole name.
TEST_F(FileNamesRun, LongPlotFileNameNamesTheFilesWhole) {
  const ProcessResult r = Kurvo({"f" + Muede, "plabor_messung_" + Muede}, "C-F10");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "Feld Plotdatei gekürzt, gespeichert wird \"labor_messun\"\n");
  EXPECT_TRUE(Read("labor_messung_" + Muede + ".plt").starts_with("IN;"));
  EXPECT_TRUE(Exists("labor_messung_" + Muede + ".kvg"));
}

// With the plot file named like the graphic, the graphic saved at Ctrl-F10 would be replaced
// by the plot of the same pass; the plot takes the default extension instead.
TEST_F(FileNamesRun, PlotNamedLikeTheGraphicKeepsBothFiles) {
  for (const std::string plotName : {"pbild.kvg", "pBILD.KVG"}) {
    SCOPED_TRACE(plotName);
    TempDir run;
    WriteFileBytes(run.File("m.asc"), Spectrum);
    const ProcessResult r = RunProcess(Kurvomat, {"fm", plotName}, run.Path().string(),
                                       {{"KURVOMAT_VIDEO", "headless"}, {"KURVOMAT_KEYS", "C-F10"}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string base = plotName.substr(1, 4);
    const std::string graphic = ReadFileBytes(run.File(base + ".kvg"));
    EXPECT_EQ(graphic.substr(0, 2), std::string("\x01\x00", 2));
    EXPECT_TRUE(ReadFileBytes(run.File(base + ".Plt")).starts_with("IN;"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(run.Path())) {
      ++files;
    }
    EXPECT_EQ(files, 4u);  // m.asc, the graphic, the plot and Kurvomat.ini
  }
}

// Operand and result names reach the file system as they were written; the console shows
// them in code page 437 (a stand-in for "€"), the result file's comment line is UTF-8.
TEST_F(FileNamesRun, TermwerkOperandNamesFromTheCommandLineAndParameterFiles) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string parameterFile;  // written as calc.par when not empty
    std::string shownOperand;   // UTF-8 on the console
    std::string comment;        // the first line of the result file
  };
  const Case cases[] = {
      {"umlaut on the command line", {"[r]", "=", "[f" + Muede + "]", "*", "2"}, "",
       Muede + ".asc", "# [r]=[f" + Muede + "]*2"},
      {"euro on the command line", {"[r]", "=", "[f" + Preis + "]", "*", "2"}, "",
       "preis_?.asc", "# [r]=[f" + Preis + "]*2"},
      {"UTF-8 parameter file", {"calc"}, "[r] = [f" + Preis + "] * 2\n", "preis_?.asc",
       "# [r] = [f" + Preis + "] * 2"},
      {"code page 437 parameter file", {"calc"}, "[r] = [f" + MuedeCp437 + "] * 2\r\n",
       Muede + ".asc", "# [r] = [f" + Muede + "] * 2"},
      {"parameter file with a byte-order mark", {"calc"}, Bom + "[r] = [f" + Muede + "] * 2\n",
       Muede + ".asc", "# [r] = [f" + Muede + "] * 2"},
      {"data file with a byte-order mark", {"[r]", "=", "[fmit_bom]", "*", "2"}, "",
       "mit_bom.asc", "# [r]=[fmit_bom]*2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.parameterFile.empty()) WriteFileBytes(dir.File("calc.par"), c.parameterFile);
    const ProcessResult r = Calc(c.args);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Contains(r.out, " " + c.shownOperand + "  x1  y2  i1  ( 3 Werte"))
        << r.out;
    const std::string result = Read("r.asc");
    EXPECT_EQ(result.substr(0, result.find("\r\n")), c.comment);
    EXPECT_TRUE(Contains(result, " 2.00000E+0000   8.00000E+0000\r\n")) << result;
    std::filesystem::remove(dir.Path() / "r.asc");
  }
}

// Tokens and operand names are whole: a path longer than forty characters (once cut, so the
// operand lost its "]") names its file, and a number of 45 digits keeps its value.
TEST_F(FileNamesRun, TermwerkTakesLongOperandsAndNumbersWhole) {
  std::filesystem::create_directories(dir.Path() / "daten/labor");
  WriteFileBytes(dir.File("daten/labor/messung_2026_11_17_probe.asc"), Spectrum);
  const ProcessResult r =
      Calc({"[r]", "=", "[fdaten/labor/messung_2026_11_17_probe:y2]", "*", std::string(45, '0') + "2"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Contains(Read("r.asc"), " 2.00000E+0000   8.00000E+0000\r\n")) << Read("r.asc");
}

TEST_F(FileNamesRun, TermwerkResultNameWithEuro) {
  const ProcessResult r = Calc({"[kosten_\xE2\x82\xAC]", "=", "[f" + Muede + "]"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Contains(r.out, "Erstellen der Datei kosten_?.asc ( 3 Werte )")) << r.out;
  EXPECT_TRUE(Exists("kosten_\xE2\x82\xAC.asc"));
}

// An assignment of 287 characters, on one parameter-file line or as one argument, computes its
// whole expression: 1 + 1 + ... with 71 ones.
TEST_F(FileNamesRun, TermwerkReadsLongLinesAndArgumentsWhole) {
  std::string sum = "1";
  for (int i = 1; i < 71; ++i) sum += " + 1";
  const std::string line = "[r] = " + sum;
  ASSERT_EQ(line.size(), 287u);
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  WriteFileBytes(dir.File("long.par"), line + "\r\n");
  const Case cases[] = {
      {"parameter-file line", {"long"}},
      {"an argument of 281 characters", {"[r]", "=", sum}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult r = Calc(c.args);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Contains(Read("r.asc"), "#   x-Werte         y-Werte\r\n"
                                        " 0.00000E+0000   7.10000E+0001\r\n"));
    std::filesystem::remove(dir.Path() / "r.asc");
  }
}

}  // namespace
