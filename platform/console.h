// Text console: an 80 x 25 screen of cells (code page 437 character and attribute) with a
// current window, a cursor, text attributes and a tone, like the classic CRT unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int ConsoleColumns = 80;
inline constexpr int ConsoleRows = 25;
inline constexpr int TextModeColor80 = 3;  // the colour text mode

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;  // low nibble foreground, bits 4-6 background, bit 7 blink
};

// All coordinates are 1-based. Window coordinates are absolute screen cells; the cursor
// (GotoXY, WhereX, WhereY) counts inside the current window.
void TextMode(int mode);  // resets the window to the whole screen, clears, attribute 0x07
int LastMode();           // the current text mode number (3)
void Window(int x1, int y1, int x2, int y2);  // invalid rectangles are ignored
void ClrScr();            // clears the window with the current attribute, cursor to (1, 1)
void ClrEol();            // clears from the cursor to the window's right edge
void GotoXY(int x, int y);  // positions outside the window are ignored
int WhereX();
int WhereY();
void TextColor(int color);       // foreground 0..15 (bit 4 adds blink)
void TextBackground(int color);  // background 0..7
void SetTextAttr(std::uint8_t attr);
std::uint8_t GetTextAttr();

// Writes code page 437 bytes at the cursor with the current attribute. CR returns to the
// window's left column, LF moves down one line (scrolling the window at its bottom), BS moves
// left, BEL sounds a tone; other bytes are drawn. Wraps at the window's right edge.
void Write(std::string_view text);
void WriteLn(std::string_view text = {});

// Tones and pauses reach the device through the screen's hooks (screen_hooks.h); without a
// screen, or headless, a tone is only counted and a pause returns at once.
void Sound(int hz, int durationMs);  // a tone, played asynchronously
int ToneCount();                     // tones sounded since start
void Delay(int ms);                  // the window stays alive meanwhile

// Whole screen for screenshots and text dumps.
const Cell& CellAt(int column, int row);  // 1-based, absolute
// The screen as 25 UTF-8 lines, trailing blanks removed, each ending in '\n'.
std::string TextDump();
// Cursor position on the whole screen (1-based), for the window backend's visible cursor.
void CursorOnScreen(int& column, int& row);

// Code page 437 <-> UTF-8 at the edges. Control bytes (0..31, 127) pass through unchanged, so
// line ends and tabs survive; use CellGlyphToUtf8 for the glyphs drawn in screen cells.
std::string Cp437ToUtf8(std::string_view cp437);
// Characters without a code page 437 form, and malformed UTF-8, become '?'.
std::string Utf8ToCp437(std::string_view utf8);
// The same conversion, refusing instead: false when any character has no code page 437 form
// or the text is not valid UTF-8 (cp437 is then unspecified).
bool TryUtf8ToCp437(std::string_view utf8, std::string& cp437);
// Whether a text is valid UTF-8 (plain ASCII is).
bool IsValidUtf8(std::string_view text);
// Decodes one UTF-8 character at text[pos] and moves pos behind it; false on a malformed or
// overlong sequence (pos then stands behind the bytes looked at).
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& cp);
// A file name is the system's bytes (normally UTF-8) from where it comes in to where it is
// opened. It is converted to code page 437 only to be shown or stored in a fixed field:
// characters without a code page 437 form, bytes that are no valid UTF-8 and control
// characters become '?'. False when a stand-in was needed.
bool NameToCp437(std::string_view name, std::string& cp437);
std::string NameToCp437(std::string_view name);
// A text that is not a name (an axis title typed as a parameter): UTF-8 becomes code page 437
// with '?' for what it lacks; a text that is no valid UTF-8 is taken as code page 437 already.
std::string TextToCp437(std::string_view text);
// The glyph a screen cell shows, as UTF-8: code 0 is a blank, 1..31 and 127 their pictures.
std::string CellGlyphToUtf8(std::uint8_t ch);

// Writing to the process's standard streams, converting to UTF-8. Standard output is buffered
// (flushed by FlushStd, before reading standard input, before standard error and at the end);
// standard error is written at once.
void StdOut(std::string_view cp437);
void StdErr(std::string_view cp437);
void FlushStd();
bool StdOutIsTerminal();
// True when standard error leads to the same file, pipe or terminal as standard output, so a
// line written to both would be seen twice.
bool StdErrIsStdOut();
// Reads one line from standard input (without its LF or CR LF), converted to code page 437.
// False at the end of input when nothing was read. A signal during the read calls the
// interrupt handler (program control installs its Ctrl-Break poll there) and reads on.
bool StdInReadLine(std::string& line);
void SetStdInInterruptHandler(void (*handler)());

// A message that must be seen whatever the video: written to the console like WriteLn and,
// as one UTF-8 line, to standard error. Exit procedures write their messages through it.
void ReportLine(std::string_view cp437);

}  // namespace platform
