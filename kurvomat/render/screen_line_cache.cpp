// Kept screen drawings of spectrum lines.
#include "kurvomat/render/screen_line_cache.h"

#include <algorithm>
#include <bit>

#include "platform/graphics.h"

namespace kurvomat {

namespace {

// Keeps the platform calls that drew a spectrum's line and makes them again while the key still
// matches. The order is to build a key and ask Find; a hit goes to ReplayScreenLine, a miss to
// Start, whose record takes calls through Add until Finish closes it. Find passes over records
// that are still being made or gave up. Pointers from Find and Start lead into the cache's own
// entries, so a later Start or Clear can change what they show.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Two 32-bit values in one word.
std::uint64_t Pair(std::int64_t high, std::int64_t low) {
  // The low value passes through 32 unsigned bits, or a negative one would sign-extend over the
  // high half: Pair(1, -1) gives 0x00000001FFFFFFFF.
  return (static_cast<std::uint64_t>(high) << 32) | static_cast<std::uint32_t>(low);
}

// Two 16-bit values in 32 bits.
std::int64_t Halves(std::int16_t high, std::int16_t low) {
  return (std::int64_t{static_cast<std::uint16_t>(high)} << 16) | static_cast<std::uint16_t>(low);
}

}  // namespace

ScreenLineKey::ScreenLineKey(const Spectrum& s, const DisplayParams& p, const PlotArea& area) {
  // Line settings, write mode and viewport are read as they stand now, so the key must be built
  // after they are set for the drawing.
  const platform::LineSettings line = platform::GetLineSettings();
  const platform::ViewPort view = platform::GetViewSettings();
  words = {
      reinterpret_cast<std::uintptr_t>(&s),
      s.ChangeStamp(),
      s.Count(),
      Bits(s.xMultiplier),
      Bits(s.xOffset),
      Bits(s.yMultiplier),
      Bits(s.yOffset),
      Pair(s.lineStyle, (p.XLog ? 1 : 0) | (p.YLog ? 2 : 0)),
      Bits(p.XMin),
      Bits(p.XMax),
      Bits(p.YMin),
      Bits(p.YMax),
      Pair(Halves(area.left, area.top), Halves(area.right, area.bottom)),
      Pair(static_cast<int>(line.style), line.thickness),
      Pair(line.pattern, static_cast<int>(platform::GetWriteMode())),
      Pair(view.left, view.top),
      Pair(view.right, view.bottom),
      view.clip ? 1u : 0u,
  };
}

void ScreenLineRecord::GiveUp() {
  state = State::TooLong;
  // The swap releases the capacity, which clear() would keep. Owner and key stay, so Start can
  // refuse the same line next time.
  std::vector<ScreenLineCall>().swap(calls);
}

const std::vector<ScreenLineCall>* ScreenLineCache::Find(const Spectrum& spectrum,
                                                          const ScreenLineKey& key) const {
  for (const ScreenLineRecord& entry : entries) {
    if (entry.owner == &spectrum && entry.state == ScreenLineRecord::State::Complete &&
        entry.key == key) {
      return &entry.calls;
    }
  }
  return nullptr;
}

ScreenLineRecord* ScreenLineCache::EntryFor(const void* owner) {
  ScreenLineRecord* empty = nullptr;
  for (ScreenLineRecord& entry : entries) {
    if (entry.owner == owner) return &entry;
    // The search goes on past an empty entry, since the owner's own record may come later.
    if (empty == nullptr && entry.state == ScreenLineRecord::State::Empty) empty = &entry;
  }
  if (empty != nullptr) return empty;
  ScreenLineRecord& victim = entries[nextVictim];
  nextVictim = (nextVictim + 1) % entries.size();
  return &victim;
}

ScreenLineRecord* ScreenLineCache::Start(const Spectrum& spectrum, const ScreenLineKey& key,
                                         std::size_t limit, std::size_t expected) {
  ScreenLineRecord& entry = *EntryFor(&spectrum);
  if (entry.owner == &spectrum && entry.key == key &&
      entry.state == ScreenLineRecord::State::TooLong) {
    return nullptr;
  }
  entry.owner = &spectrum;
  entry.key = key;
  entry.calls.clear();
  entry.limit = limit;
  entry.state = ScreenLineRecord::State::Recording;
  if (limit == 0) {
    entry.GiveUp();
    return nullptr;
  }
  entry.calls.reserve(std::min(expected, limit));
  return &entry;
}

void ScreenLineCache::Finish(ScreenLineRecord& record) {
  // A record that gave up stays TooLong; marked Complete, it would be found and replayed as no
  // line at all.
  if (record.state != ScreenLineRecord::State::Recording) return;
  record.state = ScreenLineRecord::State::Complete;
  record.calls.shrink_to_fit();
}

void ScreenLineCache::Clear() {
  for (ScreenLineRecord& entry : entries) entry = ScreenLineRecord{};
  nextVictim = 0;
}

std::size_t ScreenLineCache::HeldCalls() const {
  std::size_t held = 0;
  for (const ScreenLineRecord& entry : entries) held += entry.calls.size();
  return held;
}

ScreenLineCache& TheScreenLineCache() {
  static ScreenLineCache cache;
  return cache;
}

void ReplayScreenLine(std::span<const ScreenLineCall> calls) {
  for (const ScreenLineCall& call : calls) {
    if (call.IsSpan()) {
      platform::Line(call.x, call.low, call.x, call.high);
      // The next LineTo starts from the current position, so it must be at y, not at an end of the
      // span.
      platform::MoveTo(call.x, call.y);
    } else {
      platform::LineTo(call.x, call.y);
    }
  }
}

}  // namespace kurvomat
