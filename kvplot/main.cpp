// kvplot IN OUT: converts an HPGL plot file to PDF, SVG or PNG.
#include <string>
#include <vector>

#include "kvplot/kvplot.h"

int main(int argc, char** argv) {
  return kvplot::Run(std::vector<std::string>(argv + 1, argv + argc));
}
