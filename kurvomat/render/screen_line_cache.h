// Kept screen drawings of spectrum lines: the platform calls that drew a thin solid line,
// recorded as they were made and made again when the spectrum is drawn once more with nothing
// changed. A redraw (after Del, after a dialog) then no longer walks every point.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/spectrum.h"

namespace kurvomat {

// One recorded call. A span (low <= high) stands for Line(x, low, x, high) and then
// MoveTo(x, y); anything else (low > high) for LineTo(x, y).
struct ScreenLineCall {
  std::int16_t x;
  std::int16_t y;
  std::int16_t low;
  std::int16_t high;

  static ScreenLineCall Span(std::int16_t x, std::int16_t low, std::int16_t high, std::int16_t y) {
    return {x, y, low, high};
  }
  static ScreenLineCall LineTo(std::int16_t x, std::int16_t y) { return {x, y, 1, 0}; }
  bool IsSpan() const { return low <= high; }
};

// Everything the calls of a line's drawing are worked out from: the spectrum (its address and
// change stamp, point count, multipliers, offsets, line style), the mapping (axis ranges and
// logarithmic switches of the display parameters, the plot area) and the line settings, write
// mode and viewport the drawing runs with. Reals are compared by their bits, so NaN matches
// itself and -0 is not 0.
class ScreenLineKey {
 public:
  ScreenLineKey() = default;  // the key of no drawing
  ScreenLineKey(const Spectrum& spectrum, const DisplayParams& p, const PlotArea& area);

  bool operator==(const ScreenLineKey& other) const = default;

 private:
  std::array<std::uint64_t, 18> words{};
};

// A record being made or made, at most `limit` calls long. Past the limit it gives up and
// frees what it held: a line that changes column at nearly every point would cost more to
// keep than to draw.
class ScreenLineRecord {
 public:
  // False once the record has given up (the call is then not kept).
  [[nodiscard]] bool Add(ScreenLineCall call) {
    if (calls.size() >= limit) [[unlikely]] {
      GiveUp();
      return false;
    }
    calls.push_back(call);
    return true;
  }

 private:
  friend class ScreenLineCache;
  enum class State : std::uint8_t { Empty, Recording, Complete, TooLong };

  void GiveUp();

  const void* owner = nullptr;  // the spectrum, for its identity only
  ScreenLineKey key;
  std::vector<ScreenLineCall> calls;
  std::size_t limit = 0;
  State state = State::Empty;
};

// One record per spectrum drawn, for up to MaxSpectra spectra; a further one replaces the
// record kept longest.
class ScreenLineCache {
 public:
  // The calls recorded for the spectrum under this key, or null.
  const std::vector<ScreenLineCall>* Find(const Spectrum& spectrum, const ScreenLineKey& key) const;
  // Starts a record for the spectrum under this key, replacing its old one, with room for
  // `expected` calls (at most the limit); null when the line under this key was already found
  // too long to keep, or limit is 0.
  ScreenLineRecord* Start(const Spectrum& spectrum, const ScreenLineKey& key, std::size_t limit,
                          std::size_t expected);
  // Ends the record Start handed out: from now on Find gives it.
  void Finish(ScreenLineRecord& record);
  // Drops every record and its memory.
  void Clear();

  // Calls held over all records (for tests and the memory figure).
  std::size_t HeldCalls() const;

 private:
  ScreenLineRecord* EntryFor(const void* owner);

  std::array<ScreenLineRecord, MaxSpectra> entries;
  std::size_t nextVictim = 0;
};

// The program's cache.
ScreenLineCache& TheScreenLineCache();

// Makes the recorded calls again, in their order.
void ReplayScreenLine(std::span<const ScreenLineCall> calls);

}  // namespace kurvomat
