// The conversions of number_text.h taken the long way, digit by digit, whatever the number:
// the reference that the usual short way is tested against. For tests only: no program
// calls these.
#pragma once

#include <cstddef>
#include <string_view>

namespace termwerk {

long double ScanRealTheLongWay(std::string_view text, std::size_t& length, bool convert);
double ScanStoredRealTheLongWay(std::string_view text, std::size_t& length, bool& overflow);

}  // namespace termwerk
