// Guard for the temporary markers of the editing tools: exclusive-or drawing in one colour
// with solid thin lines, and the drawing state of before put back when the marker is done.
#pragma once

#include "platform/graphics.h"

namespace kurvomat {

// Drawing a marker twice through this guard restores every pixel, since an exclusive-or
// line touches each pixel once. The viewport, position, colour, line settings and write mode
// that were in effect are restored at the end, so the marker leaves the caller's drawing as
// it found it (the callers draw in copy mode, so that is what they get back).
class XorDrawing {
 public:
  explicit XorDrawing(int colour)
      : viewPort(platform::GetViewSettings()),
        x(platform::GetX()),
        y(platform::GetY()),
        oldColour(platform::GetColor()),
        line(platform::GetLineSettings()),
        mode(platform::GetWriteMode()) {
    platform::SetColor(colour);
    platform::SetLineStyle(platform::LineStyle::Solid, 0xFFFF, 1);
    platform::SetWriteMode(platform::WriteMode::Xor);
  }
  ~XorDrawing() {
    platform::SetWriteMode(mode);
    platform::SetLineStyle(line.style, line.pattern, line.thickness);
    platform::SetColor(oldColour);
    platform::SetViewPort(viewPort.left, viewPort.top, viewPort.right, viewPort.bottom,
                          viewPort.clip);
    platform::MoveTo(x, y);
  }
  XorDrawing(const XorDrawing&) = delete;
  XorDrawing& operator=(const XorDrawing&) = delete;

 private:
  platform::ViewPort viewPort;
  int x;
  int y;
  int oldColour;
  platform::LineSettings line;
  platform::WriteMode mode;
};

}  // namespace kurvomat
