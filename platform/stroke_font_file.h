// Read access to stroke font data in the classic stroke font file layout: metrics, widths and
// the stroke commands of each character, every read checked against the end of the data.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

struct StrokeCommand {
  int x = 0, y = 0;   // font units, y upward from the baseline
  bool draw = false;  // false: move
};

class StrokeFontFile {
 public:
  // Layout: "PK", backspaces, a description ended by the first 0x1A; the 16-bit offset of the
  // stroke header after it. Header: "+", count (low byte used), -, first character, 16-bit
  // offset of the strokes from the header, -, top (signed), -, bottom (signed), 5 unused,
  // count 16-bit character offsets, count widths. Broken data give an invalid font that has no
  // characters (every width 0, no strokes).
  explicit StrokeFontFile(std::span<const std::uint8_t> data);

  bool Valid() const { return valid_; }
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }
  // Width of character c; a character outside the font's range counts as a blank.
  int Width(unsigned char c) const;

  // Calls visit(StrokeCommand) for each command of character c (outside the range: the
  // blank's), up to the end marker or the end of the data.
  template <class Visitor>
  void ForEachCommand(unsigned char c, Visitor&& visit) const {
    const int index = Index(c);
    if (index < 0) return;
    std::size_t at = strokes_ + Word(offsets_ + 2 * static_cast<std::size_t>(index));
    while (at + 1 < data_.size()) {
      const std::uint8_t b0 = data_[at], b1 = data_[at + 1];
      if ((b0 & 0x80u) == 0) return;
      visit(StrokeCommand{SignExtend7(b0), SignExtend7(b1), (b1 & 0x80u) != 0});
      at += 2;
    }
  }

 private:
  int Index(unsigned char c) const;  // -1 when neither c nor the blank is in the range
  std::uint16_t Word(std::size_t at) const;
  static int SignExtend7(std::uint8_t b) { return (b & 0x40u) != 0 ? (b & 0x7F) - 128 : b & 0x7F; }

  std::span<const std::uint8_t> data_;
  bool valid_ = false;
  int count_ = 0, first_ = 0, top_ = 0, bottom_ = 0;
  std::size_t offsets_ = 0, widths_ = 0, strokes_ = 0;
};

}  // namespace platform
