// Finding the stroke header of a font and checking that its tables lie inside the data.
#include "kurvomat/output/stroke_font.h"

#include <algorithm>

namespace kurvomat {

namespace {

std::size_t Word(std::span<const std::uint8_t> d, std::size_t at) {
  return d[at] | (static_cast<std::size_t>(d[at + 1]) << 8);
}

}  // namespace

std::optional<StrokeFont> StrokeFont::Locate(std::span<const std::uint8_t> data) {
  const auto eof = std::find(data.begin(), data.end(), std::uint8_t{0x1A});
  const auto afterEof = static_cast<std::size_t>(eof - data.begin()) + 1;
  // The word after 0x1A must lie inside the data, because Word itself checks no bounds.
  if (eof == data.end() || afterEof + 2 > data.size()) return std::nullopt;
  const std::size_t header = Word(data, afterEof);
  constexpr std::size_t HeaderSize = 16;
  if (header + HeaderSize > data.size() || data[header] != '+') return std::nullopt;

  StrokeFont font;
  // Only a view is kept, so the data must outlive the font.
  font.data_ = data;
  font.count_ = data[header + 1];
  font.first_ = data[header + 4];
  font.top_ = static_cast<std::int8_t>(data[header + 8]);
  font.bottom_ = static_cast<std::int8_t>(data[header + 10]);
  font.offsets_ = header + HeaderSize;
  // With the header at 128 and 95 glyphs the offsets start at 144 and the widths at 334, so the
  // data need at least 429 bytes.
  font.widths_ = font.offsets_ + 2 * static_cast<std::size_t>(font.count_);
  font.strokes_ = header + Word(data, header + 5);
  // This check lets Width and ForEachStroke index both tables without testing again; the stroke
  // commands are bounded in ForEachStroke itself.
  if (font.widths_ + static_cast<std::size_t>(font.count_) > data.size()) return std::nullopt;
  if (font.strokes_ > data.size() || font.Height() <= 0) return std::nullopt;
  return font;
}

}  // namespace kurvomat
