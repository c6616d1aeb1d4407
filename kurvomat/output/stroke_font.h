// One stroke font read from its font data: the glyph range, the widths, the height and the
// 2-byte stroke commands of each glyph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kurvomat {

// One stroke command in font units, y upwards from the baseline.
struct StrokeCommand {
  int x = 0;
  int y = 0;
  bool draw = false;  // false: move
};

class StrokeFont {
 public:
  // Font data layout (words little-endian):
  //   "PK", 2 x BS, description, 0x1A, word: offset of the stroke header from the start;
  //   header: 0 '+', 1 word count n (low byte used), 4 first code f, 5 word offset of the
  //   stroke definitions from the header, 8 top (signed), 10 bottom (signed),
  //   16 n words of glyph offsets into the stroke definitions, then n width bytes.
  // Returns nothing when the data do not hold such a font (no 0x1A, no '+' at the header,
  // tables beyond the data, a height of 0 or less).
  static std::optional<StrokeFont> Locate(std::span<const std::uint8_t> data);

  std::uint8_t First() const { return first_; }
  int Count() const { return count_; }
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }
  int Height() const { return top_ - bottom_; }  // fh, always > 0

  // Whether c lies in f <= c < f + n (8-bit arithmetic, as the table index is a byte).
  bool Contains(std::uint8_t c) const {
    return static_cast<std::uint8_t>(c - first_) < count_;
  }
  // Width in font units; 0 outside the range.
  int Width(std::uint8_t c) const {
    return Contains(c) ? data_[widths_ + static_cast<std::uint8_t>(c - first_)] : 0;
  }

  // Calls f(StrokeCommand) for each command of glyph c until its end marker or the end of
  // the data; nothing for a character outside the range.
  template <typename F>
  void ForEachStroke(std::uint8_t c, F&& f) const {
    if (!Contains(c)) return;
    const std::size_t j = static_cast<std::uint8_t>(c - first_);
    std::size_t at = strokes_ + (data_[offsets_ + 2 * j] | (data_[offsets_ + 2 * j + 1] << 8));
    for (; at + 1 < data_.size(); at += 2) {
      const std::uint8_t b0 = data_[at];
      const std::uint8_t b1 = data_[at + 1];
      if ((b0 & 0x80) == 0) return;
      f(StrokeCommand{Coordinate(b0), Coordinate(b1), (b1 & 0x80) != 0});
    }
  }

 private:
  // Low 7 bits as two's complement: -64..63.
  static int Coordinate(std::uint8_t b) {
    const int v = b & 0x7F;
    return (v & 0x40) ? v - 128 : v;
  }

  std::span<const std::uint8_t> data_;
  std::size_t offsets_ = 0;
  std::size_t widths_ = 0;
  std::size_t strokes_ = 0;
  std::uint8_t first_ = 0;
  int count_ = 0;
  int top_ = 0;
  int bottom_ = 0;
};

}  // namespace kurvomat
