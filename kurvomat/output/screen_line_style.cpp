// The screen line style of a spectrum line type.
#include "kurvomat/output/screen_line_style.h"

#include "platform/graphics.h"

namespace kurvomat {

void ScreenLineStyle(std::int16_t lineType) {
  using platform::LineStyle;
  switch (lineType) {
    case 0:
    case 4:
    case 5:
    case 6:
      // The type number itself is the bit pattern: 0 draws nothing, 4..6 a pixel or two in 16.
      platform::SetLineStyle(LineStyle::User, static_cast<std::uint16_t>(lineType), 1);
      break;
    case 1:
      platform::SetLineStyle(LineStyle::Dotted, platform::DottedPattern, 1);
      break;
    case 2:
      platform::SetLineStyle(LineStyle::Center, platform::CenterPattern, 1);
      break;
    case 3:
      platform::SetLineStyle(LineStyle::Dashed, platform::DashedPattern, 1);
      break;
    default:
      platform::SetLineStyle(LineStyle::Solid, 0xFFFF, 1);
      break;
  }
}

}  // namespace kurvomat
