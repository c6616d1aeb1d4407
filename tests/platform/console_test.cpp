// Console: window, cursor, control characters, scrolling, attributes, text dumps, code page.
#include "platform/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <vector>

namespace {

using namespace platform;

// Rows count from 1, as in GotoXY: the loop reads and drops the lines above the wanted one. The
// dump leaves out blanks at the end of a row, so expected texts must not have them, and a blank
// row gives "".
std::string Row(int row) {
  std::istringstream lines(TextDump());
  std::string line;
  for (int i = 0; i < row; ++i) std::getline(lines, line);
  return line;
}

class ConsoleTest : public ::testing::Test {
 protected:
  // The tests count on this to clear the screen and to restore the full window, the cursor at 1,1
  // and the attribute 0x07, whatever the test before left behind.
  void SetUp() override { TextMode(TextModeColor80); }
};

TEST_F(ConsoleTest, ControlCharactersMoveTheCursor) {
  struct Case {
    std::string text;
    // Where the cursor stands after the text, counted from 1: three letters leave it in column 4.
    int x, y;
    std::string row1, row2;
  };
  // BS moves without erasing: in the sixth row the first one stays at column 1, "ab" leads to
  // column 3, two more go back to 1, and X replaces the a. The last row shows that the 81st
  // character goes to the start of the next line.
  const Case cases[] = {
      {"abc", 4, 1, "abc", ""},
      {"abc\r", 1, 1, "abc", ""},
      {"abc\rX", 2, 1, "Xbc", ""},
      {"ab\ncd", 5, 2, "ab", "  cd"},  // LF moves down only
      {"ab\r\ncd", 3, 2, "ab", "cd"},
      {"\bab\b\bX", 2, 1, "Xb", ""},  // BS stops at the left edge
      {std::string(80, 'x') + "y", 2, 2, std::string(80, 'x'), "y"},  // wraps at the edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Without a new start for each case, text and cursor of the one before would remain.
    TextMode(TextModeColor80);
    Write(c.text);
    EXPECT_EQ(WhereX(), c.x);
    EXPECT_EQ(WhereY(), c.y);
    EXPECT_EQ(Row(1), c.row1);
    EXPECT_EQ(Row(2), c.row2);
  }
}

TEST_F(ConsoleTest, BellSoundsInsteadOfDrawing) {
  // The count isn't reset between tests, so only its growth is compared.
  int before = ToneCount();
  Write("a\ab");
  EXPECT_EQ(ToneCount(), before + 1);
  EXPECT_EQ(Row(1), "ab");
}

TEST_F(ConsoleTest, WindowClipsCursorAndScrollsOnlyItsRows) {
  // Numbers all 25 rows without a line end, as one after row 25 would scroll the screen.
  for (int row = 1; row <= 25; ++row) {
    GotoXY(1, row);
    Write("row" + std::to_string(row));
  }
  // Columns 10 to 20 and rows 5 to 7 are screen positions; from here on GotoXY, WhereX and WhereY
  // count from the window's own corner, where the cursor now stands.
  Window(10, 5, 20, 7);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  GotoXY(12, 1);  // outside the 11 columns: ignored
  EXPECT_EQ(WhereX(), 1);
  SetTextAttr(0x1E);
  // Fills the window with the new attribute, which the check of the cells below relies on.
  ClrScr();
  WriteLn("one");
  WriteLn("two");
  WriteLn("three");  // the third line end scrolls the window
  Write("four");
  EXPECT_EQ(Row(4), "row4");
  // "one" has been scrolled away. Four letters and five blanks put "two" in screen column 10, the
  // window's left edge.
  EXPECT_EQ(Row(5), "row5     two");
  EXPECT_EQ(Row(6), "row6     three");
  EXPECT_EQ(Row(7), "row7     four");
  EXPECT_EQ(Row(8), "row8");
  // CellAt takes screen positions, column first: 10,7 is the first cell of the window's last row,
  // 21,7 the one just right of its edge.
  EXPECT_EQ(CellAt(10, 7).attr, 0x1E);
  EXPECT_EQ(CellAt(21, 7).attr, 0x07);  // outside the window nothing changed
  EXPECT_EQ(WhereY(), 3);
  int column = 0, row = 0;
  CursorOnScreen(column, row);
  // After "four" the cursor is in column 5 of the window, so on the screen at 10 + 5 - 1 = 14; row
  // 3 is 5 + 3 - 1 = 7.
  EXPECT_EQ(column, 14);
  EXPECT_EQ(row, 7);
}

TEST_F(ConsoleTest, InvalidWindowIsIgnored) {
  Window(5, 5, 10, 10);
  // In turn: left edge below 1, right edge beyond 80, right before left, bottom above top. Each
  // must leave the 6 by 6 window in force.
  for (auto [x1, y1, x2, y2] : {std::array{0, 1, 80, 25}, std::array{1, 1, 81, 25},
                                std::array{10, 1, 9, 25}, std::array{1, 10, 80, 9}}) {
    Window(x1, y1, x2, y2);
  }
  // 6,6 is the window's last corner and still allowed. Had a refused call brought back the full
  // screen, the later move to column 7 would succeed.
  GotoXY(6, 6);
  EXPECT_EQ(WhereX(), 6);
  ClrEol();
  GotoXY(7, 6);  // the window is still 6 columns wide
  EXPECT_EQ(WhereX(), 6);
}

TEST_F(ConsoleTest, ClrEolClearsToTheWindowEdge) {
  Write(std::string(80, 'x'));
  Window(1, 1, 40, 25);
  GotoXY(11, 1);
  ClrEol();
  // Columns 11 to 40 are cleared, 30 in all; the 40 beyond the window's edge keep their text.
  EXPECT_EQ(Row(1), std::string(10, 'x') + std::string(30, ' ') + std::string(40, 'x'));
}

TEST_F(ConsoleTest, ColoursAndBlink) {
  struct Case {
    int fg, bg;
    std::uint8_t attr;
  };
  // The foreground fills the low four bits, the background the next three, blinking the top one.
  // 14 + 16 on 5 gives 0x0E + 0x80 + 0x50 = 0xDE; of background 9 only 9 & 7 = 1 remains, giving
  // 0x10.
  const Case cases[] = {{14, 1, 0x1E}, {15, 7, 0x7F}, {14 + 16, 5, 0xDE}, {0, 9, 0x10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fg);
    // The colour and the background each set a part of the attribute, so the rows need the same
    // start.
    SetTextAttr(0x07);
    TextColor(c.fg);
    TextBackground(c.bg);
    EXPECT_EQ(GetTextAttr(), c.attr);
  }
}

TEST_F(ConsoleTest, TextDumpIsUtf8WithoutTrailingBlanks) {
  // The literal is split before the "e" because a hex escape would take it in as another digit.
  // The bytes 0x10 and 0x01 aren't acted on like CR and LF but appear as their glyphs.
  Write("Gr\x94\xE1" "e \x8E\x99\x9A   \r\n\x10\x01 \xC9\xCD\xBB");
  std::string dump = TextDump();
  EXPECT_EQ(Row(1), "Gr\xC3\xB6\xC3\x9F" "e \xC3\x84\xC3\x96\xC3\x9C");
  EXPECT_EQ(Row(2), "\xE2\x96\xBA\xE2\x98\xBA \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97");
  // Blank rows are dumped too, as empty lines.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 25);
}

TEST(CodePageTest, ConvertsBothWays) {
  struct Case {
    std::string cp437, utf8;
  };
  const Case cases[] = {
      {"\x84\x94\x81\xE1\x8E\x99\x9A", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84\xC3\x96\xC3\x9C"},
      {"a\r\n\tb", "a\r\n\tb"},  // controls pass through
      {"\xF8" "C \xE6m \xFD", "\xC2\xB0" "C \xC2\xB5m \xC2\xB2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8);
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437);
  }
  // Coming back to the same byte for the whole upper half proves that no two of these bytes share
  // a character.
  for (int b = 0x80; b < 0x100; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << b;
  }
}

// Every character of Unicode: ASCII is itself, a glyph of the code page gives its byte (the
// control pictures 1..31 and 127 too), a few look-alikes give the byte they stand for, all
// others a '?'.
TEST(CodePageTest, EveryCharacterFindsItsByte) {
  std::map<std::string, char> expected;
  // Later entries replace earlier ones. Counting down lets the lowest byte win where several have
  // the same glyph, and the ASCII loop after it has the last word on plain characters.
  for (int b = 255; b >= 1; --b) expected[CellGlyphToUtf8(static_cast<std::uint8_t>(b))] = static_cast<char>(b);
  // Control codes thus have two keys: byte 1 is reached from its picture U+263A and from the
  // character U+0001.
  for (int b = 0; b < 0x80; ++b) expected[std::string(1, static_cast<char>(b))] = static_cast<char>(b);
  const std::pair<const char*, char> lookAlikes[] = {
      {"\xCE\xB2", '\xE1'}, {"\xCE\xBC", '\xE6'}, {"\xE2\x84\xA6", '\xEA'},
      {"\xE2\x88\x91", '\xE4'}, {"\xE2\x88\x85", '\xED'}};
  for (const auto& [utf8, byte] : lookAlikes) expected[utf8] = byte;
  std::size_t found = 0;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are no characters and have no valid UTF-8 form; the test of malformed input
    // covers one.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string utf8;
    if (cp < 0x80) {
      utf8 = std::string(1, static_cast<char>(cp));
    } else if (cp < 0x800) {
      // The lead byte carries the upper bits, the next one the lower six: U+00B5 gives 0xC0 | 2
      // and 0x80 | 0x35, so C2 B5.
      utf8 = {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
    } else if (cp < 0x10000) {
      utf8 = {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
              static_cast<char>(0x80 | (cp & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xF0 | cp >> 18), static_cast<char>(0x80 | (cp >> 12 & 0x3F)),
              static_cast<char>(0x80 | (cp >> 6 & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    }
    std::string out;
    const bool ok = TryUtf8ToCp437(utf8, out);
    const auto it = expected.find(utf8);
    if (it == expected.end()) {
      // ASSERT ends the test at the first wrong character; with EXPECT a single mistake could
      // print a message for over a million of them.
      ASSERT_FALSE(ok) << std::hex << static_cast<std::uint32_t>(cp);
      ASSERT_EQ(out, "?") << std::hex << static_cast<std::uint32_t>(cp);
    } else {
      ASSERT_TRUE(ok) << std::hex << static_cast<std::uint32_t>(cp);
      ASSERT_EQ(out, std::string(1, it->second)) << std::hex << static_cast<std::uint32_t>(cp);
      ++found;
    }
  }
  // Also fails if a key was never met, such as a glyph that isn't one single character.
  EXPECT_EQ(found, expected.size());
}

TEST(CodePageTest, UnconvertibleAndMalformedBecomeQuestionMarks) {
  struct Case {
    std::string utf8, cp437;
  };
  // A broken sequence gives one question mark as a whole, not one per byte, and the text after a
  // stray byte goes on.
  const Case cases[] = {
      {"\xE2\x82\xAC", "?"},         // euro sign has no form
      {"a\xFF" "b", "a?b"},           // stray byte
      {"\xC3", "?"},                  // cut sequence
      {"\xC0\xAF", "?"},              // overlong slash
      {"\xED\xA0\x80", "?"},          // surrogate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp437);
    std::string out;
    EXPECT_FALSE(TryUtf8ToCp437(c.utf8, out));
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437);
  }
}

// Standard input replaced by a pipe holding `input` for the life of the object.
class StdInFrom {
 public:
  // The copy of the old descriptor is made first, as it is the only way back to the real standard
  // input.
  explicit StdInFrom(const std::string& input) : saved_(dup(STDIN_FILENO)) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // Nobody reads yet, so the input must fit into the pipe's own buffer or this write would
    // block; the cases hold a few bytes.
    if (write(fds[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) return;
    // The reader sees the end of input only when no writing end is open any more.
    close(fds[1]);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
  }
  ~StdInFrom() {
    // Puts the old input back in place, which also closes the pipe's last reading end.
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

TEST(StdInTest, LinesUntilTheEndOfInput) {
  struct Case {
    std::string input;
    std::vector<std::string> lines;
  };
  // An end of line closes a line and doesn't open another, so "\n" is one empty line and "" none;
  // a last line without an end still counts. The text arrives in the code page: the two-byte forms
  // of ü and ß become 0x81 and 0xE1.
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"weiter\r\n\n", {"weiter", ""}},
      {"ohne Ende", {"ohne Ende"}},
      {"gr\xC3\xBC\xC3\x9F\n", {"gr\x81\xE1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // Lives for one case. Each case runs into the end of input, so the reader must not remember
    // that end when the next pipe takes its place.
    StdInFrom redirect(c.input);
    std::vector<std::string> lines;
    std::string line;
    while (StdInReadLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
