// Data points, spectra, the table of spectrum slots and the data range.
#include "kurvomat/spectra/spectrum.h"

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "kurvomat/spectra/node_pool.h"

namespace kurvomat {

namespace {

// Never destroyed: points may outlive every other static object at the end of the program.
NodePool& PointPool() {
  static NodePool* pool = new NodePool(sizeof(DataPoint));
  return *pool;
}

}  // namespace

// The sigma of nearly every point; the pool keeps others beside the point.
constexpr double UsualSigma = 1.0;

DataPoint::DataPoint(double xValue, double yValue, double sigmaValue) : x(xValue), y(yValue) {
  // A reused block may have had another sigma, so a chunk with side reals always gets it.
  PointPool().SetSideValue(this, sigmaValue, UsualSigma);
}

double DataPoint::sigma() const { return PointPool().SideValue(this, UsualSigma); }

void* DataPoint::operator new(std::size_t size) {
  assert(size == sizeof(DataPoint) && "DataPoint is final");
  (void)size;
  return PointPool().Allocate();
}

void DataPoint::operator delete(void* p) noexcept { PointPool().Free(p); }

// A data point has no Done and nothing to destroy, so when a list holds every live point its
// nodes can be forgotten once the pool has let go of all of its chunks.
static_assert(std::is_same_v<decltype(&DataPoint::Done), void (ListNode::*)()>,
              "a data point with its own Done must be destroyed one by one");
void Spectrum::Done() {
  if (PointPool().ReleaseAllIfLive(Count())) {
    ForgetNodes();
    return;
  }
  ObjList::Done();
}

void Spectrum::Init(std::int16_t lineStyleValue, std::string_view plotSymbolValue,
                    std::string_view fileNameValue, std::int16_t xColumnValue,
                    std::int16_t yColumnValue) {
  Done();
  xOffset = 0.0;
  yOffset = 0.0;
  xMultiplier = 1.0;
  yMultiplier = 1.0;
  xColumn = xColumnValue;
  yColumn = yColumnValue;
  lineStyle = lineStyleValue;
  plotSymbol = plotSymbolValue.empty() ? ' ' : plotSymbolValue.front();
  smoothing = 0.0;
  splinePoints = 0;
  splineLineStyle = -1;
  fileName.assign(fileNameValue.substr(0, FileNameCapacity));
}

void DataRange::WidenZeroWidth() {
  if (xMin == xMax) xMax = xMin + 1.0;
  if (yMin == yMax) yMax = yMin + 1.0;
}

void SpectrumTable::Init() {
  count = 0;
  for (Spectrum& slot : slots) slot.Init(0, " ", "", 0, 0);
}

void SpectrumTable::Done() {
  std::size_t points = 0;
  for (const Spectrum& slot : slots) points += slot.Count();
  const bool released = PointPool().ReleaseAllIfLive(points);
  for (Spectrum& slot : slots) {
    if (released) {
      slot.ForgetNodes();
    } else {
      slot.Done();
    }
  }
}

Spectrum& SpectrumTable::Slot(int number) {
  assert(number >= 1 && number <= MaxSpectra && "slots are numbered 1 to 40");
  return slots[static_cast<std::size_t>(number - 1)];
}

const Spectrum& SpectrumTable::Slot(int number) const {
  assert(number >= 1 && number <= MaxSpectra && "slots are numbered 1 to 40");
  return slots[static_cast<std::size_t>(number - 1)];
}

void SpectrumTable::ComputeDataRange(DataRange& range) const {
  if (count <= 0) return;
  const int used = count > MaxSpectra ? MaxSpectra : count;
  bool started = false;
  for (int i = 1; i <= used; ++i) {
    for (const DataPoint& point : Slot(i)) {
      if (!started) {
        range.xMin = range.xMax = point.x;
        range.yMin = range.yMax = point.y;
        started = true;
        continue;
      }
      if (point.x > range.xMax) range.xMax = point.x;
      if (point.x < range.xMin) range.xMin = point.x;
      if (point.y > range.yMax) range.yMax = point.y;
      if (point.y < range.yMin) range.yMin = point.y;
    }
  }
}

SpectrumTable& TheSpectrumTable() {
  // Never destroyed: the program frees the points itself before a normal end, and an end
  // with an error code need not walk a million points.
  static SpectrumTable* table = new SpectrumTable();
  return *table;
}

DataRange& TheDataRange() {
  static DataRange range;
  return range;
}

}  // namespace kurvomat
