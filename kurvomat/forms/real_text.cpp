// The texts in which reals are shown to the user.
#include "kurvomat/forms/real_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kurvomat/spectra/text_capacity.h"

namespace kurvomat {

namespace {

// Texts live in strings of at most 255 characters; wider requests would only be cut later.
constexpr int MaxWidth = static_cast<int>(TextCapacity);

std::string Format(const char* format, int precision, double v) {
  // Enough for every text up to MaxWidth; the heap is only the fallback.
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, v);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(n));
  std::vector<char> big(static_cast<std::size_t>(n) + 1);
  std::snprintf(big.data(), big.size(), format, precision, v);
  return std::string(big.data(), static_cast<std::size_t>(n));
}

}  // namespace

std::string SciRealText(double v, int w) {
  if (std::isnan(v)) return " NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : " INF";
  w = std::min(w, MaxWidth);
  const int digits = w >= 10 ? w - 8 : 2;
  // %e rounds in the last shown digit and already carries 9.99 into 1.0e+1.
  const std::string raw = Format("%.*e", digits - 1, std::fabs(v));
  const std::size_t e = raw.find('e');
  if (e == std::string::npos) return raw;
  const int exponent = std::atoi(raw.c_str() + e + 1);

  std::string text;
  text += (v < 0) ? '-' : ' ';  // -0.0 counts as zero: blank
  text += raw.substr(0, e);
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  char expDigits[16];
  std::snprintf(expDigits, sizeof expDigits, "%04d", std::abs(exponent));
  text += expDigits;
  return text;
}

std::string RealText(double v, int d) {
  d = std::clamp(d, 0, MaxWidth - 8);
  const double magnitude = std::fabs(v);
  if (magnitude > 0.001 && magnitude < 1000) return Format("%.*f", d, v);
  if (v == 0) return "0";
  return SciRealText(v, d + 8);
}

}  // namespace kurvomat
