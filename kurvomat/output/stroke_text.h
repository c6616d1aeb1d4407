// The stroke-text engine: draws texts in the stroke fonts 1 (triplex), 2 (small) and
// 3 (sans-serif) glyph by glyph on the screen and into the plot file, so that both show the
// same shapes, sizes, directions and super- and subscripts.
//
// Font, character size and justification are those of the graphics library's text settings;
// the library only measures (TextWidth, TextHeight) and draws font 0 on the screen. Sizes are
// tied to the width of the plot area: an "A" at character size 1:1 is 1.5 % of it wide.
#pragma once

#include <string_view>

namespace kurvomat {

// Markup: while on (the initial state), "^" switches superscript and "_" subscript on and
// off instead of being drawn; a "^" inside a subscript and a "_" inside a superscript are
// ignored. A marker left open shifts the position after the text, the next text starts at
// full size. Switched off for file names, plot symbols and text typing.
void SetTextMarkup(bool on);
bool TextMarkup();

// Screen. x1, x2: left and right pixel columns of the plot area; called before any text of a
// drawing pass. Leaves the library's text style at font 3, horizontal, size 1:1.
void InitScreenFonts(int x1, int x2);
// A zero vector leaves the direction as it is. Initially (1, 0) on both devices.
void SetScreenTextDirection(double dx, double dy);
// Draws at the current position; the position ends at the end of the last stroke (the start
// of a next character). Fonts other than 1..3 are drawn by the library itself. Characters the
// font lacks, and those of width 0, are drawn as blanks. At most 255 characters are used.
void DrawStrokeText(std::string_view text);
void DrawStrokeTextAt(int x, int y, std::string_view text);
// Width of the text in the library's measure at the current font and size, with the
// scripted characters counted at 1/1.5 of their width while markup is on.
int StrokeTextWidth(std::string_view text);
// Moves the screen position by dx character widths along the text direction and dy character
// heights across it (of an "E" at the current font and size; dy > 0 moves down).
void MoveByTextCells(double dx, double dy);

// Plotter: all do nothing while no plot file is open.
// Called after PlotBegin, when P1 and P2 are final.
void InitPlotFonts();
void SetPlotTextDirection(double dx, double dy);
// As DrawStrokeText at the pen position; texts in fonts other than 1..3 are left out.
void PlotStrokeText(std::string_view text);
// StrokeTextWidth in plotter units; 0 while no plot file is open.
int PlotTextWidth(std::string_view text);
void PlotMoveByTextCells(double dx, double dy);

// Back to the start: no font read yet, both directions (1, 0), markup on.
void ResetStrokeText();

}  // namespace kurvomat
