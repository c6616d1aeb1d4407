// Spectra: initialisation and the data range over all loaded spectra.
#include "kurvomat/spectra/spectrum.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace kurvomat {
namespace {

using Points = std::vector<std::pair<double, double>>;

void Load(Spectrum& spectrum, const Points& points) {
  spectrum.Init(-1, "*", "a.asc", 1, 2);
  for (const auto& [x, y] : points) spectrum.Append(std::make_unique<DataPoint>(x, y, 1.0));
}

TEST(SpectrumTest, InitWithEmptySymbolStoresABlankAndEmptiesThePoints) {
  Spectrum spectrum;
  Load(spectrum, {{1, 2}});
  spectrum.xOffset = 5;
  spectrum.Init(3, "", std::string(100, 'n'), 4, 5);
  EXPECT_EQ(spectrum.plotSymbol, ' ');
  EXPECT_TRUE(spectrum.IsEmpty());
  EXPECT_EQ(spectrum.xOffset, 0.0);
  EXPECT_EQ(spectrum.yMultiplier, 1.0);
  EXPECT_EQ(spectrum.splineLineStyle, -1);
  EXPECT_EQ(spectrum.fileName.size(), FileNameCapacity);
  EXPECT_EQ(spectrum.lineStyle, 3);
  EXPECT_EQ(spectrum.xColumn, 4);
}

TEST(SpectrumTest, DataRangeTable) {
  struct Row {
    const char* name;
    std::vector<Points> spectra;
    DataRange expected;  // after widening a range of zero width
  };
  const Row rows[] = {
      {"no spectrum", {}, {0, 1, 0, 1}},
      {"one point", {{{3, 7}}}, {3, 4, 7, 8}},
      {"first slot empty", {{}, {{5, -1}, {2, 4}}}, {2, 5, -1, 4}},
      {"over all spectra", {{{1, 1}, {2, 2}}, {{-3, 9}}}, {-3, 2, 1, 9}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SpectrumTable table;
    for (const Points& points : row.spectra) {
      ++table.count;
      Load(table.Slot(table.count), points);
    }
    DataRange range;
    table.ComputeDataRange(range);
    range.WidenZeroWidth();
    EXPECT_EQ(range.xMin, row.expected.xMin);
    EXPECT_EQ(range.xMax, row.expected.xMax);
    EXPECT_EQ(range.yMin, row.expected.yMin);
    EXPECT_EQ(range.yMax, row.expected.yMax);
  }
}

// Slots beyond count do not take part, even when they still hold points.
TEST(SpectrumTest, DataRangeIgnoresSlotsNotInUse) {
  SpectrumTable table;
  Load(table.Slot(1), {{1, 1}});
  Load(table.Slot(2), {{100, 100}});
  table.count = 1;
  DataRange range;
  table.ComputeDataRange(range);
  EXPECT_EQ(range.xMax, 1.0);
}

TEST(SpectrumTest, TableInitEmptiesEverySlot) {
  SpectrumTable table;
  table.count = 2;
  Load(table.Slot(40), {{1, 1}});
  table.Init();
  EXPECT_EQ(table.count, 0);
  EXPECT_TRUE(table.Slot(40).IsEmpty());
  EXPECT_EQ(table.Slot(40).lineStyle, 0);
  EXPECT_EQ(table.Slot(40).plotSymbol, ' ');
}

}  // namespace
}  // namespace kurvomat

namespace kurvomat {
namespace {

// The walk that prefers the adjacent block gives the list's own order, also when the points
// lie out of order in memory (blocks reused after a deletion) and across several chunks.
TEST(SpectrumTest, NextPointFollowsTheLinksWhereverThePointsLie) {
  Spectrum holes;
  holes.Init(-1, " ", "", 1, 2);
  for (int i = 0; i < 100; ++i) holes.Append(std::make_unique<DataPoint>(i, 0, 1));
  for (int i = 0; i < 50; ++i) {
    holes.GotoIndex(static_cast<std::uint32_t>(2 + i % 40));
    holes.DeleteCurrent();
  }
  Spectrum s;
  s.Init(-1, " ", "", 1, 2);
  for (int i = 0; i < 120000; ++i) {  // the freed blocks first, then fresh ones
    s.Append(std::make_unique<DataPoint>(i, -i, 1));
  }
  s.GotoIndex(60000);
  s.DeleteCurrent();
  s.Append(std::make_unique<DataPoint>(-1, 1, 1));  // takes the freed block back
  std::vector<const ListNode*> links;
  for (const ListNode& node : s) links.push_back(&node);
  std::vector<const ListNode*> walked;
  for (const DataPoint* p = &*s.begin(); p != nullptr; p = NextPoint(p)) walked.push_back(p);
  EXPECT_EQ(walked, links);
  EXPECT_EQ(walked.size(), s.Count());
}

}  // namespace
}  // namespace kurvomat

namespace kurvomat {
namespace {

// Emptying the table lets the point store go in whole chunks only when the table holds every
// live point: a point held elsewhere keeps its values (and its own sigma) through it, and
// the store serves new points afterwards in both cases.
TEST(SpectrumTest, TableDoneKeepsPointsHeldOutsideTheSlots) {
  for (const bool holdOne : {false, true}) {
    SCOPED_TRACE(holdOne);
    SpectrumTable table;
    for (int slot = 1; slot <= 3; ++slot) {
      for (int i = 0; i < 30000; ++i) {
        table.Slot(slot).Append(std::make_unique<DataPoint>(i, slot, 1.0));
      }
    }
    table.count = 3;
    std::unique_ptr<DataPoint> held;
    if (holdOne) {
      table.Slot(2).GotoIndex(17);
      held.reset(static_cast<DataPoint*>(table.Slot(2).ExtractCurrent().release()));
      held->y = 0.25;
    }
    table.Done();
    for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(table.Slot(slot).IsEmpty());
    if (holdOne) {
      EXPECT_EQ(held->x, 16);
      EXPECT_EQ(held->y, 0.25);
    }
    for (int i = 0; i < 1000; ++i) table.Slot(1).Append(std::make_unique<DataPoint>(i, -i, 0.5));
    double sum = 0;
    for (const DataPoint& p : table.Slot(1)) sum += p.x + p.y + p.sigma();
    EXPECT_EQ(sum, 500);
    held.reset();
    table.Done();
  }
}

// Every way the points can change gives the spectrum a new change stamp, and the stamps of
// two spectra never meet (a kept drawing of one is never taken for the other); moving the
// current position changes nothing.
TEST(SpectrumTest, EveryChangeOfThePointsTakesANewStamp) {
  struct Case {
    const char* name;
    void (*change)(Spectrum&);
    bool changes;
  };
  const Case cases[] = {
      {"append", [](Spectrum& s) { s.Append(std::make_unique<DataPoint>(9, 9, 1.0)); }, true},
      {"delete current", [](Spectrum& s) { s.GotoIndex(2); s.DeleteCurrent(); }, true},
      {"extract current", [](Spectrum& s) { s.GotoIndex(3); (void)s.ExtractCurrent(); }, true},
      {"edit a point in place", [](Spectrum& s) { s.GotoIndex(2); s.EditCurrentPoint()->y = 7; },
       true},
      {"done", [](Spectrum& s) { s.Done(); }, true},
      {"init", [](Spectrum& s) { s.Init(-1, "*", "b.asc", 1, 2); }, true},
      {"take nodes",
       [](Spectrum& s) {
         Spectrum other;
         other.Append(std::make_unique<DataPoint>(1, 1, 1.0));
         s.TakeNodesFrom(other);
       },
       true},
      {"navigate", [](Spectrum& s) { s.First(); s.Next(); s.Last(); s.Prev(); s.GotoIndex(2); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spectrum s;
    Load(s, {{1, 1}, {2, 2}, {3, 3}});
    Spectrum same;
    Load(same, {{1, 1}, {2, 2}, {3, 3}});
    EXPECT_NE(s.ChangeStamp(), same.ChangeStamp());
    const std::uint64_t before = s.ChangeStamp();
    c.change(s);
    EXPECT_EQ(s.ChangeStamp() != before, c.changes);
  }
  // The whole table emptied at once (its points given back in whole chunks).
  SpectrumTable table;
  Load(table.Slot(1), {{1, 1}, {2, 2}});
  table.count = 1;
  const std::uint64_t before = table.Slot(1).ChangeStamp();
  table.Done();
  EXPECT_NE(table.Slot(1).ChangeStamp(), before);
}

}  // namespace
}  // namespace kurvomat
