// Saved graphics: the layout byte for byte, round trips, the 1.1 form and damaged files.
#include "kurvomat/storage/graphic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/byte_order.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/files.h"
#include "platform/files_test_hooks.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Keeps the low 16 bits of v, so negative numbers can be written too: -5 becomes 65531, stored as
// the bytes FB FF.
std::string Le16(int v) {
  std::uint8_t b[2];
  PutLe16(b, static_cast<std::uint16_t>(v));
  return std::string(reinterpret_cast<char*>(b), 2);
}

std::string Real(double v) {
  std::uint8_t b[8];
  PutReal(b, v);
  return std::string(reinterpret_cast<char*>(b), 8);
}

// No bounds check: the caller must know that at + 2 bytes are there, which is why the tests assert
// the file size before they use it.
std::uint16_t U16At(const std::string& bytes, std::size_t at) {
  return GetLe16(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at);
}

// Point i has x = i, y = i * i and sigma = 1 / (i + 1), so the last of 4 points has y = 9 and
// sigma 0.25. Points already in the spectrum stay in front.
void AddPoints(Spectrum& spectrum, int n) {
  for (int i = 0; i < n; ++i) {
    spectrum.Append(std::make_unique<DataPoint>(i, i * i, 1.0 / (i + 1)));
  }
}

struct Graphic {
  SpectrumTable table;
  DisplayParams params;
  ObjList annotations;
};

TEST(GraphicFileTest, TwoSpectraWithoutAnnotationsTake6603Bytes) {
  TempDir dir;
  Graphic g;
  g.table.count = 2;
  g.table.Slot(1).Init(-1, "*", "a.asc", 1, 2);
  g.table.Slot(2).Init(2, "+", "b.asc", 1, 3);
  AddPoints(g.table.Slot(1), 3);
  AddPoints(g.table.Slot(2), 5);
  const std::string path = dir.File("g.kvg");
  // StoreGraphic returns an optional error, so false means that the file was written.
  ASSERT_FALSE(StoreGraphic(path, g.table, g.params, g.annotations));
  const std::string bytes = ReadFileBytes(path);
  // The sum is 2 + 40 * 152 = 6082 for the table block, 3 * 26 + 2 = 80 and 5 * 26 + 2 = 132 for
  // the two point lists, 38 * 2 = 76 for the empty ones, 231 for the display parameters with their
  // type index, and 2 for the end of the annotations.
  ASSERT_EQ(bytes.size(), 6603u);
  EXPECT_EQ(U16At(bytes, 0), 2);
  // Slot 1's record: its 20-byte list header is zeros, the symbol a string of length 1.
  EXPECT_EQ(bytes.substr(2, 20), std::string(20, '\0'));
  // Offsets count from the start of the slot's record, which follows the 2-byte count. Strings are
  // stored as a length byte and then their characters: the symbol at 58, the file name at 72.
  EXPECT_EQ(bytes.substr(2 + 58, 2), "\x01*");
  EXPECT_EQ(bytes.substr(2 + 72, 6), "\x05" "a.asc");
  // A point is its type index 2 and three reals, 2 + 3 * 8 = 26 bytes; an index of 0 ends a list.
  EXPECT_EQ(U16At(bytes, 6082), 2);            // first point of slot 1
  EXPECT_EQ(U16At(bytes, 6082 + 3 * 26), 0);   // end of slot 1
  // Skips the table block, the lists of slots 1 and 2, and the 38 empty lists: 6082 + 80 + 132 +
  // 76 = 6370.
  const std::size_t display = 6082 + 80 + 132 + 76;
  EXPECT_EQ(U16At(bytes, display), 13);
  EXPECT_EQ(U16At(bytes, display + 2), 0);     // the type tag is written as zeros
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string(2, '\0'));
}

TEST(GraphicFileTest, AnnotationsWithAndWithoutText) {
  TempDir dir;
  Graphic g;
  const std::string bare = dir.File("bare.kvg");
  ASSERT_FALSE(StoreGraphic(bare, g.table, g.params, g.annotations));
  const std::size_t base = ReadFileBytes(bare).size();

  auto noText = std::make_unique<TextLabel>();
  noText->x = 1.5;
  g.annotations.Append(std::move(noText));
  g.annotations.Append(std::make_unique<TextLabel>(2, 3, 0, 0, 0, "Peak"));
  const std::string path = dir.File("g.kvg");
  ASSERT_FALSE(StoreGraphic(path, g.table, g.params, g.annotations));
  const std::string bytes = ReadFileBytes(path);
  // An annotation takes its type index and 34 fixed bytes; only one with text adds a length byte
  // and the characters, here 1 + 4 for "Peak".
  ASSERT_EQ(bytes.size(), base + (2 + 34) + (2 + 34 + 1 + 4));
  // The bare file ends with the 2-byte end marker of its empty annotation list, and the first
  // annotation now starts where that marker stood.
  const std::size_t first = base - 2;
  EXPECT_EQ(U16At(bytes, first), 7);
  EXPECT_EQ(bytes.substr(first + 2 + 30, 4), std::string(4, '\0'));  // no text: marker zero
  const std::size_t second = first + 2 + 34;
  EXPECT_EQ(U16At(bytes, second), 7);
  // Only "not zero" is checked, since the marker just tells whether text follows the fixed part.
  EXPECT_NE(bytes.substr(second + 2 + 30, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.substr(second + 2 + 24, 2), std::string(2, '\0'));  // reserved field
  EXPECT_EQ(bytes.substr(second + 2 + 34, 5), "\x04Peak");
}

// Makes y the negative of x and gives the angle and the two justifications different values, so
// that fields swapped on the way through the file would show up.
template <class T>
void AddAnnotation(ObjList& list, double x, const char* text) {
  list.Append(std::make_unique<T>(x, -x, 0.5, 1, 2, text));
}

TEST(GraphicFileTest, RoundTripKeepsEverything) {
  TempDir dir;
  Graphic out;
  out.table.count = 2;
  Spectrum& s = out.table.Slot(2);
  s.Init(5, "o", "zwei.asc", 3, 4);
  s.xOffset = 1.25;
  s.yOffset = -2;
  s.xMultiplier = 3;
  s.yMultiplier = 0.5;
  s.smoothing = 0.75;
  // Lies above 32767, so it would come back negative if it were read as a signed 16-bit number.
  s.splinePoints = 60000;
  s.splineLineStyle = 4;
  AddPoints(s, 4);
  out.table.Slot(40).Init(1, "x", "unused.asc", 1, 2);  // beyond count, stored all the same
  out.params.XMin = -3;
  out.params.YMax = 8.5;
  out.params.XLabel = "Zeit [$s]";
  out.params.PlotFileName = "plot.plt";
  out.params.XLog = true;
  out.params.FrameTopRight = true;
  out.params.ShrinkFactor = 0.5;
  AddAnnotation<TextLabel>(out.annotations, 1, "Peak");
  AddAnnotation<XValueMark>(out.annotations, 2, "12.5");
  AddAnnotation<YValueMark>(out.annotations, 3, "7");
  AddAnnotation<Arrow>(out.annotations, 4, "");
  AddAnnotation<XAxisTitle>(out.annotations, 5, "x");
  AddAnnotation<YAxisTitle>(out.annotations, 6, "y");
  AddAnnotation<ObsoleteXAxisText>(out.annotations, 7, "alt x");
  AddAnnotation<ObsoleteYAxisText>(out.annotations, 8, "alt y");
  auto longText = std::make_unique<TextLabel>();
  // 255 is the longest text that a one-byte length can describe.
  longText->SetText(std::string(255, 'L'));
  out.annotations.Append(std::move(longText));
  const std::string path = dir.File("g.kvg");
  ASSERT_FALSE(StoreGraphic(path, out.table, out.params, out.annotations));

  Graphic in;
  // The target starts with a different count, points in slot 1 and an arrow, to show that reading
  // replaces the old graphic instead of adding to it.
  in.table.count = 7;
  AddPoints(in.table.Slot(1), 3);
  in.annotations.Append(std::make_unique<Arrow>(9, 9, 0, 0, 0, ""));
  ASSERT_TRUE(RestoreGraphic(path, false, in.table, in.params, in.annotations));
  EXPECT_EQ(in.table.count, 2);
  EXPECT_TRUE(in.table.Slot(1).IsEmpty());
  const Spectrum& r = in.table.Slot(2);
  EXPECT_EQ(r.fileName, "zwei.asc");
  EXPECT_EQ(r.plotSymbol, 'o');
  EXPECT_EQ(r.lineStyle, 5);
  EXPECT_EQ(r.xColumn, 3);
  EXPECT_EQ(r.yColumn, 4);
  EXPECT_EQ(r.xOffset, 1.25);
  EXPECT_EQ(r.yOffset, -2);
  EXPECT_EQ(r.xMultiplier, 3);
  EXPECT_EQ(r.yMultiplier, 0.5);
  EXPECT_EQ(r.smoothing, 0.75);
  EXPECT_EQ(r.splinePoints, 60000);
  EXPECT_EQ(r.splineLineStyle, 4);
  ASSERT_EQ(r.Count(), 4u);
  EXPECT_EQ(static_cast<const DataPoint*>(r.LastNode())->y, 9);
  EXPECT_EQ(static_cast<const DataPoint*>(r.LastNode())->sigma(), 0.25);
  EXPECT_EQ(in.table.Slot(40).fileName, "unused.asc");
  // Comparing the stored records covers the display parameters in one step, including those that
  // were left at their defaults.
  EXPECT_EQ(in.params.ToRecord(), out.params.ToRecord());

  const std::type_info* classes[] = {&typeid(TextLabel),         &typeid(XValueMark),
                                     &typeid(YValueMark),        &typeid(Arrow),
                                     &typeid(XAxisTitle),        &typeid(YAxisTitle),
                                     &typeid(ObsoleteXAxisText), &typeid(ObsoleteYAxisText),
                                     &typeid(TextLabel)};
  // Has to be fatal: the loop below advances both iterators nine times without checking for the
  // end. Nine is also the proof that the arrow held before is gone.
  ASSERT_EQ(in.annotations.Count(), 9u);
  auto inIt = in.annotations.begin();
  auto outIt = out.annotations.begin();
  for (const std::type_info* expected : classes) {
    SCOPED_TRACE(expected->name());
    const auto& a = static_cast<const Annotation&>(*inIt);
    const auto& b = static_cast<const Annotation&>(*outIt);
    // Applied to a reference to a polymorphic class, typeid gives the class of the object itself,
    // so this checks that the right class was created for the type index.
    EXPECT_EQ(typeid(a), *expected);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.hJustify, b.hJustify);
    EXPECT_EQ(a.vJustify, b.vJustify);
    EXPECT_EQ(a.hasText, b.hasText);
    EXPECT_EQ(a.text, b.text);
    ++inIt;
    ++outIt;
  }
  // The graphic written again is the same file.
  const std::string again = dir.File("again.kvg");
  // Also catches a difference in anything stored that was not compared field by field above.
  ASSERT_FALSE(StoreGraphic(again, in.table, in.params, in.annotations));
  EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(path));
}

// Builds one 152-byte slot record by hand; what is not set stays zero. The name starts at 73,
// after its length byte, so it may have at most 152 - 73 = 79 characters; a longer one would make
// the record grow and shift all that follows.
std::string SpectrumRecordV11(const std::string& name, double xMultiplier) {
  std::string record(152, '\0');
  record.replace(36, 8, Real(xMultiplier));
  record.replace(44, 8, Real(1));
  record.replace(52, 2, Le16(1));
  record.replace(54, 2, Le16(2));
  record.replace(56, 2, Le16(static_cast<std::uint16_t>(-1)));
  record.replace(58, 2, "\x01#");
  record[72] = static_cast<char>(name.size());
  record.replace(73, name.size(), name);
  return record;
}

TEST(GraphicFileTest, Version11FormIsReadWithFrameTopRightOff) {
  TempDir dir;
  // The count, one filled record and 39 zero ones make up 6082 bytes; the 1.1 form has two more
  // after them. Their value is not zero, so a reader that failed to skip them would take them for
  // a type index.
  std::string file = Le16(1) + SpectrumRecordV11("alt.asc", 2) + std::string(39 * 152, '\0') +
                     Le16(0x5555);
  // Slot 1's list: type index 2, the three reals of one point, and the end marker. The other 39
  // slots follow with an end marker alone.
  file += Le16(2) + Real(1) + Real(2) + Real(1) + Le16(0);
  for (int i = 1; i < 40; ++i) file += Le16(0);
  DisplayParamsV11 old;
  old.XMax = 10;
  old.YLabel = "Strom";
  old.XLog = true;
  const auto record = old.ToRecordV11();
  // In the 1.1 form the display record comes without a type index in front of it.
  file.append(reinterpret_cast<const char*>(record.data()), record.size());
  // One label: index 7, three reals, three 16-bit fields and the 4-byte text marker, 24 + 6 + 4 =
  // 34 bytes after the index, then the text and the end of the list. The marker needs an explicit
  // length, as a plain literal would stop at its first zero byte.
  file += Le16(7) + Real(1) + Real(2) + Real(0) + Le16(0) + Le16(0) + Le16(0) +
          std::string("\x01\x00\x00\x00", 4) + "\x04Peak" + Le16(0);
  const std::string path = dir.File("alt.kvg");
  WriteFileBytes(path, file);

  Graphic g;
  // Switched on beforehand, so that finding it off shows that reading an old file resets it and
  // does not just leave it alone.
  g.params.FrameTopRight = true;
  ASSERT_TRUE(RestoreGraphic(path, true, g.table, g.params, g.annotations));
  EXPECT_EQ(g.table.count, 1);
  EXPECT_EQ(g.table.Slot(1).fileName, "alt.asc");
  EXPECT_EQ(g.table.Slot(1).plotSymbol, '#');
  EXPECT_EQ(g.table.Slot(1).xMultiplier, 2);
  ASSERT_EQ(g.table.Slot(1).Count(), 1u);
  EXPECT_EQ(g.table.Slot(1).CurrentPoint()->y, 2);
  EXPECT_EQ(g.params.XMax, 10);
  EXPECT_EQ(g.params.YLabel, "Strom");
  EXPECT_TRUE(g.params.XLog);
  EXPECT_FALSE(g.params.FrameTopRight);
  ASSERT_EQ(g.annotations.Count(), 1u);
  EXPECT_EQ(static_cast<const Annotation*>(g.annotations.FirstNode())->text, "Peak");
}

TEST(GraphicFileTest, MissingFileChangesNothing) {
  TempDir dir;
  Graphic g;
  g.table.count = 1;
  AddPoints(g.table.Slot(1), 2);
  g.params.XMax = 5;
  // False is kept for a file that cannot be opened; the tests with damaged files expect true.
  EXPECT_FALSE(RestoreGraphic(dir.File("none.kvg"), false, g.table, g.params, g.annotations));
  EXPECT_EQ(g.table.count, 1);
  EXPECT_EQ(g.table.Slot(1).Count(), 2u);
  EXPECT_EQ(g.params.XMax, 5);
}

TEST(GraphicFileTest, FailedWriteKeepsThePreviousGraphic) {
  TempDir dir;
  const std::string path = dir.File("g.kvg");
  WriteFileBytes(path, "old graphic");
  Graphic g;
  g.table.count = 1;
  AddPoints(g.table.Slot(1), 1000);
  // The points alone take 1000 * 26 = 26000 bytes, so the fault strikes part-way through the
  // write.
  platform::SetWriteFaultAfter(10000, ENOSPC);
  const bool error = StoreGraphic(path, g.table, g.params, g.annotations).has_value();
  // The fault is shared state that outlives this test, so it is switched off before anything is
  // checked or another file is written.
  platform::SetWriteFaultAfter(-1, 0);
  EXPECT_TRUE(error);
  EXPECT_EQ(ReadFileBytes(path), "old graphic");
}

TEST(GraphicFileTest, DamagedFilesTable) {
  struct Row {
    const char* name;
    int count;                 // count of spectra in the block
    int nameLength;            // length byte of slot 1's file name
    std::size_t keepBytes;     // the file is cut here (0: whole)
    int expectedCount;
    std::size_t expectedNameLength;
  };
  const Row rows[] = {
      {"count far above 40", 1000, 3, 0, 40, 3},
      {"negative count", -5, 3, 0, 0, 3},
      {"name length above capacity", 1, 200, 0, 1, 79},
      {"cut inside the table block", 1, 3, 100, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    Graphic g;
    g.table.count = 1;
    g.table.Slot(1).Init(0, " ", "abc", 1, 2);
    AddPoints(g.table.Slot(1), 2);
    const std::string path = dir.File("g.kvg");
    ASSERT_FALSE(StoreGraphic(path, g.table, g.params, g.annotations));
    std::string bytes = ReadFileBytes(path);
    bytes.replace(0, 2, Le16(row.count));
    // The length byte of slot 1's name is at 2 + 72 = 74. Set to 200 it claims more than the
    // record can hold, and the name is expected to stop at 79 characters, the end of the record.
    bytes[2 + 72] = static_cast<char>(row.nameLength);
    // A cut at 100 leaves the count and the whole name "abc" in the file, yet 0 is expected for
    // both: a table block that is not complete is not taken in part.
    if (row.keepBytes != 0) bytes.resize(row.keepBytes);
    WriteFileBytes(path, bytes);
    Graphic in;
    ASSERT_TRUE(RestoreGraphic(path, false, in.table, in.params, in.annotations));
    EXPECT_EQ(in.table.count, row.expectedCount);
    EXPECT_EQ(in.table.Slot(1).fileName.size(), row.expectedNameLength);
  }
}

// Every cut of a small graphic is read without harm: lists end early, numbers read as 0.
TEST(GraphicFileTest, EveryTruncationIsReadSafely) {
  TempDir dir;
  Graphic g;
  g.table.count = 2;
  AddPoints(g.table.Slot(1), 3);
  AddPoints(g.table.Slot(2), 2);
  g.annotations.Append(std::make_unique<TextLabel>(1, 2, 0, 0, 0, "Peak"));
  g.annotations.Append(std::make_unique<Arrow>(1, 2, 0, 0, 0, ""));
  const std::string path = dir.File("g.kvg");
  ASSERT_FALSE(StoreGraphic(path, g.table, g.params, g.annotations));
  const std::string whole = ReadFileBytes(path);
  const std::string cut = dir.File("cut.kvg");
  // Steps of 11 share no factor with the 26 bytes of a point, so successive cuts fall at different
  // places within the points.
  for (std::size_t size = 0; size < whole.size(); size += 11) {
    WriteFileBytes(cut, whole.substr(0, size));
    Graphic in;
    ASSERT_TRUE(RestoreGraphic(cut, false, in.table, in.params, in.annotations));
    // Upper bounds only: a cut may lose objects but must not make up new ones.
    EXPECT_LE(in.annotations.Count(), 2u);
    EXPECT_LE(in.table.Slot(1).Count(), 3u);
  }
}

// What was cut short is not taken: neither a point cut in its payload nor a display record
// whose fields would all read as 0.
TEST(GraphicFileTest, CutPayloadsAreNotTaken) {
  struct Row {
    const char* name;
    bool version11;
    // The third row removes the end marker, the 231 bytes of display parameters, 39 empty lists,
    // slot 1's end marker and 10 bytes of the second point, 323 in all. That leaves 14 of the
    // point's 24 payload bytes, so only the first point counts.
    std::size_t cutFromEnd;  // bytes removed from the end
    std::uint32_t points;
  };
  // The file: table block, slot 1 with 2 points, 39 empty lists, display record, end marker.
  const Row rows[] = {
      {"inside the display record", false, 100, 2},
      {"inside the 1.1 display record", true, 100, 2},
      {"inside the second point", false, 2 + 231 + 78 + 2 + 10, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    Graphic g;
    g.table.count = 1;
    AddPoints(g.table.Slot(1), 2);
    // Differs from the default of 1.0, so the value found after reading tells whether the cut
    // record was used.
    g.params.ShrinkFactor = 0.5;
    const std::string path = dir.File("g.kvg");
    ASSERT_FALSE(StoreGraphic(path, g.table, g.params, g.annotations));
    std::string bytes = ReadFileBytes(path);
    if (row.version11) {
      bytes.insert(6082, 2, '\0');                    // the longer table block
      bytes.erase(bytes.size() - 2 - 229, 2);         // no type index before the record
    }
    bytes.resize(bytes.size() - row.cutFromEnd);
    WriteFileBytes(path, bytes);
    Graphic in;
    ASSERT_TRUE(RestoreGraphic(path, row.version11, in.table, in.params, in.annotations));
    EXPECT_EQ(in.table.Slot(1).Count(), row.points);
    EXPECT_EQ(in.params.ShrinkFactor, 1.0);
    EXPECT_EQ(in.params.LabelSize, 12);
  }
}

// A 1.1 graphic read as a current one is misread from its table block on, but read safely.
TEST(GraphicFileTest, Version11FileReadWithoutTheSwitchIsReadSafely) {
  TempDir dir;
  Graphic g;
  g.table.count = 3;
  for (int i = 1; i <= 3; ++i) AddPoints(g.table.Slot(i), 50);
  g.annotations.Append(std::make_unique<TextLabel>(1, 2, 0, 0, 0, "Peak"));
  const std::string path = dir.File("g.kvg");
  ASSERT_FALSE(StoreGraphic(path, g.table, g.params, g.annotations));
  std::string bytes = ReadFileBytes(path);
  bytes.insert(6082, "\x02\x00");  // as a 1.1 file: two more bytes after the table block
  WriteFileBytes(path, bytes);
  Graphic in;
  ASSERT_TRUE(RestoreGraphic(path, false, in.table, in.params, in.annotations));
  EXPECT_LE(in.table.count, 40);
}

// Tables nested in point lists (index 1 where points belong) are refused beyond a few levels
// instead of recursing as deep as the file goes.
TEST(GraphicFileTest, NestedTablesDoNotRecurseWithoutLimit) {
  TempDir dir;
  std::string file;
  for (int level = 0; level < 2000; ++level) file += Le16(1) + std::string(6082, '\0') + Le16(1);
  const std::string path = dir.File("nested.kvg");
  // The first index is dropped because a file begins directly with the table block; only a nested
  // table has an index in front of it.
  WriteFileBytes(path, file.substr(2));
  Graphic g;
  ASSERT_TRUE(RestoreGraphic(path, false, g.table, g.params, g.annotations));
  EXPECT_TRUE(g.table.Slot(1).IsEmpty());
}

TEST(GraphicFileTest, RandomBytesAreReadSafely) {
  TempDir dir;
  const std::string path = dir.File("random.kvg");
  // A fixed seed gives the same files in every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Takes the top 8 bits, since the low bits of such a generator repeat after short periods. The
    // multiplication wraps, which is well defined for unsigned numbers.
    return seed >> 24;
  };
  for (int file = 0; file < 60; ++file) {
    // Sizes run from 0 to 255 * 80 = 20400 bytes, so a file may end inside the table block or
    // reach well beyond it.
    std::string bytes(static_cast<std::size_t>(next() * 80), '\0');
    // Mostly small values, so that type indices and lengths of every kind turn up.
    for (char& b : bytes) b = static_cast<char>(next() % 4 == 0 ? next() : next() % 14);
    WriteFileBytes(path, bytes);
    Graphic in;
    // Even files are read in the 1.1 form and odd ones in the current form, so both readers get
    // their share.
    ASSERT_TRUE(RestoreGraphic(path, file % 2 == 0, in.table, in.params, in.annotations));
    EXPECT_LE(in.table.count, 40);
  }
}

// A file whose point list holds an annotation, or whose annotations hold the bare base class
// or a point, never puts an object of the wrong kind into a list.
TEST(GraphicFileTest, ObjectsOfTheWrongKindEndTheirList) {
  TempDir dir;
  std::string file = Le16(1) + std::string(40 * 152, '\0');
  // The 34 bytes that follow an annotation's index: three reals and ten zero bytes, the last four
  // of which say that there is no text.
  const std::string annotation = Real(1) + Real(2) + Real(0) + std::string(10, '\0');
  // The annotation ends slot 1's list, so no end marker follows it.
  file += Le16(2) + std::string(24, '\0') + Le16(7) + annotation;
  for (int i = 1; i < 40; ++i) file += Le16(0);
  file += Le16(0);  // no display parameters
  // Index 5 is accepted as the first annotation and index 4 ends the list, so the second 5 is not
  // reached and one object remains.
  file += Le16(5) + annotation + Le16(4) + annotation + Le16(5) + annotation + Le16(0);
  const std::string path = dir.File("odd.kvg");
  WriteFileBytes(path, file);
  Graphic g;
  ASSERT_TRUE(RestoreGraphic(path, false, g.table, g.params, g.annotations));
  EXPECT_EQ(g.table.Slot(1).Count(), 1u);
  // Fatal, because the next line dereferences the first node, which is null in an empty list.
  ASSERT_EQ(g.annotations.Count(), 1u);
  EXPECT_EQ(typeid(*g.annotations.FirstNode()), typeid(XValueMark));
}

}  // namespace
}  // namespace kurvomat
