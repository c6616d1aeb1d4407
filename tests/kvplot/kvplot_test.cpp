// The converter as a program: its arguments, unknown commands, damaged files, and standard
// input and output.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::RunProcess;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Both paths are put together from macros that the build must define as string literals. The
// program is named by its full path because the tests run it from a scratch directory and give it
// bare file names there.
const std::string Kvplot = std::string(TEST_BIN_DIR) + "/kvplot";
const std::string Measurement = std::string(TEST_DATA_DIR) + "/kurvomat/golden/measurement.plt";

// The picture kvplot draws of the bytes, as a PNG file's bytes.
std::string Converted(const TempDir& dir, const std::string& hpgl) {
  // ref.plt and ref.png are written into the caller's own directory, so a test must not use these
  // names for its files. The reference comes from the converter itself: a comparison with it shows
  // that two inputs draw alike, not what the picture looks like.
  WriteFileBytes(dir.File("ref.plt"), hpgl);
  const auto run = RunProcess(Kvplot, {"ref.plt", "ref.png"}, dir.Path().string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return ReadFileBytes(dir.File("ref.png"));
}

// The converter draws only in a build with cairo; without it every drawing ends with status 1.
class KvplotTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if !KURVOMAT_HAVE_CAIRO
    // A skip in SetUp keeps the test body from running, so the tests that draw nothing, such as
    // the one of the arguments, are left out too. In #if an undefined macro counts as 0 and skips
    // as well.
    GTEST_SKIP() << "built without cairo";
#endif
  }
};

// A PNG begins with 8 signature bytes and the length and type of its first chunk, 4 bytes each, so
// the width is at bytes 16 to 19, highest byte first: 00 00 04 D2 gives 4 * 256 + 210 = 1234. Data
// too short to hold both width and height give 0.
int PngWidth(const std::string& png) {
  if (png.size() < 24) return 0;
  // Where char is signed, a byte such as 0xD2 would become negative and its sign bits would spoil
  // the other bytes in the or.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(png[i]); };
  return (b(16) << 24) | (b(17) << 16) | (b(18) << 8) | b(19);
}

TEST_F(KvplotTest, UnknownCommandsAreSkippedWithOneLineEach) {
  TempDir dir;
  WriteFileBytes(dir.File("odd.plt"), "IN;SP1;PU0,0;XY12,3;PD400,0;CI50;PU;SP0;");
  const auto run = RunProcess(Kvplot, {"odd.plt", "odd.png"}, dir.Path().string());
  EXPECT_EQ(run.exitCode, 0);
  // Offsets count from 0 and name the command's first letter: IN; SP1; and PU0,0; take 3 + 4 + 6 =
  // 13 bytes, so XY is at 13. Comparing the whole text also rules out further messages.
  EXPECT_EQ(run.err,
            "kvplot: odd.plt: unbekannter Befehl XY bei Byte 13 übersprungen\n"
            "kvplot: odd.plt: unbekannter Befehl CI bei Byte 28 übersprungen\n");
  // The reference input lacks just the two unknown commands, so skipping them must leave no trace
  // in the picture, not even through their parameters.
  EXPECT_EQ(ReadFileBytes(dir.File("odd.png")), Converted(dir, "IN;SP1;PU0,0;PD400,0;PU;SP0;"));
}

// File names are the system's bytes, whatever they hold.
TEST_F(KvplotTest, NamesWithUmlautsAndTheEuroSign) {
  TempDir dir;
  WriteFileBytes(dir.File("müde€.plt"), "IN;SP1;PU0,0;PD400,0;PU;SP0;");
  const auto run = RunProcess(Kvplot, {"müde€.plt", "bild_ü.png"},
                              dir.Path().string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("bild_ü.png")),
            Converted(dir, "IN;SP1;PU0,0;PD400,0;PU;SP0;"));
}

TEST_F(KvplotTest, DamagedFilesDrawWhatCanBeReadAndEndWithStatus1) {
  const std::string whole = ReadFileBytes(Measurement);
  // Stops here if the measurement is missing or tiny, since the search for the cut below needs a
  // digit in the second half of the file.
  ASSERT_GT(whole.size(), 1000u);
  // Cut inside a coordinate: everything up to the last complete command is drawn.
  std::size_t cut = whole.size() / 2;
  while (whole[cut] < '0' || whole[cut] > '9') ++cut;
  // The digit found is kept, so the text ends in a number without the semicolon that would
  // complete its command.
  const std::string truncated = whole.substr(0, cut + 1);
  // Keeps everything through the last semicolon: "PU0,0;PD40" becomes "PU0,0;".
  const std::string intact = truncated.substr(0, truncated.rfind(';') + 1);
  struct Case {
    const char* name;
    std::string hpgl;
    std::string drawn;  // the sound file of the same picture
    // A part of the expected message; an empty one marks a file that counts as sound and must end
    // with status 0.
    const char* report;
  };
  // In the second case three bad bytes stand together, yet one message naming the first is
  // expected, and the command after them is still drawn.
  const Case cases[] = {
      {"truncated", truncated, intact, "Datei endet mitten im Befehl"},
      {"bytes that are no HPGL", "IN;SP1;PU0,0;PD400,0;\x7f\x01\x02PD400,400;SP0;",
       "IN;SP1;PU0,0;PD400,0;PD400,400;SP0;", "Zeichen 0x7F ist kein HPGL"},
      {"an empty file", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so an out.png left by an earlier one can't be taken for this
    // one's result.
    TempDir dir;
    WriteFileBytes(dir.File("in.plt"), c.hpgl);
    const auto run = RunProcess(Kvplot, {"in.plt", "out.png"}, dir.Path().string());
    const bool damaged = *c.report != '\0';
    EXPECT_EQ(run.exitCode, damaged ? 1 : 0);
    if (damaged) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // test of the prefix.
      EXPECT_EQ(run.err.rfind("kvplot: in.plt: beschädigt bei Byte ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("; gezeichnet, was lesbar war\n"), std::string::npos) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    }
    // Damaged or not, a picture must have been written. Converted also expects status 0, so the
    // text in drawn has to be free of damage itself.
    EXPECT_EQ(ReadFileBytes(dir.File("out.png")), Converted(dir, c.drawn));
  }
}

TEST_F(KvplotTest, ArgumentsAndTheirMistakes) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;  // the start of standard output
    const char* err;  // a part of standard error
  };
  // Status 2 stands for a mistake in the arguments, 1 for a file that can't be opened. An empty
  // out or err matches whatever was printed, so such an entry checks nothing.
  const Case cases[] = {
      {{"--help"}, 0, "Aufruf: kvplot [--dpi N] [--format pdf|svg|png] EINGABE AUSGABE\n", ""},
      {{"--version"}, 0, "kvplot 3.2\n", ""},
      {{}, 2, "", "EINGABE und AUSGABE erwartet"},
      {{"in.plt"}, 2, "", "EINGABE und AUSGABE erwartet"},
      {{"in.plt", "-"}, 2, "", "AUSGABE \"-\" braucht --format"},
      {{"in.plt", "out.plt"}, 2, "", "out.plt: Endung unbekannt (.pdf, .svg oder .png)"},
      {{"--format", "eps", "in.plt", "out.pdf"}, 2, "", "unbekanntes Format \"eps\""},
      {{"--dpi", "0", "in.plt", "out.png"}, 2, "", "--dpi braucht eine ganze Zahl"},
      {{"--dpi"}, 2, "", "--dpi ohne Wert"},
      {{"-x", "in.plt", "out.png"}, 2, "", "unbekannte Option \"-x\""},
      {{"fehlt.plt", "out.png"}, 1, "", "kvplot: fehlt.plt: Datei nicht gefunden\n"},
      {{"in.plt", "kein/Ordner/out.png"}, 1, "", "kvplot: kein/Ordner/out.png: Pfad nicht gefunden\n"},
  };
  TempDir dir;
  // The input exists, so the last row can fail only because of its output directory.
  WriteFileBytes(dir.File("in.plt"), "IN;SP1;PU0,0;PD400,0;SP0;");
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const auto run = RunProcess(Kvplot, c.args, dir.Path().string());
    EXPECT_EQ(run.exitCode, c.status);
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    // A mistake in the arguments must also point the user to the help.
    if (c.status == 2) {
      EXPECT_NE(run.err.find("kvplot --help"), std::string::npos);
    }
  }
}

TEST_F(KvplotTest, StandardStreamsAndResolution) {
  TempDir dir;
  const std::string hpgl = ReadFileBytes(Measurement);
  WriteFileBytes(dir.File("m.plt"), hpgl);
  ASSERT_EQ(RunProcess(Kvplot, {"m.plt", "m.svg"}, dir.Path().string()).exitCode, 0);
  // The last two arguments are the changes to the environment, none here, and the text for
  // standard input. With "-" as output there is no ending to tell the format, so --format has to.
  const auto piped = RunProcess(Kvplot, {"--format", "svg", "-", "-"}, dir.Path().string(), {}, hpgl);
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  // Comparing inside EXPECT_TRUE keeps two whole SVG files out of the failure message.
  EXPECT_TRUE(piped.out == ReadFileBytes(dir.File("m.svg")));

  ASSERT_EQ(RunProcess(Kvplot, {"m.plt", "m300.png"}, dir.Path().string()).exitCode, 0);
  // The ending is taken in capitals too.
  ASSERT_EQ(RunProcess(Kvplot, {"--dpi", "150", "m.plt", "m150.PNG"}, dir.Path().string()).exitCode, 0);
  const int w300 = PngWidth(ReadFileBytes(dir.File("m300.png")));
  // Also catches the 0 that PngWidth gives for data that are too short.
  EXPECT_GT(w300, 1000);
  // Half the width at 150 dpi means that the default is 300 dpi. The tolerance of one pixel allows
  // for rounding: 2481 halves to 1240.5, and 1240 or 1241 pass.
  EXPECT_NEAR(PngWidth(ReadFileBytes(dir.File("m150.PNG"))), w300 / 2.0, 1.0);
}

// Pens take the print table's colours, KURVOMAT_PENS changes single ones; line types are dash
// patterns of the plotter's lengths: 4 % of the scaling points' diagonal (6997 units here).
TEST_F(KvplotTest, PensAndLineTypesInTheSvg) {
  TempDir dir;
  // The scaling points are 6000 by 3600 units apart, which gives the diagonal of 6997. Pen 2 draws
  // with line type 2, pen 3 after an LT without a number, which goes back to a solid line.
  WriteFileBytes(dir.File("d.plt"),
                 "IN;IP2603,2321,8603,5921;SC;SP2;VS50;PA;LT2;PU,PA2603,2321;PD,PA8603,2321;"
                 "SP3;LT;PU,PA2603,2421;PD,PA8603,2421;SP0;");
  const auto plain = RunProcess(Kvplot, {"d.plt", "-", "--format", "svg"}, dir.Path().string());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  // 4 % of 6997.14 is 279.89, shared equally by dash and gap: 139.94 each. The red part is 224 of
  // 255, or 87.84 %.
  EXPECT_NE(plain.out.find("stroke:rgb(87.843137%,0%,0%);stroke-opacity:1;"
                           "stroke-dasharray:139.942845,139.942845;"),
            std::string::npos);
  // The miter limit follows the opacity directly, so no dash pattern stands between them.
  EXPECT_NE(plain.out.find("stroke:rgb(0%,0%,87.843137%);stroke-opacity:1;stroke-miterlimit"),
            std::string::npos);

  const auto changed = RunProcess(Kvplot, {"d.plt", "-", "--format", "svg"}, dir.Path().string(),
                                  {{"KURVOMAT_PENS", "2=#1f77b4, 9=rot"}});
  EXPECT_EQ(changed.exitCode, 0);
  EXPECT_EQ(changed.err, "KURVOMAT_PENS: nicht verstanden: 9=rot (erwartet n=#rrggbb)\n");
  // The good entry holds although its neighbour was refused: 1f, 77 and b4 are 31, 119 and 180 of
  // 255.
  EXPECT_NE(changed.out.find("stroke:rgb(12.156863%,46.666667%,70.588235%)"), std::string::npos);
}

}  // namespace
