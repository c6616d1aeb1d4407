// Tests of the compiled-in font data: the stroke fonts read as the text engine reads them,
// and spot checks of the code page 437 bitmap fonts.
#include "platform/fonts/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// One pen step in absolute glyph coordinates. The pen goes from the previous command's point to
// (x, y), leaving ink if draw is set and just moving if not.
struct Command {
  int x = 0;
  int y = 0;
  bool draw = false;
};

struct ParsedFont {
  int first = 0;
  int count = 0;
  int top = 0;
  int bottom = 0;
  std::vector<int> widths;
  std::vector<std::vector<Command>> glyphs;  // without the end mark
};

// Low byte first: the bytes 0x80 0x00 give 128. Nothing is checked here, so the caller must know
// that pos + 1 lies inside the data.
int Word(std::span<const std::uint8_t> data, std::size_t pos) {
  return data[pos] | (data[pos + 1] << 8);
}

// Bit 6 is the sign, so the range is -64 to 63: 0x3F gives 63, 0x40 gives -64 and 0x7F gives -1.
// Bit 7 is masked off because the stroke bytes use it as a flag.
int SevenBit(std::uint8_t b) {
  const int v = b & 0x7F;
  return (v & 0x40) ? v - 128 : v;
}

// Reads a stroke font like the engine does, but checks every position against the data size;
// a message in `error` says what is wrong.
std::optional<ParsedFont> Parse(std::span<const std::uint8_t> data, std::string& error) {
  const auto eof = std::find(data.begin(), data.end(), std::uint8_t{0x1A});
  if (data.size() < 4 || data[0] != 'P' || data[1] != 'K' || data[2] != 8 || data[3] != 8) {
    error = "prologue";
    return std::nullopt;
  }
  const std::size_t eofPos = static_cast<std::size_t>(eof - data.begin());
  // The mark must be followed by the two bytes of the header offset, which the next Word call
  // reads unchecked.
  if (eof == data.end() || eofPos + 3 > data.size()) {
    error = "no 0x1A";
    return std::nullopt;
  }
  const std::size_t header = static_cast<std::size_t>(Word(data, eofPos + 1));
  // The size test has to come before data[header], as the offset comes from the data itself and
  // could point past the end.
  if (header != 128 || header + 16 > data.size() || data[header] != '+') {
    error = "header";
    return std::nullopt;
  }
  ParsedFont font;
  font.count = data[header + 1];
  font.first = data[header + 4];
  // Both are signed bytes, because the bottom is measured from the baseline and can be negative.
  font.top = static_cast<std::int8_t>(data[header + 8]);
  font.bottom = static_cast<std::int8_t>(data[header + 10]);
  // Behind the 16-byte header come count two-byte stroke offsets, then count one-byte widths. The
  // stroke offsets count from the start of the stroke data, whose own position counts from the
  // header.
  const std::size_t widths = header + 16 + 2 * static_cast<std::size_t>(font.count);
  const std::size_t strokes = header + static_cast<std::size_t>(Word(data, header + 5));
  // Passing this test also covers the offset table, which lies in front of the widths, so the Word
  // call in the loop below needs no check of its own.
  if (widths + static_cast<std::size_t>(font.count) > data.size() || strokes > data.size()) {
    error = "tables";
    return std::nullopt;
  }
  for (int i = 0; i < font.count; ++i) {
    font.widths.push_back(data[widths + static_cast<std::size_t>(i)]);
    std::size_t pos = strokes + static_cast<std::size_t>(Word(data, header + 16 + 2 * i));
    std::vector<Command> glyph;
    while (true) {
      // The end mark needs two bytes as well. Since pos grows on each turn, this test also ends
      // the loop for a glyph that has no end mark.
      if (pos + 2 > data.size()) {
        error = "strokes of glyph " + std::to_string(font.first + i) + " run off the data";
        return std::nullopt;
      }
      // Bit 7 of the first byte marks a command; a pair without it ends the glyph. Bit 7 of the
      // second byte tells drawing from moving: 0x85 0x8A draws to (5, 10), 0x85 0x0A only moves
      // there.
      if (!(data[pos] & 0x80)) break;
      glyph.push_back({SevenBit(data[pos]), SevenBit(data[pos + 1]), (data[pos + 1] & 0x80) != 0});
      pos += 2;
    }
    font.glyphs.push_back(std::move(glyph));
  }
  return font;
}

// A parse error is recorded as a non-fatal failure and an empty font comes back, so callers have
// to check glyphs before they index into it.
ParsedFont ParseOrFail(int number) {
  std::string error;
  auto font = Parse(platform::StrokeFontData(number), error);
  EXPECT_TRUE(font.has_value()) << "font " << number << ": " << error;
  return font.value_or(ParsedFont{});
}

// The limits start inverted, outside the -64 to 63 of a stroke coordinate, so the first drawn
// segment replaces both. They stay inverted if nothing is drawn.
struct Extent {
  int minY = 1000;
  int maxY = -1000;
  int draws = 0;
};

// Only drawn segments count, with both of their ends. Pure moves, such as the closing one to the
// glyph's width, change the pen but not the extent, and a draw with no command before it is
// ignored.
Extent InkOf(const std::vector<Command>& glyph) {
  Extent e;
  const Command* pen = nullptr;
  for (const Command& c : glyph) {
    if (c.draw && pen != nullptr) {
      ++e.draws;
      for (int y : {pen->y, c.y}) {
        e.minY = std::min(e.minY, y);
        e.maxY = std::max(e.maxY, y);
      }
    }
    pen = &c;
  }
  return e;
}

// The expected height is the header's top minus its bottom, so it includes the descenders.
struct FontRow {
  int number;
  int fontHeight;
};

constexpr FontRow StrokeFonts[] = {{1, 31}, {2, 9}, {3, 32}};

// The closing move leaves the pen on the baseline at the full width, so the strokes and the width
// table must agree on how far a character advances.
TEST(StrokeFontTest, EveryGlyphEndsWithMoveToItsWidth) {
  for (const FontRow& row : StrokeFonts) {
    SCOPED_TRACE("font " + std::to_string(row.number));
    const ParsedFont font = ParseOrFail(row.number);
    EXPECT_EQ(font.first, 32);
    EXPECT_EQ(font.first + font.count, 256);
    EXPECT_EQ(font.top - font.bottom, row.fontHeight);
    // Guards the indexing below. For a font that failed to parse both sides are 0 and the loop
    // does not run.
    ASSERT_EQ(font.glyphs.size(), static_cast<std::size_t>(font.count));
    for (int i = 0; i < font.count; ++i) {
      SCOPED_TRACE("char " + std::to_string(font.first + i));
      const auto& glyph = font.glyphs[static_cast<std::size_t>(i)];
      ASSERT_FALSE(glyph.empty());
      EXPECT_FALSE(glyph.front().draw) << "a glyph must start with a move";
      EXPECT_FALSE(glyph.back().draw);
      EXPECT_EQ(glyph.back().x, font.widths[static_cast<std::size_t>(i)]);
      EXPECT_EQ(glyph.back().y, 0);
    }
  }
}

// Coordinates grow upwards from the baseline at 0. The descender may miss the font's bottom by one
// unit, while the capital must meet both of its limits exactly.
TEST(StrokeFontTest, CapitalsSpanBaselineToTopAndDescendersReachBottom) {
  for (const FontRow& row : StrokeFonts) {
    SCOPED_TRACE("font " + std::to_string(row.number));
    const ParsedFont font = ParseOrFail(row.number);
    if (font.glyphs.empty()) continue;
    const auto ink = [&](unsigned char c) { return InkOf(font.glyphs[c - font.first]); };
    EXPECT_EQ(ink('H').minY, 0);
    EXPECT_EQ(ink('H').maxY, font.top);
    EXPECT_NEAR(ink('p').minY, font.bottom, 1);
    EXPECT_LT(ink('x').maxY, font.top);
  }
}

// The letters, digits and signs of the programs' texts must draw something and advance.
TEST(StrokeFontTest, TextCharactersHaveStrokesAndWidth) {
  std::vector<unsigned char> codes;
  for (int c = 33; c < 127; ++c) codes.push_back(static_cast<unsigned char>(c));
  // These are code page 437 codes: the six umlauts, sharp s, e acute, micro, degree, plus-minus
  // and superscript two.
  for (unsigned char c : {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1, 0x82, 0xE6, 0xF8, 0xF1, 0xFD})
    codes.push_back(c);
  for (const FontRow& row : StrokeFonts) {
    SCOPED_TRACE("font " + std::to_string(row.number));
    const ParsedFont font = ParseOrFail(row.number);
    if (font.glyphs.empty()) continue;
    for (unsigned char c : codes) {
      SCOPED_TRACE("char " + std::to_string(c));
      EXPECT_GT(font.widths[c - font.first], 0);
      EXPECT_GT(InkOf(font.glyphs[c - font.first]).draws, 0);
    }
    // Index 0 is the blank because the fonts begin at code 32, which the first test checks.
    EXPECT_GT(font.widths[0], 0) << "the blank advances";
    EXPECT_EQ(InkOf(font.glyphs[0]).draws, 0) << "the blank draws nothing";
  }
}

// An umlaut that came out as its bare base letter would pass every check above.
TEST(StrokeFontTest, UmlautsCarryDotsAboveTheirBaseLetter) {
  struct Pair {
    unsigned char composed;
    unsigned char base;
  };
  constexpr Pair Pairs[] = {{0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'},
                            {0x8E, 'A'}, {0x99, 'O'}, {0x9A, 'U'}};
  for (const FontRow& row : StrokeFonts) {
    const ParsedFont font = ParseOrFail(row.number);
    if (font.glyphs.empty()) continue;
    for (const Pair& p : Pairs) {
      SCOPED_TRACE("font " + std::to_string(row.number) + " char " + std::to_string(p.composed));
      const Extent composed = InkOf(font.glyphs[p.composed - font.first]);
      const Extent base = InkOf(font.glyphs[p.base - font.first]);
      EXPECT_GT(composed.maxY, base.maxY);
      // Each of the two dots needs at least one drawn segment on top of those of the base letter.
      EXPECT_GE(composed.draws, base.draws + 2);
      EXPECT_EQ(font.widths[p.composed - font.first], font.widths[p.base - font.first]);
    }
  }
}

TEST(StrokeFontTest, OtherFontNumbersHaveNoData) {
  // The numbers just outside the stroke fonts 1 to 3, and a negative one.
  for (int number : {-1, 0, 4}) {
    SCOPED_TRACE(number);
    EXPECT_TRUE(platform::StrokeFontData(number).empty());
  }
}

// Rows of one glyph of a bitmap font.
std::vector<std::uint8_t> Rows(std::span<const std::uint8_t> font, int height, int code) {
  // A row is one byte, so a glyph takes height bytes: 'A' (65) in the 16-row font starts at byte
  // 1040. The range is not checked against the font's size.
  const auto start = font.begin() + code * height;
  return {start, start + height};
}

TEST(BitmapFontTest, GlyphsSitAtTheirCodePagePositions) {
  struct Row {
    int code;
    const char* what;
    bool empty;
  };
  constexpr Row Glyphs[] = {{0x00, "NUL", true},     {0x20, "blank", true},
                            {0xFF, "hard blank", true}, {'A', "A", false},
                            {0x84, "a umlaut", false}, {0xE1, "sharp s", false},
                            {0xC4, "box horizontal", false}};
  for (int height : {8, 16}) {
    // Both arms are converted to the same span type, so the conditional has one type even if the
    // two functions return different ones.
    const std::span<const std::uint8_t> font =
        height == 8 ? std::span<const std::uint8_t>(platform::BitmapFont8x8())
                    : std::span<const std::uint8_t>(platform::BitmapFont8x16());
    for (const Row& row : Glyphs) {
      SCOPED_TRACE(std::to_string(height) + " rows, " + row.what);
      const auto rows = Rows(font, height, row.code);
      EXPECT_EQ(std::all_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r == 0; }),
                row.empty);
    }
    SCOPED_TRACE(std::to_string(height) + " rows");
    // Code page 437, not Latin-1: 0xB3 is a vertical line through the whole cell, 0xDB the
    // full block.
    const auto bar = Rows(font, height, 0xB3);
    // Equal, non-zero rows mean an unbroken line that joins the cells above and below. A single
    // blank or shifted row fails.
    EXPECT_TRUE(std::all_of(bar.begin(), bar.end(), [&](std::uint8_t r) { return r == bar[0] && r; }));
    const auto block = Rows(font, height, 0xDB);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](std::uint8_t r) { return r == 0xFF; }));
  }
}

// Glyphs that a careless choice of source font draws alike: an umlaut as its base letter,
// double box lines as single ones, alpha as the sharp s next to it.
TEST(BitmapFontTest, DistinctCharactersLookDistinct) {
  struct Pair {
    int code;
    int other;
  };
  // Besides the umlauts, double lines and corner against their single forms, and the solid
  // triangle 0x1E against the arrow 0x18.
  constexpr Pair Pairs[] = {{0x84, 'a'}, {0x9A, 'U'}, {0xCD, 0xC4}, {0xBA, 0xB3},
                            {0xC9, 0xDA}, {0xE0, 0xE1}, {0x1E, 0x18}};
  for (int height : {8, 16}) {
    const std::span<const std::uint8_t> font =
        height == 8 ? std::span<const std::uint8_t>(platform::BitmapFont8x8())
                    : std::span<const std::uint8_t>(platform::BitmapFont8x16());
    for (const Pair& p : Pairs) {
      SCOPED_TRACE(std::to_string(height) + " rows, " + std::to_string(p.code));
      // One differing bit in one row is enough to pass.
      EXPECT_NE(Rows(font, height, p.code), Rows(font, height, p.other));
    }
  }
}

}  // namespace
