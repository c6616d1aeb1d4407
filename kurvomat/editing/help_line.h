// The key help line at the bottom of the graphics screen: which keys do what in the current
// state, and the two messages that wait for an answer.
#pragma once

#include <cstdint>
#include <string_view>

namespace kurvomat {

// The types of help line; each selects a fixed key text written after the prefix.
inline constexpr std::int16_t HelpMainKeys = 0;         // function keys of the main loop
inline constexpr std::int16_t HelpPickKeys = 1;         // choosing an annotation or spectrum
inline constexpr std::int16_t HelpPositionKeys = 2;     // moving the crosshair
inline constexpr std::int16_t HelpTypingKeys = 3;       // typing an annotation text
inline constexpr std::int16_t HelpRotateKeys = 4;       // turning an annotation
inline constexpr std::int16_t HelpCtrlKeys = 5;         // while a Ctrl key is held
inline constexpr std::int16_t HelpIntegralRefused = 16;  // waits for Esc
inline constexpr std::int16_t HelpOverwriteQuestion = 32;  // waits for J, N or Esc

// Clears the strip at the bottom of the screen and writes prefix and key text there in the
// 8 x 8 bitmap font, in white; a text too long for the screen is cut at its right edge.
// Types 16..31 then wait for Esc and return -1; types 32 and above wait for J (1), N (0) or
// Esc (-1), letters in either case, other keys ignored; every other type returns 1 at once
// (an unknown type writes only the prefix). Afterwards the viewport is the plot rectangle
// without clipping, whatever it was before.
std::int16_t ShowHelpLine(std::string_view prefix, std::int16_t type);

}  // namespace kurvomat
