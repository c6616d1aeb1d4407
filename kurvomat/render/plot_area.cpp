// The program's current plot rectangle.
#include "kurvomat/render/plot_area.h"

namespace kurvomat {

PlotArea& ThePlotArea() {
  static PlotArea area;
  return area;
}

}  // namespace kurvomat
