// Tests of the spectrum-parameter dialog, driven by key scripts in text mode.
#include "kurvomat/forms/spectrum_param_dialog.h"

#include <gtest/gtest.h>

#include "kurvomat/forms/forms_test_helpers.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/console.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

// Each test fills the table through Load and direct writes to its slots, runs the dialog with a
// key script, then checks the slots, the console attributes or the text dumps the script wrote
// into the scratch directory. The dialog works on the fixture's own table, so what it stores can
// be read back there afterwards. TearDown demands that script and keyboard are both used up: a
// dialog that closes one key too early fails there even when all its values are right.
class SpectrumParamDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    forms_test::ResetConsole();
    table.Init();
  }
  void TearDown() override {
    EXPECT_FALSE(platform::ScriptHasSteps()) << "script not used up";
    EXPECT_FALSE(platform::KeyPressed()) << "keys left over";
  }

  // count spectra mess1.asc .. with symbol "*", line style -1, columns 1 and n + 1.
  void Load(int count) {
    table.count = static_cast<std::int16_t>(count);
    for (int n = 1; n <= count; ++n) {
      table.Slot(n).Init(-1, "*", "mess" + std::to_string(n) + ".asc", 1,
                         static_cast<std::int16_t>(n + 1));
    }
  }
  // Runs the dialog with a key script; "@" in it stands for the scratch directory.
  void Run(std::string script) {
    // The paths are put in before the script is loaded: "text:@a.txt" becomes "text:", the scratch
    // directory, a slash and "a.txt", the same file that DumpLine later opens by its bare name.
    for (std::size_t at; (at = script.find('@')) != std::string::npos;) {
      script.replace(at, 1, dir.Path().string() + "/");
    }
    forms_test::LoadScript(script);
    SpectrumParamDialog(table);
  }
  std::string DumpLine(const char* name, int row) {
    const std::string dump = testing_support::ReadFileBytes(dir.File(name));
    std::size_t begin = 0;
    // Rows count from 1 as on the screen: row 1 starts at offset 0, and each pass steps behind one
    // more line end. The dump must hold the row asked for.
    for (int r = 1; r < row; ++r) begin = dump.find('\n', begin) + 1;
    return dump.substr(begin, dump.find('\n', begin) - begin);
  }

  testing_support::TempDir dir;
  SpectrumTable table;
};

TEST_F(SpectrumParamDialogTest, ScreenShowsOnePageInTheColoursByRole) {
  Load(2);
  table.Slot(1).xMultiplier = 2.5;
  table.Slot(1).smoothing = 1234.5;
  table.Slot(1).splinePoints = 200;
  Run("text:@page.txt Esc");
  forms_test::ExpectGolden(testing_support::ReadFileBytes(dir.File("page.txt")),
                           "spectrum_dialog_page.txt");
  for (int col = 1; col <= 80; ++col) {
    SCOPED_TRACE(col);
    EXPECT_EQ(forms_test::AttrAt(col, 1), 0x70);
    EXPECT_EQ(forms_test::AttrAt(col, 2), 0x70);
    EXPECT_EQ(forms_test::AttrAt(col, 3), 0x17);
    EXPECT_EQ(forms_test::AttrAt(col, 25), 0x70);
    EXPECT_EQ(forms_test::AttrAt(col, 15), 0x17);
    // Row 4 is the top of the form's box, which ends at column 35; to the right of it the
    // background shows.
    EXPECT_EQ(forms_test::AttrAt(col, 4), col <= 35 ? 0x70 : 0x17);
  }
  for (int row = 5; row <= 13; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(forms_test::AttrAt(3, row), 0x30);   // label
    EXPECT_EQ(forms_test::AttrAt(19, row), 0x30);
    EXPECT_EQ(forms_test::AttrAt(20, row), 0x5E);  // value
  }
  // The value starts at column 20, so its 14 columns end at 33 and column 34 has the box colour
  // again.
  EXPECT_EQ(forms_test::AttrAt(33, 5), 0x5E);  // reals are 14 wide
  EXPECT_EQ(forms_test::AttrAt(34, 5), 0x70);
}

TEST_F(SpectrumParamDialogTest, PagingRoundTheSpectra) {
  struct Row {
    int count, start;
    const char* keys;
    int page;
  };
  // Both ends wrap: PgUp on page 1 of 3 gives 3, PgDn on page 3 gives 1. F2 and C-J act as PgUp,
  // C-K as PgDn, and F9 stays on the page.
  const Row rows[] = {
      {1, 1, "PgDn", 1},  {1, 1, "PgUp", 1},  {3, 1, "PgUp", 3},
      {3, 3, "PgDn", 1},  {3, 2, "PgDn", 3},  {3, 2, "F2", 1},
      {3, 2, "C-J", 1},   {3, 2, "C-K", 3},   {3, 2, "F9", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.count << " spectra, page " << row.start << " "
                                    << row.keys);
    table.Init();
    Load(row.count);
    // The page outlives a dialog run, so each row has to set its own start page.
    SpectrumDialogPage() = static_cast<std::uint8_t>(row.start);
    Run(std::string(row.keys) + " text:@next.txt Esc");
    EXPECT_EQ(SpectrumDialogPage(), row.page);
    // The header line names the page really drawn, not just the counter: Load gave spectrum 3 the
    // columns 1 and 4, so page 3 must read "mess3.asc  X1 Y4".
    EXPECT_EQ(DumpLine("next.txt", 2),
              "Spektrum: mess" + std::to_string(row.page) + ".asc  X1 Y" + std::to_string(row.page + 1));
  }
}

TEST_F(SpectrumParamDialogTest, OneSpectrumPagesToItselfStoringThePage) {
  Load(1);
  // With one spectrum, PgDn and PgUp lead back to the same page. The dump between them shows that
  // 1.5 was stored and reloaded; the slot's 2.5 at the end shows the same for PgUp, as Esc itself
  // stores nothing.
  Run(R"("1.5" PgDn text:@a.txt "2.5" PgUp Esc)");
  // Trailing blanks are not in the dump: the field being edited shows left-aligned.
  EXPECT_EQ(DumpLine("a.txt", 5), "   X-Offset        1.500000");
  EXPECT_EQ(table.Slot(1).xOffset, 2.5);
}

TEST_F(SpectrumParamDialogTest, EscDropsOnlyThePageShownAndThePageIsKept) {
  Load(3);
  SpectrumDialogPage() = 2;
  // The 7 is stored because PgDn leaves page 2; the 8 is still only on the form of page 3 when Esc
  // ends the dialog.
  Run(R"("7" PgDn "8" Esc)");
  EXPECT_EQ(table.Slot(2).xOffset, 7);
  EXPECT_EQ(table.Slot(3).xOffset, 0);
  EXPECT_EQ(SpectrumDialogPage(), 3);

  Run("text:@reopened.txt Esc");
  EXPECT_EQ(DumpLine("reopened.txt", 2), "Spektrum: mess3.asc  X1 Y4");
}

TEST_F(SpectrumParamDialogTest, StoringRules) {
  struct Row {
    const char* keys;  // from field 1
    char symbol;
    std::int16_t lineStyle;
    std::uint16_t splinePoints;
    double smoothing;
    std::int16_t splineStyle;
  };
  // Each Down goes one field on from field 1: four reach the symbol, five the line style, six the
  // spline points, seven the smoothing and eight the spline line style. Values not typed must stay
  // as Load left them. 65535 is the largest number the 16-bit spline count holds.
  const Row rows[] = {
      {"Down Down Down Down C-Y F10", ' ', -1, 0, 0, -1},  // cleared symbol: a blank
      {R"(Down Down Down Down "o" F10)", 'o', -1, 0, 0, -1},
      {R"(Down Down Down Down Down "6" Down "65535" F10)", '*', 6, 65535, 0, -1},
      {R"(Down Down Down Down Down Down Down "-0.5" Down "0" F10)", '*', -1, 0, 0.5, 0},
      {R"(Down Down Down Down Down Down Down "-0.5" Esc)", '*', -1, 0, 0, -1},
      {R"("9" F9 F10)", '*', -1, 0, 0, -1},  // F9 reloads the page without storing
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    table.Init();
    Load(1);
    Run(row.keys);
    const Spectrum& s = table.Slot(1);
    EXPECT_EQ(s.plotSymbol, row.symbol);
    EXPECT_EQ(s.lineStyle, row.lineStyle);
    EXPECT_EQ(s.splinePoints, row.splinePoints);
    EXPECT_EQ(s.smoothing, row.smoothing);
    EXPECT_EQ(s.splineLineStyle, row.splineStyle);
    EXPECT_EQ(s.xOffset, 0);
  }
}

TEST_F(SpectrumParamDialogTest, NegativeSmoothingShowsAsItsAbsoluteValue) {
  Load(1);
  Run(forms_test::Downs(7) + R"( "-0.5" PgDn text:@shown.txt Esc)");
  // Seven Downs lead to the eighth field, on row 5 + 7 = 12. The two columns before the form are
  // cut off; then come 17 columns of label, with its umlaut as two UTF-8 bytes in the dump, and 14
  // of value.
  EXPECT_EQ(DumpLine("shown.txt", 12).substr(2), std::string(" Gl\xC3\xA4tt.intervall ") + "      0.500000");
}

TEST_F(SpectrumParamDialogTest, RangesOfTheIntegerFields) {
  Load(1);
  const int tones = platform::ToneCount();
  // 65536 and 7 are out of range and refused; Ctrl-R brings back the stored value.
  Run(forms_test::Downs(5) + R"( "7" Down C-R Down "65536" Down C-R Down F10)");
  // The tone counter runs on across tests, so only the difference counts: one tone for each
  // refused number.
  EXPECT_EQ(platform::ToneCount() - tones, 2);
  EXPECT_EQ(table.Slot(1).lineStyle, -1);
  EXPECT_EQ(table.Slot(1).splinePoints, 0);
}

TEST_F(SpectrumParamDialogTest, PagingWithoutEditsKeepsValuesExactly) {
  Load(2);
  // None of the three values survives a trip through six shown digits, so the exact comparisons
  // below fail if any field writes its text back unedited.
  table.Slot(1).xOffset = 1234.567;
  table.Slot(1).yMultiplier = 1.0 / 3.0;
  table.Slot(1).smoothing = 0.1 + 0.2;
  // Twelve Downs are more than the form has fields, so each of them is entered and left once; the
  // two PgDn go to page 2 and round to page 1 again.
  Run(forms_test::Downs(12) + " PgDn PgDn F10");
  EXPECT_EQ(table.Slot(1).xOffset, 1234.567);
  EXPECT_EQ(table.Slot(1).yMultiplier, 1.0 / 3.0);
  EXPECT_EQ(table.Slot(1).smoothing, 0.1 + 0.2);
}

TEST_F(SpectrumParamDialogTest, NoSpectrumShowsANoteUntilEsc) {
  // Load is not called, so the table is empty. The keys before Esc must be swallowed without
  // closing the note, or the dump would never be written.
  Run(R"("x" F3 Enter text:@empty.txt Esc)");
  EXPECT_EQ(DumpLine("empty.txt", 1), "KURVOMAT, Eingabe der Spektrenparameter");
  EXPECT_EQ(DumpLine("empty.txt", 2), "");
  EXPECT_EQ(DumpLine("empty.txt", 3), "Kein Spektrum geladen! <ESC>");
  EXPECT_EQ(DumpLine("empty.txt", 25), "");
  // The note is 28 characters long, so column 28 is its last in the note's colour and 29 is
  // background.
  EXPECT_EQ(forms_test::AttrAt(28, 3), 0x70);
  EXPECT_EQ(forms_test::AttrAt(29, 3), 0x17);
}

TEST_F(SpectrumParamDialogTest, LongFileNameIsCutAtTheScreenEdge) {
  Load(1);
  table.Slot(1).fileName = std::string(75, 'n');
  Run("text:@long.txt Esc");
  // The heading takes 10 of the 80 columns, which leaves room for 70 of the 75 letters and none
  // for the column numbers. The empty row 3 shows that the rest does not wrap.
  EXPECT_EQ(DumpLine("long.txt", 2), "Spektrum: " + std::string(70, 'n'));
  EXPECT_EQ(DumpLine("long.txt", 3), "");
}

}  // namespace
}  // namespace kurvomat
