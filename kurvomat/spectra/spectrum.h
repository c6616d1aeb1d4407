// Spectra: the data point, the spectrum (a list of points with its drawing parameters), the
// table of 40 spectrum slots and the data range over all loaded spectra.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kurvomat/spectra/obj_list.h"
#include "kurvomat/spectra/text_capacity.h"

namespace kurvomat {

inline constexpr int MaxSpectra = 40;

// One point: x and y as read, sigma the relative standard deviation (1 for a point read from
// a file, 1/sqrt(n) for the mean of n points). Points come from a pool, so a long spectrum
// costs 32 bytes a point and no heap call per point: sigma, 1 for nearly every point, is kept
// by the pool beside the point, and costs 8 bytes more only where other values occur. So a
// point is only ever made with new (never on the stack or inside another object).
class DataPoint final : public ListNode {
 public:
  DataPoint(double xValue, double yValue, double sigmaValue);

  static void* operator new(std::size_t size);
  static void operator delete(void* p) noexcept;

  double sigma() const;

  double x;
  double y;
};

// The point after this one, or null. Points appended one after another lie side by side in
// the pool, so the successor is most often the adjacent block. Handing that out when the link
// says so, rather than the link itself, lets the processor fetch the next point before the
// link is loaded: a walk over a long spectrum is then not one load waiting on the other.
inline const DataPoint* NextPoint(const DataPoint* point) {
  const ListNode* next = point->next;
  auto adjacent = reinterpret_cast<std::uintptr_t>(point) + sizeof(DataPoint);
  if (reinterpret_cast<std::uintptr_t>(next) == adjacent) [[likely]] {
#if defined(__GNUC__)
    // Keeps the compiler from taking the loaded link for the computed address (they are equal).
    __asm__("" : "+r"(adjacent));
#endif
    return reinterpret_cast<const DataPoint*>(adjacent);
  }
  return static_cast<const DataPoint*>(next);
}

// A spectrum: its points (DataPoint nodes, in the order read) and how it is drawn. Only
// DataPoint nodes are ever put into it, so its iteration yields DataPoint.
class Spectrum : public ObjList {
 public:
  Spectrum() = default;

  // Empties the point list and sets the parameters: the given ones and the defaults.
  // An empty plot symbol becomes a blank; the file name is cut to 79 characters.
  void Init(std::int16_t lineStyleValue, std::string_view plotSymbolValue,
            std::string_view fileNameValue, std::int16_t xColumnValue, std::int16_t yColumnValue);

  // Empties the point list as ObjList::Done does. When the spectrum holds every live point,
  // the point store goes back to the system in whole chunks instead of point by point.
  void Done();

  // The points are read through these; a point changed in place is reached only through
  // EditCurrentPoint, which takes a new change stamp (drawings kept of the spectrum are keyed
  // on it).
  const DataPoint* CurrentPoint() const { return static_cast<const DataPoint*>(Current()); }
  DataPoint* EditCurrentPoint() {
    MarkChanged();
    return static_cast<DataPoint*>(Current());
  }
  NodeIterator<const DataPoint> begin() const {
    return NodeIterator<const DataPoint>(FirstNode());
  }
  NodeIterator<const DataPoint> end() const { return NodeIterator<const DataPoint>(); }

  double xOffset = 0.0;  // added to x after the multiplication when drawn
  double yOffset = 0.0;
  double xMultiplier = 1.0;  // x is multiplied by it when drawn
  double yMultiplier = 1.0;
  std::int16_t xColumn = 0;  // the columns the values came from
  std::int16_t yColumn = 0;
  std::int16_t lineStyle = 0;  // -1 solid, 0 points only, 1..6 the plotter's line types
  char plotSymbol = ' ';       // blank: no symbol
  double smoothing = 0.0;      // smoothing interval of the spline, non-negative
  std::uint16_t splinePoints = 0;
  std::int16_t splineLineStyle = -1;
  std::string fileName;  // at most 79 characters (code page 437)

 private:
  friend class SpectrumTable;  // forgets the points of all slots at once
};

// The smallest and largest x and y over all points, in read values.
struct DataRange {
  double xMin = 0.0;
  double xMax = 0.0;
  double yMin = 0.0;
  double yMax = 0.0;

  // A range of zero width becomes min .. min + 1 (done once at start-up).
  void WidenZeroWidth();
};

// The 40 slots of spectra; slots 1 .. count are in use, without gaps.
class SpectrumTable : public Object {
 public:
  SpectrumTable() { Init(); }

  // count 0; every slot re-initialised (line style 0, blank symbol, empty name, columns 0).
  void Init();
  // Every slot loses its points; the slots themselves stay. When the slots hold every live
  // point (the usual case), the point store goes back in whole chunks.
  void Done();

  // Slot by number 1 .. 40.
  Spectrum& Slot(int number);
  const Spectrum& Slot(int number) const;

  // Leaves the range untouched when no spectrum is in use; otherwise starts from the first
  // point of the first non-empty spectrum and widens over all points (strict comparisons).
  void ComputeDataRange(DataRange& range) const;

  std::int16_t count = 0;
  std::array<Spectrum, MaxSpectra> slots;
};

// The program's one table of spectra and its data range.
SpectrumTable& TheSpectrumTable();
DataRange& TheDataRange();

}  // namespace kurvomat
