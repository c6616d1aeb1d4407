// A small demonstration of the platform layer without a window: graphics mode, a few lines
// and texts, and a screenshot written to the file named on the command line.
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "platform/program_start.h"
#include "platform/screenshot.h"

// Runs one straight pass: start the platform, check for exactly one argument, enter graphics, draw
// a frame, four lines and two texts, then save the picture. Each failure has its own status: 1 for
// start or usage, 3 for graphics, 2 for the screenshot. The video variable is set before the first
// platform call, replacing any value from the environment.
int main(int argc, char** argv) {
  setenv("KURVOMAT_VIDEO", "headless", 1);
  if (!platform::StartProgram(argc, argv)) return 1;
  if (platform::ParamCount() != 1) {
    platform::StdErr("Aufruf: platform_demo <Bild.png>\n");
    platform::Halt(1);
  }
  if (!platform::EnterGraphics()) {
    platform::StdErr("Graphiktreiberfehler!\n");
    platform::Halt(3);
  }
  using platform::LineStyle;
  int maxX = platform::GetMaxX(), maxY = platform::GetMaxY();
  platform::SetColor(15);
  platform::Rectangle(0, 0, maxX, maxY);
  const LineStyle styles[] = {LineStyle::Solid, LineStyle::Dotted, LineStyle::Center,
                              LineStyle::Dashed};
  // Each line starts and ends 40 pixels below the one before: the left ends run from y = 60 to
  // 180, in colours 9 to 12.
  for (int i = 0; i < 4; ++i) {
    platform::SetColor(9 + i);
    platform::SetLineStyle(styles[i], 0, i == 0 ? 3 : 1);
    platform::Line(40, 60 + 40 * i, maxX - 40, maxY - 200 + 40 * i);
  }
  platform::SetLineStyle(LineStyle::Solid, 0, 1);
  platform::SetColor(14);
  platform::SetTextJustify(1, 1);
  platform::SetTextStyle(1, 0, 2);
  platform::OutTextXY(maxX / 2, 32, "Kurvomat");
  platform::SetTextStyle(0, 0, 1);
  // The literal is split because a hex escape takes every hex digit after it, so an adjoining "e"
  // would become part of \xE1.
  platform::OutTextXY(maxX / 2, maxY - 20, "Gr\x81\xE1" "e von der Plattform");

  std::string path = platform::ParamStr(1);
  if (!platform::WriteScreenshot(path)) {
    platform::StdErr("Bild nicht geschrieben: " + path + "\n");
    platform::Halt(2);
  }
  // The maxima are the last coordinates counted from 0, so a maxX of 639 means a width of 640.
  platform::StdOut("Bild geschrieben: " + path + " (" + std::to_string(maxX + 1) + " x " +
                   std::to_string(maxY + 1) + ")\n");
  platform::Halt(0);
}
