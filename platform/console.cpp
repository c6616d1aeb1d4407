// Text console: the 80 x 25 cell screen, its window and cursor, code page 437 conversion and
// the process's standard streams.
#include "platform/console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/screen_hooks.h"

namespace platform {

namespace {

// Unicode of every code page 437 byte; 0..31 and 127 as the pictures the screen shows.
constexpr std::array<char32_t, 256> Cp437Unicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
    0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The code page 437 byte of every character beyond ASCII that has one, sorted by character
// for a binary search: a constant, so that a program that shows one name builds nothing.
// ASCII maps to itself and is not listed. Where the code page shows a character twice, the
// lower byte is taken.
struct Cp437Entry {
  char32_t unicode;
  std::uint8_t byte;
};
constexpr Cp437Entry LookAlikes[] = {
    // Look-alikes that other code pages and keyboards produce.
    {0x03B2, 0xE1},  // beta for sharp s
    {0x03BC, 0xE6},  // micro
    {0x2126, 0xEA},  // ohm
    {0x2211, 0xE4},  // n-ary sum
    {0x2205, 0xED},  // empty set
};
constexpr std::size_t NonAsciiCount = 31 + 129 + std::size(LookAlikes);  // 1..31, 127..255
constexpr auto UnicodeToCp437 = [] {
  std::array<Cp437Entry, NonAsciiCount> table{};
  std::size_t n = 0;
  for (int i = 1; i < 256; ++i) {
    if (i >= 0x20 && i < 0x7F) continue;
    table[n++] = {Cp437Unicode[static_cast<std::size_t>(i)], static_cast<std::uint8_t>(i)};
  }
  for (const Cp437Entry& entry : LookAlikes) table[n++] = entry;
  std::sort(table.begin(), table.end(), [](const Cp437Entry& a, const Cp437Entry& b) {
    return a.unicode != b.unicode ? a.unicode < b.unicode : a.byte < b.byte;
  });
  return table;
}();
static_assert(std::adjacent_find(UnicodeToCp437.begin(), UnicodeToCp437.end(),
                                 [](const Cp437Entry& a, const Cp437Entry& b) {
                                   return a.unicode == b.unicode;
                                 }) == UnicodeToCp437.end(),
              "each character has one byte");
static_assert(UnicodeToCp437.front().unicode >= 0x80, "ASCII is not listed");

// The byte of a character, or -1 when code page 437 has none.
int Cp437ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  const auto* it = std::lower_bound(
      UnicodeToCp437.begin(), UnicodeToCp437.end(), cp,
      [](const Cp437Entry& entry, char32_t value) { return entry.unicode < value; });
  return it != UnicodeToCp437.end() && it->unicode == cp ? it->byte : -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& cp) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(pos);
  int extra = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    cp = b0;
    ++pos;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++pos;
    return false;
  }
  if (pos + static_cast<std::size_t>(extra) >= text.size()) {
    pos = text.size();
    return false;
  }
  for (int i = 1; i <= extra; ++i) {
    unsigned char b = byte(pos + static_cast<std::size_t>(i));
    if ((b & 0xC0) != 0x80) {
      pos += static_cast<std::size_t>(i);
      return false;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

namespace {

struct ConsoleState {
  std::array<Cell, ConsoleColumns * ConsoleRows> cells{};
  int left = 1, top = 1, right = ConsoleColumns, bottom = ConsoleRows;  // the window
  int x = 1, y = 1;  // cursor, absolute
  std::uint8_t attr = 0x07;
  int mode = TextModeColor80;
  int tones = 0;
};

ConsoleState& State() {
  static ConsoleState state;
  return state;
}

Cell& At(int column, int row) {
  return State().cells[static_cast<std::size_t>((row - 1) * ConsoleColumns + (column - 1))];
}

void FillRow(int row, int from, int to, std::uint8_t attr) {
  for (int c = from; c <= to; ++c) At(c, row) = Cell{' ', attr};
}

void ScrollUp() {
  auto& s = State();
  for (int row = s.top; row < s.bottom; ++row) {
    for (int c = s.left; c <= s.right; ++c) At(c, row) = At(c, row + 1);
  }
  FillRow(s.bottom, s.left, s.right, s.attr);
}

void LineFeed() {
  auto& s = State();
  if (s.y < s.bottom) {
    ++s.y;
  } else {
    ScrollUp();
  }
}

std::string stdOutBuffer;
void (*stdInInterrupted)() = nullptr;
constexpr std::size_t StdOutLimit = 16 * 1024;

void WriteFd(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // a closed pipe or full disk: the program goes on without its output
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void TextMode(int mode) {
  auto& s = State();
  s.mode = mode;
  s.left = 1, s.top = 1, s.right = ConsoleColumns, s.bottom = ConsoleRows;
  s.attr = 0x07;
  ClrScr();
}

int LastMode() { return State().mode; }

void Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > ConsoleColumns || y2 > ConsoleRows || x1 > x2 || y1 > y2) return;
  auto& s = State();
  s.left = x1, s.top = y1, s.right = x2, s.bottom = y2;
  s.x = x1, s.y = y1;
}

void ClrScr() {
  auto& s = State();
  for (int row = s.top; row <= s.bottom; ++row) FillRow(row, s.left, s.right, s.attr);
  s.x = s.left, s.y = s.top;
}

void ClrEol() {
  auto& s = State();
  FillRow(s.y, s.x, s.right, s.attr);
}

void GotoXY(int x, int y) {
  auto& s = State();
  int column = s.left + x - 1, row = s.top + y - 1;
  if (x < 1 || y < 1 || column > s.right || row > s.bottom) return;
  s.x = column, s.y = row;
}

int WhereX() { return State().x - State().left + 1; }
int WhereY() { return State().y - State().top + 1; }

void TextColor(int color) {
  auto& s = State();
  s.attr = static_cast<std::uint8_t>((s.attr & 0x70) | (color & 0x0F) | (color > 0x0F ? 0x80 : 0));
}

void TextBackground(int color) {
  auto& s = State();
  s.attr = static_cast<std::uint8_t>((s.attr & 0x8F) | ((color & 0x07) << 4));
}

void SetTextAttr(std::uint8_t attr) { State().attr = attr; }
std::uint8_t GetTextAttr() { return State().attr; }

void Write(std::string_view text) {
  auto& s = State();
  for (char ch : text) {
    auto c = static_cast<std::uint8_t>(ch);
    switch (c) {
      case '\r': s.x = s.left; break;
      case '\n': LineFeed(); break;
      case 8:
        if (s.x > s.left) --s.x;
        break;
      case 7: Sound(800, 100); break;
      default:
        At(s.x, s.y) = Cell{c, s.attr};
        if (++s.x > s.right) {
          s.x = s.left;
          LineFeed();
        }
    }
  }
}

void WriteLn(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void Sound(int hz, int durationMs) {
  ++State().tones;
  if (auto tone = InstalledScreenHooks().tone) tone(hz, durationMs);
}

int ToneCount() { return State().tones; }

void Delay(int ms) {
  auto sleep = InstalledScreenHooks().sleep;
  if (ms > 0 && sleep) sleep(ms);
}

const Cell& CellAt(int column, int row) {
  static const Cell blank{};
  if (column < 1 || column > ConsoleColumns || row < 1 || row > ConsoleRows) return blank;
  return At(column, row);
}

std::string TextDump() {
  std::string out;
  out.reserve(ConsoleRows * (ConsoleColumns + 1));
  for (int row = 1; row <= ConsoleRows; ++row) {
    int last = ConsoleColumns;
    while (last >= 1 && (At(last, row).ch == ' ' || At(last, row).ch == 0)) {
      --last;
    }
    for (int c = 1; c <= last; ++c) out += CellGlyphToUtf8(At(c, row).ch);
    out += '\n';
  }
  return out;
}

void CursorOnScreen(int& column, int& row) {
  column = State().x;
  row = State().y;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char ch : cp437) {
    auto c = static_cast<std::uint8_t>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      AppendUtf8(out, Cp437Unicode[c]);
    }
  }
  return out;
}

std::string CellGlyphToUtf8(std::uint8_t ch) {
  std::string out;
  AppendUtf8(out, Cp437Unicode[ch]);
  return out;
}

bool TryUtf8ToCp437(std::string_view utf8, std::string& cp437) {
  cp437.clear();
  cp437.reserve(utf8.size());
  bool ok = true;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    if (!DecodeUtf8(utf8, pos, cp)) {
      cp437 += '?';
      ok = false;
      continue;
    }
    const int byte = Cp437ByteOf(cp);
    if (byte < 0) {
      cp437 += '?';
      ok = false;
    } else {
      cp437 += static_cast<char>(byte);
    }
  }
  return ok;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  TryUtf8ToCp437(utf8, out);
  return out;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  char32_t cp = 0;
  while (pos < text.size()) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
    } else if (!DecodeUtf8(text, pos, cp)) {
      return false;
    }
  }
  return true;
}

bool NameToCp437(std::string_view name, std::string& cp437) {
  bool exact = TryUtf8ToCp437(name, cp437);
  // A control character in a name would move the cursor of the screen that shows it.
  for (char& c : cp437) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      c = '?';
      exact = false;
    }
  }
  return exact;
}

std::string NameToCp437(std::string_view name) {
  std::string out;
  NameToCp437(name, out);
  return out;
}

std::string TextToCp437(std::string_view text) {
  return IsValidUtf8(text) ? Utf8ToCp437(text) : std::string(text);
}

void StdOut(std::string_view cp437) {
  stdOutBuffer += Cp437ToUtf8(cp437);
  if (stdOutBuffer.size() >= StdOutLimit) FlushStd();
}

void StdErr(std::string_view cp437) {
  FlushStd();
  WriteFd(STDERR_FILENO, Cp437ToUtf8(cp437));
}

void FlushStd() {
  if (stdOutBuffer.empty()) return;
  WriteFd(STDOUT_FILENO, stdOutBuffer);
  stdOutBuffer.clear();
}

bool StdOutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool StdErrIsStdOut() {
  struct stat out {};
  struct stat err {};
  if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return false;
  return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

bool StdInReadLine(std::string& line) {
  FlushStd();
  std::string raw;
  bool any = false;
  while (true) {
    char c = 0;
    ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) {
      if (stdInInterrupted) stdInInterrupted();  // Ctrl-C while waiting for RETURN
      continue;
    }
    if (n <= 0) break;
    any = true;
    if (c == '\n') break;
    raw += c;
  }
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  line = Utf8ToCp437(raw);
  return any;
}

void SetStdInInterruptHandler(void (*handler)()) { stdInInterrupted = handler; }

void ReportLine(std::string_view cp437) {
  WriteLn(cp437);
  std::string lineText(cp437);
  lineText += '\n';
  StdErr(lineText);
}

}  // namespace platform
