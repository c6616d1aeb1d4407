// Tests of the display-parameter dialog, driven by key scripts in text mode.
#include "kurvomat/forms/display_param_dialog.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/forms/bool_field.h"
#include "kurvomat/forms/form_colour.h"
#include "kurvomat/forms/forms_test_helpers.h"
#include "kurvomat/forms/int_field.h"
#include "kurvomat/forms/real_field.h"
#include "kurvomat/forms/string_field.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/console.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

// Runs the dialog from start to finish with scripted keys and checks what it leaves in the
// parameters, the annotations and on the screen. A test fills the fixture's params, range and
// annotations, calls Run, which returns once a key has ended the dialog, and then looks at the
// same members. Screen texts written by "text:" steps go to the scratch directory and are read
// back with Dump and DumpLine. The first test skips the dialog and compares the form itself with a
// table of fields.
class DisplayParamDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    forms_test::ResetConsole();
    // The order is xMin, xMax, yMin, yMax. Both axes start at 0, which rules out a log axis, so
    // tests that switch one on successfully set a range of their own.
    range = {0, 1, 0, 1};
  }
  void TearDown() override {
    // Leftover steps or keys mean that the dialog ended sooner than the script planned, so the
    // test did not take the path it describes.
    EXPECT_FALSE(platform::ScriptHasSteps()) << "script not used up";
    EXPECT_FALSE(platform::KeyPressed()) << "keys left over";
  }

  // Runs the dialog with a key script; "@" in it stands for the scratch directory.
  void Run(std::string script) {
    // Each pass searches from the start again, so a script may name several files; the scratch
    // path itself must hold no "@", or the loop would not end.
    for (std::size_t at; (at = script.find('@')) != std::string::npos;) {
      script.replace(at, 1, dir.Path().string() + "/");
    }
    forms_test::LoadScript(script);
    DisplayParamDialog(params, range, annotations);
  }
  std::string Dump(const char* name) { return testing_support::ReadFileBytes(dir.File(name)); }
  // Line (1-based) of a text dump.
  static std::string DumpLine(const std::string& dump, int row) {
    // Skips row - 1 line ends, so row 3 begins after the second one. The row must exist: past the
    // last line end npos + 1 gives 0 and the search starts over at the first line.
    std::size_t begin = 0;
    for (int r = 1; r < row; ++r) begin = dump.find('\n', begin) + 1;
    return dump.substr(begin, dump.find('\n', begin) - begin);
  }
  TextLabel& AddLabel(double x, double y) {
    auto label = std::make_unique<TextLabel>(x, y, 0.0, 0, 0, "Peak");
    // Taken before the move, because label is null once the list has received it.
    TextLabel& ref = *label;
    annotations.Append(std::move(label));
    return ref;
  }

  testing_support::TempDir dir;
  DisplayParams params;
  DataRange range;
  ObjList annotations;
};

TEST_F(DisplayParamDialogTest, FieldsAreTheRecordInOrder) {
  enum Kind { R, I, S, B };
  struct Row {
    const char* label;
    int x, y;
    Kind kind;
    int width;
    std::int32_t min, max;  // integers; decimals for reals
  };
  // The rows must stand in the order of the form's fields, since the loop below walks both in
  // step. Labels are code page 437 bytes, in which \x94 is ö and \xE1 is ß.
  const Row rows[] = {
      {" X-Min    ", 3, 2, R, 14, 6, 0},      {" X-Max    ", 3, 3, R, 14, 6, 0},
      {" X-Start  ", 3, 4, R, 14, 6, 0},      {" Delta-X  ", 3, 5, R, 14, 6, 0},
      {" Tick-X   ", 3, 6, I, 1, 0, 3},       {" Kl.Tick-X", 3, 7, I, 2, 0, 50},
      {" X-Exp    ", 3, 8, I, 4, -999, 999},  {" Y-Min    ", 3, 9, R, 14, 6, 0},
      {" Y-Max    ", 3, 10, R, 14, 6, 0},     {" Y-Start  ", 3, 11, R, 14, 6, 0},
      {" Delta-Y  ", 3, 12, R, 14, 6, 0},     {" Tick-Y   ", 3, 13, I, 1, 0, 3},
      {" Kl.Tick-Y", 3, 14, I, 2, 0, 50},     {" Y-Exp    ", 3, 15, I, 4, -999, 999},
      {" Achs-Stift", 3, 16, I, 1, 0, 6},     {" Tick-Pen ", 3, 17, I, 1, 0, 6},
      {" Lab.-Pen ", 3, 18, I, 1, 0, 6},      {" Spek.-Pen", 3, 19, I, 1, 0, 6},
      {" X-Label  ", 36, 2, S, 33, 0, 0},     {" Y-Label  ", 36, 3, S, 33, 0, 0},
      {" Log (X)  ", 36, 4, B, 1, 0, 0},      {" Log (Y)  ", 36, 5, B, 1, 0, 0},
      {" Nachk.-X ", 36, 6, I, 1, 0, 6},      {" Nachk.-Y ", 36, 7, I, 1, 0, 6},
      {" Schrift  ", 36, 8, I, 1, 1, 3},      {" H\x94./Seite", 36, 9, I, 3, 50, 200},
      {" Lab.Gr\x94\xE1.", 36, 10, I, 3, 0, 100}, {" Sc.Lab.Gr", 36, 11, I, 3, 0, 100},
      {" Sym.Gr\x94\xE1.", 36, 12, I, 3, 0, 100}, {" Stauch-F.", 36, 13, R, 4, 2, 0},
      {" Softclip.", 36, 14, B, 1, 0, 0},     {" Dateinamen", 36, 15, B, 1, 0, 0},
      {" Plotdatei ", 36, 16, S, 12, 0, 0},   {" Graph.-Si", 36, 17, B, 1, 0, 0},
      {" Rahmen.RO", 36, 18, B, 1, 0, 0},
  };
  const std::unique_ptr<InputForm> form = MakeDisplayParamForm();
  // The form leaves out the first two bytes of the record, which is why the copy further down
  // starts at subspan(2).
  EXPECT_EQ(form->Total(), static_cast<int>(DisplayRecordSize - 2));
  auto field = form->Fields().begin();
  for (const Row& row : rows) {
    SCOPED_TRACE(platform::Cp437ToUtf8(row.label));
    // Stops the test when the form has fewer fields than the table, before the end iterator is
    // dereferenced; the check after the loop catches extra fields.
    ASSERT_NE(field, form->Fields().end());
    FormField& f = *field;
    EXPECT_EQ(f.Label(), row.label);
    EXPECT_EQ(f.X(), row.x);
    EXPECT_EQ(f.Y(), row.y);
    if (row.kind == B) {
      EXPECT_NE(dynamic_cast<BoolField*>(&f), nullptr);
    } else if (row.kind == S) {
      auto* s = dynamic_cast<StringField*>(&f);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->Width(), row.width);
    } else if (row.kind == I) {
      auto* i = dynamic_cast<IntField*>(&f);
      ASSERT_NE(i, nullptr);
      EXPECT_EQ(i->Width(), row.width);
      // Both bounds must be accepted and their outer neighbours refused: for 0..3 the texts "0"
      // and "3" pass, "-1" and "4" do not.
      EXPECT_TRUE(i->PutText(std::to_string(row.min)));
      EXPECT_TRUE(i->PutText(std::to_string(row.max)));
      EXPECT_FALSE(i->PutText(std::to_string(row.min - 1)));
      EXPECT_FALSE(i->PutText(std::to_string(row.max + 1)));
    } else {
      auto* r = dynamic_cast<RealField*>(&f);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->Width(), row.width);
      // 1.25 is exact in binary and needs two decimals, so it shows as "1.25" in the field with 2
      // decimals and as "1.250000" in those with 6.
      r->Set(1.25);
      EXPECT_EQ(r->GetText(), row.min == 6 ? "1.250000" : "1.25");
    }
    ++field;
  }
  EXPECT_EQ(field, form->Fields().end());

  // Each field holds the record field of its place: distinct values come out where expected.
  params.XTickStep = 2.5;
  params.YExponent = -3;
  params.YLabel = "Strom";
  params.ShrinkFactor = 0.5;
  params.FrameTopRight = true;
  const auto record = params.ToRecord();
  form->CopyFromRecord(std::span(record).subspan(2));
  std::vector<FormField*> fields;
  for (FormField& f : form->Fields()) fields.push_back(&f);
  // The indexes count the table rows from 0: 3 is Delta-X, 13 Y-Exp, 19 Y-Label, 29 Stauch-F. and
  // 34 Rahmen.RO.
  EXPECT_EQ(dynamic_cast<EditField*>(fields[3])->GetText(), "2.500000");
  EXPECT_EQ(dynamic_cast<EditField*>(fields[13])->GetText(), "-3");
  EXPECT_EQ(dynamic_cast<EditField*>(fields[19])->GetText(), "Strom");
  EXPECT_EQ(dynamic_cast<EditField*>(fields[29])->GetText(), "0.50");
  EXPECT_EQ(fields[34]->Value()[0], 1);
}

TEST_F(DisplayParamDialogTest, ScreenShowsTitleKeysAndEveryLabelInItsColour) {
  params.XMin = 3.2;
  params.XMax = 1000;
  params.XLabel = "Zeit [$s]";
  params.PlotFileName = "plot";
  Run("text:@screen.txt Esc");
  forms_test::ExpectGolden(Dump("screen.txt"), "display_dialog_screen.txt");

  // Esc left the screen as the dump saw it.
  for (int col = 1; col <= 80; ++col) {
    SCOPED_TRACE(col);
    EXPECT_EQ(forms_test::AttrAt(col, 1), 0x70);
    EXPECT_EQ(forms_test::AttrAt(col, 2), 0x17);
    EXPECT_EQ(forms_test::AttrAt(col, 24), 0x17);
    EXPECT_EQ(forms_test::AttrAt(col, 25), 0x70);
    EXPECT_EQ(forms_test::AttrAt(col, 23), 0x70);
  }
  const std::unique_ptr<InputForm> form = MakeDisplayParamForm();
  for (const FormField& f : form->Fields()) {
    SCOPED_TRACE(platform::Cp437ToUtf8(f.Label()));
    // Field rows count from screen row 3, so X-Min with Y = 2 stands in screen row 4.
    const int row = f.Y() + 2;
    const int labelEnd = f.X() + static_cast<int>(f.Label().size());
    const auto* edit = dynamic_cast<const EditField*>(&f);
    // A flag is no EditField and takes one column, for its J or N.
    const int width = edit ? edit->Width() : 1;
    EXPECT_EQ(forms_test::ScreenText(f.X(), row, static_cast<int>(f.Label().size())), f.Label());
    EXPECT_EQ(forms_test::AttrAt(f.X() - 1, row), 0x70);
    EXPECT_EQ(forms_test::AttrAt(f.X(), row), 0x30);
    EXPECT_EQ(forms_test::AttrAt(labelEnd - 1, row), 0x30);
    // The value follows the label directly: X-Min has its label in columns 3 to 12 and its 14
    // value columns from 13 to 26.
    EXPECT_EQ(forms_test::AttrAt(labelEnd, row), 0x5E);
    EXPECT_EQ(forms_test::AttrAt(labelEnd + width - 1, row), 0x5E);
  }
}

TEST_F(DisplayParamDialogTest, LogFlagTheDataRangeForbidsIsClearedOnCommit) {
  range = {-1, 5, 1, 100};  // x includes negative values, y is entirely positive
  // Twenty steps down from field 1 lead to field 21, Log (X), and one more to Log (Y). F9 commits
  // both flags and scales, so the dump already shows the corrected form.
  Run(forms_test::Downs(20) + " Space Down Space F9 text:@after_f9.txt F10");
  const std::string dump = Dump("after_f9.txt");
  // Offset 35 is screen column 36; 11 characters cover the label of ten and the flag.
  EXPECT_EQ(DumpLine(dump, 6).substr(35, 11), " Log (X)  N");
  EXPECT_EQ(DumpLine(dump, 7).substr(35, 11), " Log (Y)  J");
  EXPECT_FALSE(params.XLog);
  EXPECT_TRUE(params.YLog);

  DisplayParams expected;
  expected.YLog = true;
  // The expected values come from the same scaling with only YLog set, so this fails if the dialog
  // scales before it clears the forbidden XLog.
  AutoScale(range.xMin, range.xMax, range.yMin, range.yMax, expected);
  EXPECT_EQ(params.XMin, expected.XMin);
  EXPECT_EQ(params.XMax, expected.XMax);
  EXPECT_EQ(params.YMin, expected.YMin);
  EXPECT_EQ(params.YMax, expected.YMax);
  EXPECT_EQ(params.YTickStep, expected.YTickStep);

  // F10 alone applies the same correction.
  range = {0, 5, 1, 100};
  params.XLog = false;
  Run(forms_test::Downs(20) + " Space F10");
  EXPECT_FALSE(params.XLog);
}

TEST_F(DisplayParamDialogTest, AutoScaleThenEscKeepsTheScaledValues) {
  range = {3.2, 47.5, -0.37, 0.82};
  params.XDecimals = 2;
  // F9 writes the scaled values into params at once, so the Esc that follows has nothing left to
  // discard.
  Run(R"(F9 text:@scaled.txt Esc)");
  EXPECT_DOUBLE_EQ(params.XMin, 0);
  // The limits move outward to round values: 3.2..47.5 becomes 0..50, and -0.37..0.82 becomes
  // -1..1.
  EXPECT_DOUBLE_EQ(params.XMax, 50);
  EXPECT_DOUBLE_EQ(params.XTickStep, 10);
  EXPECT_EQ(params.XExponent, 1);
  EXPECT_DOUBLE_EQ(params.YMin, -1);
  EXPECT_DOUBLE_EQ(params.YMax, 1);
  EXPECT_NEAR(params.YTickStep, 0.4, 1e-12);
  // Scaling leaves the number of decimals as the user set it.
  EXPECT_EQ(params.XDecimals, 2);
  // The form showed the scaled values.
  EXPECT_EQ(DumpLine(Dump("scaled.txt"), 5).substr(2, 24), std::string(" X-Max    ") + "     50.000000");
}

TEST_F(DisplayParamDialogTest, PageKeysDropEditsAndCommitNothing) {
  params.XMin = 1.5;
  for (const char* key : {"PgDn", "PgUp", "F2", "C-K"}) {
    SCOPED_TRACE(key);
    // Down stores 123 in the form but not yet in params. The page key then fills the form from
    // params again, so the dump shows 1.5 and 0 instead of 123 and 7.
    Run(std::string(R"("123" Down "7" )") + key + " text:@again.txt Esc");
    EXPECT_EQ(params.XMin, 1.5);
    EXPECT_EQ(params.XMax, 0);
    const std::string dump = Dump("again.txt");
    // The field being edited shows its text left-aligned.
    EXPECT_EQ(DumpLine(dump, 4).substr(2, 24), std::string(" X-Min    ") + "1.500000      ");
    EXPECT_EQ(DumpLine(dump, 5).substr(2, 24), std::string(" X-Max    ") + "             0");
  }
}

TEST_F(DisplayParamDialogTest, EscRightAwayChangesNothing) {
  params.XMin = 1234.567;
  params.XLog = true;
  AddLabel(50, 0.25);
  const auto before = params.ToRecord();
  Run("Esc");
  EXPECT_EQ(params.ToRecord(), before);
  EXPECT_EQ(static_cast<Annotation*>(annotations.FirstNode())->x, 50);
}

// Accepting at once must give back every value bit for bit, also those that show rounded.
TEST_F(DisplayParamDialogTest, AcceptWithoutEditsKeepsTheRecordExactly) {
  params.XMin = 1234.567;
  // These values do not survive their own display: 0.1 + 0.2 is slightly more than the 0.300000
  // shown, 1e-7 shows no digit but zeros, and 0.123456 is cut to 0.12. A field left without edits
  // must therefore not store its text.
  params.XMax = 0.1 + 0.2;
  params.YTickStep = 1e-7;
  params.ShrinkFactor = 0.123456;
  params.YLabel = "U [&V]";
  const auto before = params.ToRecord();
  // With 35 fields, 40 steps pass through each field at least once and end on the sixth.
  Run(forms_test::Downs(40) + " F10");  // once round the form and further
  EXPECT_EQ(params.ToRecord(), before);
}

TEST_F(DisplayParamDialogTest, SwitchingALogFlagConvertsTheAnnotations) {
  struct Row {
    bool xLogBefore;
    double oldMax;
    const char* keys;  // from field 1: new X-Min, X-Max, then the flag
    double xBefore, xAfter;
  };
  // A label keeps its relative place on the axis. At 50 on 0..100 it lies halfway; on a log axis
  // from 0 to 2 halfway is exponent 1, thus 10. The second row goes the opposite way.
  const Row rows[] = {
      {false, 100, R"("0" Down "2")", 50, 10},
      {true, 2, R"("0" Down "100")", 10, 50},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    // Both ranges are wholly positive, so the log flag is not cleared on commit.
    range = {1, 1000, 1, 10};
    params.XMin = 0;
    params.XMax = row.oldMax;
    params.XLog = row.xLogBefore;
    // Empties the list, so that FirstNode below finds this row's label and not the one before it.
    annotations.Done();
    AddLabel(row.xBefore, 0.3);
    // The typed limits leave the cursor on field 2, so 19 steps are enough to reach Log (X) in
    // field 21.
    Run(std::string(row.keys) + forms_test::Downs(19) + " Space F10");
    EXPECT_EQ(params.XLog, !row.xLogBefore);
    const auto* label = static_cast<const Annotation*>(annotations.FirstNode());
    EXPECT_NEAR(label->x, row.xAfter, 1e-9);
    EXPECT_EQ(label->y, 0.3);  // the other axis stays
  }
}

TEST_F(DisplayParamDialogTest, FlagSwitchedByAutoScaleIsConvertedAfterEsc) {
  range = {1, 1000, 1, 10};
  params.XMin = 0;
  params.XMax = 100;
  AddLabel(50, 0.3);
  Run(forms_test::Downs(20) + " Space F9 Esc");
  // The expected position below holds only for a log axis, so the test stops here if the flag was
  // not kept.
  ASSERT_TRUE(params.XLog);
  // 50 was halfway along 0..100. F9 chose new limits, which are exponents on a log axis, so the
  // midpoint is taken between them and raised to a power of ten.
  const double expected = Pow10(params.XMin + 0.5 * (params.XMax - params.XMin));
  EXPECT_NEAR(static_cast<const Annotation*>(annotations.FirstNode())->x, expected, 1e-9);
}

TEST_F(DisplayParamDialogTest, InvalidTextKeepsTheDialogOpen) {
  // 10 does not fit " Stauch-F.": F10 and F9 sound the tone and stay; Esc always leaves.
  const int tones = platform::ToneCount();
  // Field 30 is 4 wide with 2 decimals, and "10" would need the five characters of "10.00".
  Run(forms_test::Downs(29) + R"( "10" F10 F9 beeps:@beeps.txt Esc)");
  EXPECT_EQ(platform::ToneCount() - tones, 2);
  // The file holds the running total of tones, not those of this test alone, so the count from
  // before is added.
  EXPECT_EQ(testing_support::ReadFileBytes(dir.File("beeps.txt")), std::to_string(tones + 2) + "\n");
  EXPECT_EQ(params.ShrinkFactor, 1.0);
  EXPECT_EQ(params.XMin, 0);  // F9 did not run
}

}  // namespace
}  // namespace kurvomat
