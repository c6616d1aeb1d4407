// Reading stroke font data: metrics, widths with the blank standing in, 8-bit character
// ranges, signed 7-bit stroke coordinates, and broken or truncated data read safely.
#include "platform/stroke_font_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A command is two bytes with a 7-bit two's complement coordinate in each, and the two top bits
// tell its kind. Here the first is set and the second clear: Move(-64, 63) gives 0xC0 0x3F.
Bytes Move(int x, int y) {
  return {static_cast<std::uint8_t>(0x80 | (x & 0x7F)), static_cast<std::uint8_t>(y & 0x7F)};
}
// Both top bits set mean a line to the point: Draw(-1, -64) gives 0xFF 0xC0.
Bytes Draw(int x, int y) {
  return {static_cast<std::uint8_t>(0x80 | (x & 0x7F)),
          static_cast<std::uint8_t>(0x80 | (y & 0x7F))};
}
// Both top bits clear end a glyph's strokes.
const Bytes End = {0x00, 0x00};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A font file: prologue, header at offset 128, offsets, widths, strokes.
Bytes MakeFont(int first, const std::vector<int>& widths, const std::vector<Bytes>& glyphs,
               int top, int bottom) {
  // The 0x1A lands at offset 13, and the two bytes pushed after it, at 14 and 15, hold the
  // header's offset, low byte first. The broken cases below overwrite these positions by number,
  // so a change in the text's length would shift them.
  const std::string prologue = "PK\b\bTest font\x1A";
  Bytes font(prologue.begin(), prologue.end());
  font.push_back(128);
  font.push_back(0);
  font.resize(128, 0);
  const int count = static_cast<int>(widths.size());
  // Counted from the header: 16 header bytes, then two offset bytes and one width byte per
  // character. Three characters give 25.
  const int strokeOffset = 16 + 3 * count;
  font.insert(font.end(), {'+', static_cast<std::uint8_t>(count), 0, 0,
                           static_cast<std::uint8_t>(first),
                           static_cast<std::uint8_t>(strokeOffset & 0xFF),
                           static_cast<std::uint8_t>(strokeOffset >> 8), 0,
                           static_cast<std::uint8_t>(top), 0, static_cast<std::uint8_t>(bottom),
                           0, 0, 0, 0, 0});
  // Offsets count from the start of the stroke data, not of the file. Glyphs of 4, 8 and 4 bytes
  // get 0, 4 and 12.
  int offset = 0;
  for (const Bytes& g : glyphs) {
    font.push_back(static_cast<std::uint8_t>(offset & 0xFF));
    font.push_back(static_cast<std::uint8_t>(offset >> 8));
    offset += static_cast<int>(g.size());
  }
  for (int w : widths) font.push_back(static_cast<std::uint8_t>(w));
  for (const Bytes& g : glyphs) font.insert(font.end(), g.begin(), g.end());
  return font;
}

// Collects the commands of one character in file order; the end marker is not among them, so a
// glyph of Move and End counts as one.
std::vector<StrokeCommand> Commands(const StrokeFontFile& font, unsigned char c) {
  std::vector<StrokeCommand> out;
  font.ForEachCommand(c, [&](const StrokeCommand& cmd) { out.push_back(cmd); });
  return out;
}

TEST(StrokeFontFileTest, ReadsMetricsWidthsAndSignedStrokes) {
  // Characters ' ', '!', '"' with strokes; '!' uses the extremes of the 7-bit coordinates.
  const Bytes font = MakeFont(' ', {5, 7, 9},
                              {Concat({Move(5, 0), End}),
                               Concat({Move(-64, 63), Draw(-1, -64), Move(7, 0), End}),
                               Concat({Move(9, 0), End})},
                              23, -7);
  const StrokeFontFile f(font);
  ASSERT_TRUE(f.Valid());
  EXPECT_EQ(f.Top(), 23);
  EXPECT_EQ(f.Bottom(), -7);
  EXPECT_EQ(f.Width('!'), 7);
  EXPECT_EQ(f.Width('"'), 9);
  EXPECT_EQ(f.Width('A'), 5) << "outside the range: the blank";
  EXPECT_EQ(f.Width('\x1F'), 5);
  const auto cmds = Commands(f, '!');
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].x, -64);
  EXPECT_EQ(cmds[0].y, 63);
  EXPECT_FALSE(cmds[0].draw);
  EXPECT_EQ(cmds[1].x, -1);
  EXPECT_EQ(cmds[1].y, -64);
  EXPECT_TRUE(cmds[1].draw);
  EXPECT_EQ(Commands(f, 'A').size(), 1u) << "the blank's strokes";
}

// The position in the tables is the difference to the first character modulo 256: 0 - 254 gives 2,
// hence width 3, while 2 - 254 gives 4, one past the end. The blank gives 34, so nothing can stand
// in for characters outside the range.
TEST(StrokeFontFileTest, CharacterRangeWrapsInEightBits) {
  // First character 254, four characters: 254, 255, 0, 1; no blank in the range.
  const Bytes font = MakeFont(254, {1, 2, 3, 4}, {End, End, Concat({Move(3, 0), End}), End}, 10,
                              -2);
  const StrokeFontFile f(font);
  ASSERT_TRUE(f.Valid());
  EXPECT_EQ(f.Width(255), 2);
  EXPECT_EQ(f.Width(0), 3);
  EXPECT_EQ(f.Width(1), 4);
  EXPECT_EQ(f.Width(2), 0) << "outside the range and no blank";
  EXPECT_EQ(Commands(f, 0).size(), 1u);
  EXPECT_TRUE(Commands(f, ' ').empty());
}

struct BrokenCase {
  const char* name;
  std::size_t keep;     // bytes kept of the good font (0: all)
  std::size_t poke;     // offset to overwrite (0: none)
  std::uint8_t value;
  bool valid;
};

TEST(StrokeFontFileTest, BrokenDataIsReadSafely) {
  // A glyph whose strokes have no end marker runs to the end of the data.
  const Bytes good = MakeFont('A', {6, 8},
                              {Concat({Move(0, 0), Draw(6, 9), Move(6, 0), End}),
                               Concat({Move(0, 0), Draw(8, 9), Draw(0, 9)})},
                              9, -3);
  // With two characters the offsets lie at 144 to 147, the widths at 148 and 149, and the strokes
  // from 150 to 163. Keeping 128 + 18 bytes therefore loses the second offset and both widths, and
  // the font is invalid. Damage to the strokes or to a single offset leaves it valid: overwriting
  // byte 146 turns the offset of 'B' from 8 into 255, past the data.
  const BrokenCase cases[] = {
      {"intact", 0, 0, 0, true},
      {"no 0x1A", 0, 13, 'x', false},
      {"header beyond the data", 0, 14, 0xF0, false},
      {"wrong signature", 0, 128, '*', false},
      {"tables cut off", 128 + 18, 0, 0, false},
      {"strokes cut off", good.size() - 3, 0, 0, true},
      {"character offset beyond the data", 0, 128 + 18, 0xFF, true},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes data = good;
    if (c.keep != 0) data.resize(c.keep);
    if (c.poke != 0) data[c.poke] = c.value;
    const StrokeFontFile f(data);
    EXPECT_EQ(f.Valid(), c.valid);
    // All 256 codes are asked, also of invalid fonts, since callers may pass characters the font
    // does not hold.
    for (int ch = 0; ch < 256; ++ch) {
      const auto uc = static_cast<unsigned char>(ch);
      const int width = f.Width(uc);
      EXPECT_LE(width, 255);
      std::size_t count = 0;
      f.ForEachCommand(uc, [&](const StrokeCommand&) { ++count; });
      // A command takes two bytes, so a higher count would mean reading past the data or going
      // round in it.
      EXPECT_LE(count, data.size() / 2);
    }
    if (!c.valid) {
      EXPECT_EQ(f.Width('A'), 0);
    }
  }
  // 'B' has no end marker, yet its three commands arrive and reading stops with the data.
  EXPECT_EQ(Commands(StrokeFontFile(good), 'B').size(), 3u);
}

}  // namespace
}  // namespace platform
