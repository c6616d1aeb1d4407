// Stroke font data: locating the header and checking every table against the data's end.
#include "platform/stroke_font_file.h"

namespace platform {

// Locates the stroke header behind the 0x1A that ends the description, notes where the offset,
// width and stroke tables start, and marks the font valid only once those positions pass the size
// checks. Lookups go through Index, which answers -1 for an invalid font, so Width returns 0 and
// ForEachCommand visits nothing.
StrokeFontFile::StrokeFontFile(std::span<const std::uint8_t> data) : data_(data) {
  std::size_t at = 0;
  while (at < data.size() && data[at] != 0x1A) ++at;
  if (at + 2 >= data.size()) return;
  const std::size_t header = Word(at + 1);
  // The size test has to come first: it keeps the read of the "+" and of the header bytes below
  // inside the data.
  if (header + 16 > data.size() || data[header] != '+') return;
  count_ = data[header + 1];
  first_ = data[header + 4];
  strokes_ = header + Word(header + 5);
  top_ = static_cast<std::int8_t>(data[header + 8]);
  bottom_ = static_cast<std::int8_t>(data[header + 10]);
  offsets_ = header + 16;
  widths_ = offsets_ + 2 * static_cast<std::size_t>(count_);
  if (widths_ + static_cast<std::size_t>(count_) > data.size() || strokes_ > data.size()) {
    count_ = 0;
    return;
  }
  valid_ = true;
}

std::uint16_t StrokeFontFile::Word(std::size_t at) const {
  if (at + 1 >= data_.size()) return 0;
  return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8));
}

int StrokeFontFile::Index(unsigned char c) const {
  if (!valid_) return -1;
  // 8-bit arithmetic, as the font tables are indexed.
  const int index = static_cast<std::uint8_t>(c - first_);
  // With first_ 32 and count_ 95, character 10 wraps to 234, is out of range and falls back to the
  // blank at index 0.
  if (index < count_) return index;
  const int blank = static_cast<std::uint8_t>(' ' - first_);
  return blank < count_ ? blank : -1;
}

int StrokeFontFile::Width(unsigned char c) const {
  const int index = Index(c);
  return index < 0 ? 0 : data_[widths_ + static_cast<std::size_t>(index)];
}

}  // namespace platform
