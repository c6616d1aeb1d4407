// Every stored field by name: committed graphics and settings files in which each field holds a
// value of its own (laid out by offset by tools/make_stored_fixtures.py, not by the program)
// are read field by field and stored again byte for byte. Two fields swapped in both the
// encoder and the decoder pass any round trip, but not these.
#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/graphic_file.h"
#include "kurvomat/storage/list_store.h"
#include "kurvomat/storage/obj_stream.h"
#include "kurvomat/storage/settings_file.h"
#include "kurvomat/storage/stored_types.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;

// Turns stored files into rows of name, actual text and expected text, and compares them one by
// one. RestoreAndCheck reads a graphic and passes its table, display parameters and annotations
// through TableRows, DisplayRows and AnnotationRows to ExpectFields; the settings test uses
// DisplayRows alone. The same objects are then stored again and the bytes compared with the
// fixture, so a test covers first the decoder by value and then the encoder by position. The last
// test needs no fixture and works on the display record in memory.
std::string Fixture(const char* name) {
  return std::string(TEST_DATA_DIR) + "/kurvomat/storage/" + name;
}

// 17 significant digits tell any two different doubles apart. Values that are exact in binary
// still print short, 0.0625 as "0.0625", but 0.1 would come out as 0.10000000000000001, so the
// expected strings rely on exact binary fractions.
std::string Text(double v) {
  std::ostringstream out;
  out.precision(17);
  out << v;
  return out.str();
}
// Takes its argument by value, so decltype(v) is plain bool for a flag, without const or
// reference, and the comparison holds. Integers of different width give the same text, which lets
// a 32-bit count be compared with a size_t. A char would print as its number; plotSymbol is
// therefore wrapped in a string first.
std::string Text(std::integral auto v) {
  if constexpr (std::is_same_v<decltype(v), bool>) {
    return v ? "on" : "off";
  } else {
    return std::to_string(v);
  }
}
// The quotes keep an empty text or a trailing blank visible in a failure message.
std::string Text(const std::string& v) { return '"' + v + '"'; }

struct FieldRow {
  std::string name;
  std::string actual;
  std::string expected;
};

// Uses EXPECT, not ASSERT, so one wrong field does not hide the others; the trace names the field.
void ExpectFields(const std::vector<FieldRow>& rows) {
  for (const FieldRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.actual, row.expected);
  }
}

// What loading leaves of the stored display fields.
enum class Loaded { Graphic, GraphicV11, Settings, SettingsV11 };

// All four forms share one set of expected values. The differences are XLog and PlotFileName,
// which loading settings clears, and FrameTopRight, which the 1.1 form lacks.
std::vector<FieldRow> DisplayRows(const DisplayParams& p, Loaded loaded) {
  const bool settings = loaded == Loaded::Settings || loaded == Loaded::SettingsV11;
  const bool v11 = loaded == Loaded::GraphicV11 || loaded == Loaded::SettingsV11;
  // The expected side is literal text, so a whole number such as "26" matches whether the field is
  // an integer or a double.
  return {
      {"XMin", Text(p.XMin), "1.5"},
      {"XMax", Text(p.XMax), "2.75"},
      {"XTickStart", Text(p.XTickStart), "3.125"},
      {"XTickStep", Text(p.XTickStep), "4.0625"},
      {"XTickMode", Text(p.XTickMode), "5"},
      {"XMinorTicks", Text(p.XMinorTicks), "6"},
      {"XExponent", Text(p.XExponent), "7"},
      {"YMin", Text(p.YMin), "-8.5"},
      {"YMax", Text(p.YMax), "-9.75"},
      {"YTickStart", Text(p.YTickStart), "-10.125"},
      {"YTickStep", Text(p.YTickStep), "-11.0625"},
      {"YTickMode", Text(p.YTickMode), "12"},
      {"YMinorTicks", Text(p.YMinorTicks), "13"},
      {"YExponent", Text(p.YExponent), "-14"},
      {"AxisPen", Text(p.AxisPen), "15"},
      {"TickPen", Text(p.TickPen), "16"},
      {"LabelPen", Text(p.LabelPen), "17"},
      {"SpectrumPen", Text(p.SpectrumPen), "18"},
      {"XLabel", Text(p.XLabel), "\"Wellenzahl / cm^-1\""},
      {"YLabel", Text(p.YLabel), "\"Intensit\x84t\""},
      {"XLog", Text(p.XLog), settings ? "off" : "on"},  // loading settings makes both linear
      {"YLog", Text(p.YLog), "off"},
      {"XDecimals", Text(p.XDecimals), "23"},
      {"YDecimals", Text(p.YDecimals), "24"},
      {"Font", Text(p.Font), "2"},
      {"HeightToWidth", Text(p.HeightToWidth), "26"},
      {"LabelSize", Text(p.LabelSize), "27"},
      {"ScaleLabelSize", Text(p.ScaleLabelSize), "28"},
      {"SymbolSize", Text(p.SymbolSize), "29"},
      {"ShrinkFactor", Text(p.ShrinkFactor), "0.875"},
      {"SoftClip", Text(p.SoftClip), "off"},
      {"ShowFileNames", Text(p.ShowFileNames), "on"},
      {"PlotFileName", Text(p.PlotFileName), settings ? "\"\"" : "\"bild.plt\""},
      {"SaveGraphic", Text(p.SaveGraphic), "off"},
      {"FrameTopRight", Text(p.FrameTopRight), v11 ? "off" : "on"},  // not in the 1.1 form
  };
}

struct PointValues {
  double x, y, sigma;
};

struct SpectrumValues {
  int slot;
  double xOffset, yOffset, xMultiplier, yMultiplier;
  int xColumn, yColumn, lineStyle;
  char plotSymbol;
  double smoothing;
  int splinePoints, splineLineStyle;
  std::string fileName;
  std::vector<PointValues> points;
};

// Built on the first call and then shared by reference. The entries are a sample of the 40 slots:
// the two that count covers, the last slot of the table, and slot 3 for what an unused one must
// look like.
const std::vector<SpectrumValues>& StoredSpectra() {
  static const std::vector<SpectrumValues> spectra = {
      {1, 0.5, -1.25, 2.5, 3.75, 3, 5, 2, '*', 0.0625, 700, 4, "mess1.asc",
       {{0.125, 0.25, 0.375}, {0.5, 0.625, 0.75}}},
      {2, 10.5, -11.25, 12.5, 13.75, 7, 9, -1, '+', 6.5, 80, 1, "probe2.asc",
       {{1.125, 1.25, 1.375}}},
      // Slots behind the count are stored and read all the same.
      {40, 41.5, 42.25, 43.5, 44.75, 11, 13, 3, 'o', 45.125, 90, 6, "letzter.asc",
       {{40.125, 40.25, 40.375}}},
      {3, 0, 0, 0, 0, 0, 0, 0, ' ', 0, 0, 0, "", {}},  // an empty slot
  };
  return spectra;
}

// The slot number goes into each row name, because the same field names recur for every slot. Both
// sides pass through Text, so they are formatted alike.
std::vector<FieldRow> TableRows(const SpectrumTable& table) {
  std::vector<FieldRow> rows = {{"count", Text(table.count), "2"}};
  for (const SpectrumValues& e : StoredSpectra()) {
    const Spectrum& s = table.Slot(e.slot);
    const std::string slot = "slot " + std::to_string(e.slot) + " ";
    const std::vector<FieldRow> fields = {
        {slot + "xOffset", Text(s.xOffset), Text(e.xOffset)},
        {slot + "yOffset", Text(s.yOffset), Text(e.yOffset)},
        {slot + "xMultiplier", Text(s.xMultiplier), Text(e.xMultiplier)},
        {slot + "yMultiplier", Text(s.yMultiplier), Text(e.yMultiplier)},
        {slot + "xColumn", Text(s.xColumn), Text(e.xColumn)},
        {slot + "yColumn", Text(s.yColumn), Text(e.yColumn)},
        {slot + "lineStyle", Text(s.lineStyle), Text(e.lineStyle)},
        {slot + "plotSymbol", Text(std::string(1, s.plotSymbol)),
         Text(std::string(1, e.plotSymbol))},
        {slot + "smoothing", Text(s.smoothing), Text(e.smoothing)},
        {slot + "splinePoints", Text(s.splinePoints),
         Text(e.splinePoints)},
        {slot + "splineLineStyle", Text(s.splineLineStyle),
         Text(e.splineLineStyle)},
        {slot + "fileName", Text(s.fileName), Text(e.fileName)},
        {slot + "points", Text(s.Count()), Text(e.points.size())},
    };
    rows.insert(rows.end(), fields.begin(), fields.end());
    std::size_t i = 0;
    for (const DataPoint& p : s) {
      // Keeps a stored list that is too long from running past the expected points. The mismatch
      // is not lost, since the points row above already compares the two counts; a list that is
      // too short shows up there as well.
      if (i >= e.points.size()) break;
      const PointValues& want = e.points[i];
      // The increment comes after want was taken, so points[0] is reported as point 1.
      const std::string point = slot + "point " + std::to_string(++i) + " ";
      rows.push_back({point + "x", Text(p.x), Text(want.x)});
      rows.push_back({point + "y", Text(p.y), Text(want.y)});
      rows.push_back({point + "sigma", Text(p.sigma()), Text(want.sigma)});
    }
  }
  return rows;
}

// typeid compares the exact dynamic type. A dynamic_cast would also accept a class derived from
// the one asked for, and a node decoded as a related class could pass unnoticed.
std::string ClassName(const ListNode& node) {
  if (typeid(node) == typeid(XValueMark)) return "XValueMark";
  if (typeid(node) == typeid(YValueMark)) return "YValueMark";
  if (typeid(node) == typeid(TextLabel)) return "TextLabel";
  if (typeid(node) == typeid(Arrow)) return "Arrow";
  if (typeid(node) == typeid(XAxisTitle)) return "XAxisTitle";
  if (typeid(node) == typeid(YAxisTitle)) return "YAxisTitle";
  if (typeid(node) == typeid(ObsoleteXAxisText)) return "ObsoleteXAxisText";
  if (typeid(node) == typeid(ObsoleteYAxisText)) return "ObsoleteYAxisText";
  return "other";
}

// Compares by position, so the order of the list is checked along with its contents.
std::vector<FieldRow> AnnotationRows(const ObjList& list) {
  struct Expected {
    const char* className;
    double x, y, angle;
    int hJustify, vJustify;
    const char* text;  // nullptr: none
  };
  // In the first six rows hJustify and vJustify differ, so exchanging the two fields shows up
  // there.
  const Expected expected[] = {
      {"XValueMark", 100.5, 1.25, 10.5, 1, 2, "X-Wert"},
      {"YValueMark", 200.5, 2.25, 20.5, 2, 0, "Y-Wert"},
      {"TextLabel", 300.5, 3.25, 30.5, 0, 1, "Peak \xE6"},
      {"Arrow", 400.5, 4.25, 40.5, 1, 0, nullptr},
      {"XAxisTitle", 500.5, 5.25, 90.5, 2, 1, "x-Titel"},
      {"YAxisTitle", 600.5, 6.25, 60.5, 0, 2, "y-Titel"},
      {"ObsoleteXAxisText", 700.5, 7.25, 70.5, 1, 1, "alt x"},
      {"ObsoleteYAxisText", 800.5, 8.25, 80.5, 2, 2, "alt y"},
  };
  std::vector<FieldRow> rows = {
      {"annotations", Text(list.Count()), Text(std::size(expected))}};
  const ListNode* node = list.FirstNode();
  for (const Expected& e : expected) {
    // A list that is too short ends the comparison here; the annotations row has already recorded
    // the wrong count.
    if (node == nullptr) break;
    const auto& a = static_cast<const Annotation&>(*node);
    const std::string name = std::string("annotation ") + e.className + " ";
    rows.push_back({name + "class", ClassName(a), e.className});
    rows.push_back({name + "x", Text(a.x), Text(e.x)});
    rows.push_back({name + "y", Text(a.y), Text(e.y)});
    rows.push_back({name + "angle", Text(a.angle), Text(e.angle)});
    rows.push_back({name + "hJustify", Text(a.hJustify), Text(e.hJustify)});
    rows.push_back({name + "vJustify", Text(a.vJustify), Text(e.vJustify)});
    // Tells an annotation without text from one whose text is empty. The arrow must report off
    // here, and the next row expects "" for it.
    rows.push_back({name + "hasText", Text(a.hasText), Text(e.text != nullptr)});
    rows.push_back({name + "text", Text(a.text), Text(std::string(e.text ? e.text : ""))});
    node = node->next;
  }
  return rows;
}

// Holds what RestoreGraphic fills in, so that a test can store the same objects again after the
// checks.
struct Graphic {
  SpectrumTable table;
  DisplayParams params;
  ObjList annotations;
};

// Where FrameTopRight lies in the current-form fixture: the table block, the point lists
// (40 end markers and 4 points of 2 + 24 bytes), the type index, 228 bytes of the record.
constexpr std::size_t FrameTopRightAt = TableBlockSize + (40 * 2 + 4 * 26) + 2 + 228;

// Reads a fixture graphic and checks every field of it.
void RestoreAndCheck(const std::string& path, bool version11, Graphic& g) {
  // ASSERT can only be used in a function returning void, which is why the graphic comes back
  // through a reference parameter.
  ASSERT_TRUE(RestoreGraphic(path, version11, g.table, g.params, g.annotations));
  ExpectFields(TableRows(g.table));
  ExpectFields(DisplayRows(g.params, version11 ? Loaded::GraphicV11 : Loaded::Graphic));
  ExpectFields(AnnotationRows(g.annotations));
}

TEST(StoredFieldsTest, SavedGraphicFieldByFieldAndBackByteForByte) {
  const std::string path = Fixture("all-fields.kvg");
  Graphic g;
  // A failed ASSERT leaves only RestoreAndCheck. This wrapper ends the test as well, so a graphic
  // that could not be read is not stored and compared.
  ASSERT_NO_FATAL_FAILURE(RestoreAndCheck(path, false, g));

  TempDir dir;
  (void)StoreGraphic(dir.File("again.kvg"), g.table, g.params, g.annotations);
  // Comparing inside EXPECT_TRUE keeps two binary files out of the failure output. Slot 40 lies
  // beyond the count of 2, so equality also requires that StoreGraphic writes the slots behind the
  // count.
  EXPECT_TRUE(ReadFileBytes(dir.File("again.kvg")) == ReadFileBytes(path))
      << "storing what was read does not give the file back";
}

TEST(StoredFieldsTest, Version11GraphicFieldByFieldAndBackByteForByte) {
  const std::string path = Fixture("all-fields-v11.kvg");
  Graphic g;
  ASSERT_NO_FATAL_FAILURE(RestoreAndCheck(path, true, g));

  // Stored again in the 1.1 form, from the stored pieces.
  TempDir dir;
  {
    // The pieces must go out in file order: table, display record, annotations. The 1.1 record is
    // written raw, without the type index that precedes the record in the current form. The inner
    // block closes the stream before the file is read back.
    ObjStream stream(dir.File("again-v11.kvg"), StreamMode::Create);
    ASSERT_FALSE(stream.IsError());
    StoreSpectrumTable(g.table, stream, true);
    const auto record = g.params.ToRecordV11();
    stream.Write(record.data(), record.size());
    StoreList(g.annotations, stream);
    ASSERT_EQ(stream.Finish(), 0);
  }
  EXPECT_TRUE(ReadFileBytes(dir.File("again-v11.kvg")) == ReadFileBytes(path))
      << "the 1.1 form stored again differs from the file";

  // Saved by the program: the current form of the same picture, FrameTopRight off.
  (void)StoreGraphic(dir.File("again.kvg"), g.table, g.params, g.annotations);
  std::string current = ReadFileBytes(Fixture("all-fields.kvg"));
  // Confirms that the computed offset really meets a flag that is on before it is cleared. With 80
  // bytes of end markers and 104 of points, it lies 414 bytes behind the table block; at() throws
  // if the file is shorter than that.
  ASSERT_EQ(current.at(FrameTopRightAt), '\x01');
  current[FrameTopRightAt] = '\0';
  EXPECT_TRUE(ReadFileBytes(dir.File("again.kvg")) == current)
      << "the 1.1 graphic saved in the current form differs from the current fixture";
}

// The bytes of the fixture's display record, with what loading settings resets cleared.
std::string SettingsAsSaved(std::string record) {
  // Offsets count from the start of the record, so the caller must strip the type index first.
  record[174] = 0;                                 // XLog
  record[175] = 0;                                 // YLog
  // Replaces bytes 214 to 226 by the same number of zeros, so SaveGraphic stays at 227.
  record.replace(214, 13, std::string(13, '\0'));  // PlotFileName
  return record;
}

TEST(StoredFieldsTest, SettingsFieldByFieldAndBackByteForByte) {
  struct Case {
    const char* file;
    Loaded loaded;
  };
  for (const Case& c : {Case{"all-fields.ini", Loaded::Settings},
                        Case{"all-fields-v11.ini", Loaded::SettingsV11}}) {
    SCOPED_TRACE(c.file);
    const std::string bytes = ReadFileBytes(Fixture(c.file));
    DisplayParams p;
    LoadSettings(p, Fixture(c.file));
    ExpectFields(DisplayRows(p, c.loaded));

    TempDir dir;
    (void)SaveSettings(p, dir.File("Kurvomat.ini"));
    // The type index 13 and the record, FrameTopRight off when it came from the 1.1 form.
    std::string expected("\x0D\x00", 2);
    // Drops the index the fixture came with, since saving writes 13 for either form.
    expected.append(SettingsAsSaved(bytes.substr(2)));
    // FrameTopRight is the last byte of the record, at offset 228. The 1.1 record ends just before
    // it, so one zero byte brings it to the full 229.
    if (c.loaded == Loaded::SettingsV11) expected += '\0';
    EXPECT_TRUE(ReadFileBytes(dir.File("Kurvomat.ini")) == expected)
        << "saving the loaded settings does not give the file back";
  }
}

// The fixtures cannot give every flag a value of its own; one flag set at a time can.
TEST(StoredFieldsTest, EachFlagHasItsOwnByte) {
  struct Flag {
    const char* name;
    // A pointer to member lets the loops below set and read each flag through the table instead of
    // naming it.
    bool DisplayParams::*field;
    std::size_t offset;
  };
  const Flag flags[] = {
      {"XLog", &DisplayParams::XLog, 174},
      {"YLog", &DisplayParams::YLog, 175},
      {"SoftClip", &DisplayParams::SoftClip, 212},
      {"ShowFileNames", &DisplayParams::ShowFileNames, 213},
      {"SaveGraphic", &DisplayParams::SaveGraphic, 227},
      {"FrameTopRight", &DisplayParams::FrameTopRight, 228},
  };
  for (const Flag& on : flags) {
    SCOPED_TRACE(on.name);
    DisplayParams p;
    // Clears all the flags first, so a default that is on cannot be mistaken for the one under
    // test.
    for (const Flag& f : flags) p.*f.field = false;
    p.*on.field = true;
    const auto record = p.ToRecord();
    // Comparing addresses asks whether f and on are the same table entry. This works because both
    // loops take references; copies would never be equal. With YLog set, byte 175 must be 1 and
    // the other five 0.
    for (const Flag& f : flags) EXPECT_EQ(record[f.offset], &f == &on ? 1 : 0) << f.name;

    DisplayParams read;
    read.FromRecord(record);
    // The decoder is checked the same way: the set flag must arrive in its own field, and the
    // other five must be off whatever the defaults of read were.
    for (const Flag& f : flags) EXPECT_EQ(read.*f.field, &f == &on) << f.name;
  }
}

}  // namespace
}  // namespace kurvomat
