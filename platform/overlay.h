// What the platform lays over the screen without touching the framebuffer or the text screen:
// a page of text (the programs' help) and a question on the bottom line (the window's close
// button). The window and screenshots show them over the picture; once taken away, the
// picture is exactly as it was.
#pragma once

#include <string>
#include <vector>

#include "platform/text_screen_image.h"

namespace platform {

// Lines of code page 437 text drawn from the top left over a black page. On the graphics
// screen with the 8 x 8 font (as many lines as the screen's height holds, 10 pixels apart),
// on the text screen with the 8 x 16 font (25 lines); longer lines are cut at the edge.
void ShowOverlayPage(std::vector<std::string> lines);
void HideOverlayPage();
// How many lines of a page the screen shows now.
int OverlayPageRows();

// A line of text in the strip at the bottom of the screen (on the graphics screen where the
// programs' help line stands, on the text screen its last row).
void ShowOverlayLine(std::string text);
void HideOverlayLine();
bool OverlayLineShown();

// Draws what is shown over a captured screen.
void ApplyOverlay(ScreenImage& image);

}  // namespace platform
