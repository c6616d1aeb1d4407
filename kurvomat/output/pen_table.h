// The print table: the colour and width each plotter pen gets in PDF, SVG and PNG plot files.
//
//   pen 1 black #000000    pen 5 magenta #c000c0
//   pen 2 red   #e00000    pen 6 cyan    #00a0c0
//   pen 3 blue  #0000e0    pen 7 brown   #8b4513
//   pen 4 green #00a000    pen 8 orange  #ff8000
//
// Pens above 8 repeat the eight (pen 9 is black again), as on a plotter with an eight-pen
// carousel. Every pen draws 0.3 mm wide. KURVOMAT_PENS overrides single pens: a list of
// n=#rrggbb entries (n 1..255) separated by commas, e.g. "1=#000000,2=#1f77b4".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kurvomat {

struct PenColour {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(PenColour, PenColour) = default;
};

inline constexpr double PenWidthMm = 0.3;

class PenTable {
 public:
  PenTable();  // the print table above

  // Applies overrides in the KURVOMAT_PENS form. Returns the entries it did not understand
  // (empty when all were good); the good ones are applied either way.
  [[nodiscard]] std::string Override(std::string_view spec);

  PenColour Colour(int pen) const { return colours_[static_cast<std::uint8_t>(pen)]; }

 private:
  std::array<PenColour, 256> colours_;
};

// The print table with the overrides of KURVOMAT_PENS; entries it does not understand are
// named once on standard error.
const PenTable& ThePenTable();

}  // namespace kurvomat
