// Whole runs of the plotter through its two parameter dialogs (F2 display, F3 spectra): what
// their screens show, and what reaches the settings file and the saved graphic afterwards.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/editing_run_helpers.h"

namespace dialogs_e2e {
namespace {

// Kurvomat.ini: the 16-bit type index, then the display record with its own 2-byte tag, so a
// record offset sits 2 bytes further into the file.
constexpr std::size_t IniXMax = 2 + 10;
constexpr std::size_t IniXTickStart = 2 + 18;
constexpr std::size_t IniYMin = 2 + 46;
constexpr std::size_t IniXLog = 2 + 174;
constexpr std::size_t IniYLog = 2 + 175;
constexpr std::size_t IniXDecimals = 2 + 176;

// The saved graphic begins with the count of spectra and the 40 spectrum records of 152 bytes.
constexpr std::size_t SpectrumXOffset = 20;
constexpr std::size_t SpectrumLineStyle = 56;
constexpr std::size_t SpectrumSymbol = 58;
constexpr std::size_t SpectrumSmoothing = 60;
constexpr std::size_t SpectrumSplinePoints = 68;

std::size_t SlotOffset(int slot, std::size_t field) {
  return 2 + static_cast<std::size_t>(slot - 1) * 152 + field;
}

double RealAt(const std::string& bytes, std::size_t at) {
  double v = -1234.0;
  if (at + sizeof v <= bytes.size()) std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

std::int32_t Int32At(const std::string& bytes, std::size_t at) {
  std::int32_t v = -1234;
  if (at + sizeof v <= bytes.size()) std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

int ByteAt(const std::string& bytes, std::size_t at) {
  return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : -1;
}

std::string RealBytes(double v) {
  std::string bytes(sizeof v, '\0');
  std::memcpy(bytes.data(), &v, sizeof v);
  return bytes;
}

std::string Repeat(const std::string& key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key + " ";
  return keys;
}

// From the first field of the display dialog to field n (1..35), the shorter way round.
std::string ToDisplayField(int n) {
  return n - 1 <= 36 - n ? Repeat("Down", n - 1) : Repeat("Up", 36 - n);
}

// Line (1-based) of a text dump; empty past its end.
std::string DumpLine(const std::string& dump, int row) {
  std::size_t begin = 0;
  for (int r = 1; r < row; ++r) {
    begin = dump.find('\n', begin);
    if (begin == std::string::npos) return {};
    ++begin;
  }
  return dump.substr(begin, dump.find('\n', begin) - begin);
}

class Dialogs : public editing_e2e::EditingRun {
 protected:
  void SetUp() override {
    Write("mess.asc", "Messung\r\n0 1.0 4.0\r\n1 2.0 3.5\r\n2 2.5 3.0\r\n3 2.7 2.0\r\n");
    for (const char* name : {"a", "b", "c"}) Write(std::string(name) + ".asc", "0 1\r\n1 2\r\n");
    // x from 1 to 99: scaled to 0..100 on a linear axis and to 0..2 on a logarithmic one.
    Write("pos.asc", "1 1\r\n99 2\r\n");
  }

  // Runs with the keys and ends with Ctrl-F10, which writes m.plt, m.kvg and the settings;
  // the run must end normally. Starts from the given settings file, or from none.
  void Finish(std::vector<std::string> args, const std::string& keys,
              const std::string& settings = {}) {
    args.push_back("pm");
    Remove("m.plt");  // no overwrite questions
    Remove("m.kvg");
    Remove("Kurvomat.ini");
    if (!settings.empty()) Write("Kurvomat.ini", settings);
    const testing_support::ProcessResult r = Run(args, keys + " C-F10");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Read("Kurvomat.ini").size(), 231u);
  }
};

TEST_F(Dialogs, ScreensShowTitleKeysAndLabelsInPlaceAndLeaveThePictureAsItWas) {
  const testing_support::ProcessResult r =
      Run({"fa", "pm"}, "shot:plot.png F2 text:display.txt Esc shot:afterDisplay.png "
                  "F3 text:spectrum.txt Esc shot:afterSpectrum.png");
  EXPECT_EQ(r.exitCode, 255);  // the script ran out in the main loop
  EXPECT_TRUE(SameShots("plot.png", "afterDisplay.png"));
  EXPECT_TRUE(SameShots("plot.png", "afterSpectrum.png"));

  struct Line {
    const char* dump;
    int row;
    int column;  // where the text starts; 1 for a whole line
    const char* text;
  };
  const Line lines[] = {
      {"display.txt", 1, 1, "KURVOMAT, Eingabe der Display- Parameter"},
      {"display.txt", 2, 1, ""},
      {"display.txt", 24, 1, ""},
      {"display.txt", 25, 1, "Esc-Abbruch  F9-Auto  F10-Quit"},
      // The first field is open for editing: its value is left-aligned.
      {"display.txt", 4, 1, "   X-Min    0                       X-Label"},
      {"display.txt", 5, 1, "   X-Max          2.000000          Y-Label"},
      {"display.txt", 18, 1, "   Achs-Stift1                      Plotdatei m.plt"},
      {"display.txt", 21, 1, "   Spek.-Pen4"},
      {"display.txt", 6, 36, " Log (X)  N"},
      {"display.txt", 11, 36, " Hö./Seite 77"},
      {"display.txt", 12, 36, " Lab.Größ. 12"},
      {"display.txt", 15, 36, " Stauch-F.1.00"},
      {"display.txt", 17, 36, " DateinamenJ"},
      {"display.txt", 20, 36, " Rahmen.RON"},
      {"spectrum.txt", 1, 1, "KURVOMAT, Eingabe der Spektrenparameter"},
      {"spectrum.txt", 2, 1, "Spektrum: a.asc  X1 Y2"},
      {"spectrum.txt", 3, 1, ""},
      {"spectrum.txt", 25, 1, "PgDn nächstes  PgUp voriges  Esc-Abbruch  F10-Quit"},
      {"spectrum.txt", 5, 1, "   X-Offset        0"},
      {"spectrum.txt", 8, 1, "   Y-Multiplikator       1.000000"},
      {"spectrum.txt", 10, 1, "   Linien Stil     -1"},
      {"spectrum.txt", 12, 1, "   Glätt.intervall              0"},
      {"spectrum.txt", 13, 1, "   Linien Sti.Spli.-1"},
      {"spectrum.txt", 14, 1, ""},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(std::string(line.dump) + " row " + std::to_string(line.row));
    const std::string got = DumpLine(Read(line.dump), line.row);
    // Left of column 36 the rows hold only ASCII, so columns are bytes there.
    if (line.column == 1) {
      EXPECT_EQ(got, line.text);
    } else {
      EXPECT_EQ(got.size() >= static_cast<std::size_t>(line.column) ? got.substr(line.column - 1)
                                                                     : std::string("(short)"),
                line.text);
    }
  }
}

TEST_F(Dialogs, SpectrumDialogWithoutSpectraWaitsForEsc) {
  const testing_support::ProcessResult r = Run({"na"}, "F3 Enter F10 Space text:none.txt Esc "
                                                       "F2 text:display.txt Esc");
  EXPECT_EQ(r.exitCode, 255);
  const std::string none = Read("none.txt");
  EXPECT_EQ(DumpLine(none, 1), "KURVOMAT, Eingabe der Spektrenparameter");
  EXPECT_EQ(DumpLine(none, 3), "Kein Spektrum geladen! <ESC>");
  EXPECT_EQ(DumpLine(none, 25), "");
  // Esc, not one of the keys before it, went back to the plot: the next F2 opened its dialog.
  EXPECT_EQ(DumpLine(Read("display.txt"), 1), "KURVOMAT, Eingabe der Display- Parameter");
}

// mess.asc: x from 0 to 3, y from 1 to 2.7.
TEST_F(Dialogs, LogFlagTheDataRangeForbidsIsCleared) {
  struct Case {
    const char* name;
    std::string keys;  // inside the dialog, before F10
    int row;           // of the dump taken after F9; 0 without one
    const char* shown;
    int xLog, yLog;
  };
  const Case cases[] = {
      {"x from 0, after F9", ToDisplayField(21) + "Space F9 text:log.txt", 6, " Log (X)  N", 0, 0},
      {"x from 0, on F10", ToDisplayField(21) + "Space", 0, "", 0, 0},
      {"y above 0 is kept", ToDisplayField(22) + "Space F9 text:log.txt", 7, " Log (Y)  J", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Remove("log.txt");
    Finish({"fmess"}, "F2 " + c.keys + " F10");
    if (c.row != 0) {
      const std::string line = DumpLine(Read("log.txt"), c.row);
      EXPECT_EQ(line.size() > 35 ? line.substr(35) : line, c.shown);
    }
    const std::string ini = Read("Kurvomat.ini");
    EXPECT_EQ(ByteAt(ini, IniXLog), c.xLog);
    EXPECT_EQ(ByteAt(ini, IniYLog), c.yLog);
  }
}

// The settings of a first run hold X-Max 50; with "na" the next run starts from them.
TEST_F(Dialogs, EscAfterF9KeepsWhatF9CommittedAndScaled) {
  Finish({"fmess"}, "F2 Down \"50\" F10");
  const std::string settings = Read("Kurvomat.ini");
  ASSERT_EQ(RealAt(settings, IniXMax), 50.0);

  struct Case {
    const char* name;
    std::string keys;
    double xMax;
    std::int32_t xDecimals;
  };
  const Case cases[] = {
      {"Esc right away", "F2 Esc", 50, 0},
      {"edits then Esc", "F2 " + ToDisplayField(23) + "\"3\" Esc", 50, 0},
      {"F9 then Esc", "F2 " + ToDisplayField(23) + "\"3\" F9 Esc", 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Finish({"na", "fmess"}, c.keys, settings);
    const std::string ini = Read("Kurvomat.ini");
    EXPECT_EQ(RealAt(ini, IniXMax), c.xMax);
    EXPECT_EQ(Int32At(ini, IniXDecimals), c.xDecimals);
  }
}

TEST_F(Dialogs, PageKeysDropTheEditsOfTheForm) {
  for (const char* key : {"PgDn", "PgUp", "F2", "C-K"}) {
    SCOPED_TRACE(key);
    Remove("again.txt");
    // X-Max typed and left with Enter, X-Start typed and left with the page key.
    Finish({"fmess"}, std::string("F2 Down \"50\" Enter \"7\" ") + key + " text:again.txt F10");
    const std::string again = Read("again.txt");
    EXPECT_EQ(DumpLine(again, 5), "   X-Max          4.000000          Y-Label");
    EXPECT_EQ(DumpLine(again, 6), "   X-Start               0          Log (X)  N");
    const std::string ini = Read("Kurvomat.ini");
    EXPECT_EQ(RealAt(ini, IniXMax), 4.0);
    EXPECT_EQ(RealAt(ini, IniXTickStart), 0.0);
  }
}

// Ctrl-F10 names and writes its files from what the dialog committed.
TEST_F(Dialogs, OutputFieldsDecideTheFilesOfTheEnd) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<const char*> written;
    std::vector<const char*> notWritten;
  };
  const Case cases[] = {
      {"plot file name", ToDisplayField(33) + "\"neu\"", {"neu.Plt", "neu.kvg"},
       {"m.plt", "m.kvg"}},
      {"no graphic", ToDisplayField(34) + "Space", {"m.plt"}, {"m.kvg"}},
#if KURVOMAT_HAVE_CAIRO
      // The extension picks the plot file's format.
      {"picture plot file", ToDisplayField(33) + "\"fig.svg\"", {"fig.svg", "fig.kvg"},
       {"m.plt", "m.kvg", "fig.Plt"}},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Finish({"fmess"}, "F2 " + c.keys + " F10");
    for (const char* name : c.written) EXPECT_TRUE(Exists(name)) << name;
    for (const char* name : c.notWritten) EXPECT_FALSE(Exists(name)) << name;
    for (const char* name : c.written) Remove(name);
  }
}

// The x title is an annotation of the picture: a label typed in the dialog (ö typed as UTF-8,
// kept as code page 437) becomes its text in the same place, and the settings keep it.
TEST_F(Dialogs, AxisTitleFollowsTheLabelTyped) {
  Finish({"lxZeit", "fmess"}, "");
  const editing_e2e::StoredAnnotation before =
      editing_e2e::FindStoredAnnotation(Read("m.kvg"), "Zeit");
  ASSERT_TRUE(before.found);

  Finish({"lxZeit", "fmess"}, "F2 " + ToDisplayField(19) + "\"Höhe\" F10");
  const std::string graphic = Read("m.kvg");
  const editing_e2e::StoredAnnotation after =
      editing_e2e::FindStoredAnnotation(graphic, "H\x94he");
  ASSERT_TRUE(after.found);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(graphic.find("Zeit"), std::string::npos);
  EXPECT_EQ(Read("Kurvomat.ini").substr(2 + 106, 5), "\x04H\x94he");
}

// The cursor starts in the middle of the plot, at (50, 2) on pos.asc: a label made there with
// F9 keeps its fraction of the x axis when the axis changes between linear and logarithmic.
TEST_F(Dialogs, SwitchingTheXAxisMovesALabelAlongWithIt) {
  const std::string label = "F9 Enter \"P\" Enter ";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string keys;
    double x;
  };
  const Case cases[] = {
      // 0..100 to 0..2: the middle 50 becomes 10 to the power 1.
      {"on by hand", {"fpos"},
       label + "F2 Down \"2\" " + Repeat("Down", 19) + "Space F10", 10},
      {"on by F9, then Esc", {"fpos"}, label + "F2 " + ToDisplayField(21) + "Space F9 Esc", 10},
      // The graphic of the run before: logarithmic, 0..2, the label at 10.
      {"off by F9", {"rlog"}, "F2 " + ToDisplayField(21) + "Space F9 F10", 50},
      {"Esc right away", {"rlog"}, "F2 Esc", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Finish(c.args, c.keys);
    const std::string graphic = Read("m.kvg");
    const editing_e2e::StoredAnnotation stored = editing_e2e::FindStoredAnnotation(graphic, "P");
    ASSERT_TRUE(stored.found);
    EXPECT_DOUBLE_EQ(stored.x, c.x);
    EXPECT_DOUBLE_EQ(stored.y, 2);
    if (c.args.front() == "fpos") Write("log.kvg", graphic);
  }
}

// A real shown with fewer digits than it holds keeps every bit when its field is passed
// through without an edit.
TEST_F(Dialogs, RealsPassedThroughWithoutEditsStayExact) {
  Finish({"fmess"}, "F2 Down \"1234.567\" " + Repeat("Down", 6) + "\"0.1234567\" F10");
  const std::string first = Read("Kurvomat.ini");
  EXPECT_EQ(RealAt(first, IniXMax), 1234.567);
  EXPECT_EQ(RealAt(first, IniYMin), 0.1234567);
  const std::string graphic = Read("m.kvg");
  Write("exact.kvg", graphic);

  Finish({"rexact"}, "F2 " + Repeat("Enter", 35) + "text:through.txt F10");
  const std::string through = Read("through.txt");
  EXPECT_EQ(DumpLine(through, 5), "   X-Max     1.23457E+0003          Y-Label");
  EXPECT_EQ(DumpLine(through, 11), "   Y-Min          0.123457          Hö./Seite 77");
  EXPECT_EQ(Read("Kurvomat.ini"), first);
  EXPECT_EQ(Read("m.kvg"), graphic);
}

// Three spectra a, b, c.
TEST_F(Dialogs, SpectrumPagesGoRoundAndStoreWhenLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string keys;  // inside the dialog, before the dump
    const char* title;
    const char* xOffsetLine;
    double slot1XOffset;
  };
  const std::vector<std::string> one = {"fa"};
  const std::vector<std::string> three = {"fa", "fb", "fc"};
  const Case cases[] = {
      {"one, PgDn", one, "\"5\" PgDn", "Spektrum: a.asc  X1 Y2", "   X-Offset        5.000000", 5},
      {"one, PgUp", one, "\"5\" PgUp", "Spektrum: a.asc  X1 Y2", "   X-Offset        5.000000", 5},
      {"one, F9 reloads", one, "\"5\" F9", "Spektrum: a.asc  X1 Y2", "   X-Offset        0", 0},
      {"PgUp from the first", three, "\"5\" PgUp", "Spektrum: c.asc  X1 Y2",
       "   X-Offset        0", 5},
      {"PgDn from the last", three, "PgDn PgDn PgDn", "Spektrum: a.asc  X1 Y2",
       "   X-Offset        0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Remove("page.txt");
    Finish(c.args, "F3 " + c.keys + " text:page.txt Esc");
    const std::string page = Read("page.txt");
    EXPECT_EQ(DumpLine(page, 2), c.title);
    EXPECT_EQ(DumpLine(page, 5), c.xOffsetLine);
    EXPECT_EQ(RealAt(Read("m.kvg"), SlotOffset(1, SpectrumXOffset)), c.slot1XOffset);
  }
}

TEST_F(Dialogs, EscOnPageThreeKeepsPageTwoAndTheNextOpeningStartsThere) {
  Finish({"fa", "fb", "fc"},
         "F3 PgDn \"2\" PgDn \"3\" Esc F3 text:reopened.txt Esc F3 PgDn text:next.txt Esc");
  const std::string reopened = Read("reopened.txt");
  EXPECT_EQ(DumpLine(reopened, 2), "Spektrum: c.asc  X1 Y2");
  EXPECT_EQ(DumpLine(reopened, 5), "   X-Offset        0");
  EXPECT_EQ(DumpLine(Read("next.txt"), 2), "Spektrum: a.asc  X1 Y2");
  const std::string graphic = Read("m.kvg");
  EXPECT_EQ(RealAt(graphic, SlotOffset(1, SpectrumXOffset)), 0.0);
  EXPECT_EQ(RealAt(graphic, SlotOffset(2, SpectrumXOffset)), 2.0);
  EXPECT_EQ(RealAt(graphic, SlotOffset(3, SpectrumXOffset)), 0.0);
}

// One spectrum drawn with stars; each edit is left with F10 and the page shown again.
TEST_F(Dialogs, SpectrumFieldsAreStoredByTheirRules) {
  struct Case {
    const char* name;
    std::string keys;  // from the first field, before F10
    std::size_t field;
    std::string bytes;  // in the spectrum record of the saved graphic
    int row;            // of the field on the page shown again
    const char* shown;
  };
  const Case cases[] = {
      {"cleared symbol is a blank", Repeat("Down", 4) + "C-Y", SpectrumSymbol,
       std::string("\x01 ", 2), 9, "   Plotsymbol"},
      {"negative smoothing is its size", Repeat("Down", 7) + "\"-0.5\"", SpectrumSmoothing,
       RealBytes(0.5), 12, "   Glätt.intervall       0.500000"},
      {"line style 6", Repeat("Down", 5) + "\"6\"", SpectrumLineStyle, std::string("\x06\0", 2),
       10, "   Linien Stil      6"},
      {"most spline points", Repeat("Down", 6) + "\"65535\"", SpectrumSplinePoints,
       std::string("\xff\xff", 2), 11, "   Splinepunkte    65535"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Remove("again.txt");
    Finish({"s*", "fa"}, "F3 " + c.keys + " F10 F3 text:again.txt Esc");
    const std::string graphic = Read("m.kvg");
    EXPECT_EQ(graphic.substr(SlotOffset(1, c.field), c.bytes.size()), c.bytes);
    EXPECT_EQ(DumpLine(Read("again.txt"), c.row), c.shown);
  }
}

}  // namespace
}  // namespace dialogs_e2e
