// The print table and its overrides from the environment.
#include "kurvomat/output/pen_table.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace kurvomat {

namespace {

constexpr PenColour PrintColours[8] = {
    {0x00, 0x00, 0x00}, {0xe0, 0x00, 0x00}, {0x00, 0x00, 0xe0}, {0x00, 0xa0, 0x00},
    {0xc0, 0x00, 0xc0}, {0x00, 0xa0, 0xc0}, {0x8b, 0x45, 0x13}, {0xff, 0x80, 0x00},
};

// Takes exactly '#' and six hex digits, upper or lower case; on failure out keeps its old value.
bool ParseHex(std::string_view text, PenColour& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data() + 1, end, value, 16);
  // from_chars stops at the first character that is no hex digit, so without the end check
  // "#12x456" would pass as 0x12.
  if (ec != std::errc() || ptr != end) return false;
  // Each cast keeps the low eight bits: #1f77b4 gives 0x1f, then 0x1f77 cut to 0x77, then 0xb4.
  out = PenColour{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value)};
  return true;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

PenTable::PenTable() {
  for (std::size_t n = 0; n < colours_.size(); ++n) {
    // Adding 7 steps back by one without unsigned wrap-around at 0: pens 1 and 9 both give index
    // 0.
    colours_[n] = PrintColours[(n + 7) % 8];  // pen 1 is the first entry, pen 0 never draws
  }
}

std::string PenTable::Override(std::string_view spec) {
  std::string bad;
  while (!spec.empty()) {
    const std::size_t comma = spec.find(',');
    const std::string_view entry = Trimmed(spec.substr(0, comma));
    // The last entry must empty spec: npos + 1 wraps to 0, and the loop would never end.
    spec = comma == std::string_view::npos ? std::string_view{} : spec.substr(comma + 1);
    if (entry.empty()) continue;
    const std::size_t eq = entry.find('=');
    int pen = 0;
    PenColour colour;
    bool ok = eq != std::string_view::npos;
    if (ok) {
      const std::string_view number = Trimmed(entry.substr(0, eq));
      const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), pen);
      ok = ec == std::errc() && ptr == number.data() + number.size() && pen >= 1 && pen <= 255 &&
           ParseHex(Trimmed(entry.substr(eq + 1)), colour);
    }
    if (ok) {
      // Changes this pen alone: overriding pen 1 leaves pen 9 black. A later entry for the same
      // pen wins.
      colours_[static_cast<std::size_t>(pen)] = colour;
    } else {
      if (!bad.empty()) bad += ',';
      bad += entry;
    }
  }
  return bad;
}

const PenTable& ThePenTable() {
  // Built on the first call, so later changes to the environment have no effect.
  static const PenTable table = [] {
    PenTable t;
    if (const char* spec = std::getenv("KURVOMAT_PENS")) {
      const std::string bad = t.Override(spec);
      if (!bad.empty()) {
        std::fprintf(stderr, "KURVOMAT_PENS: nicht verstanden: %s (erwartet n=#rrggbb)\n",
                     bad.c_str());
      }
    }
    return t;
  }();
  return table;
}

}  // namespace kurvomat
