// Little-endian fields and length-prefixed strings inside stored records.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace kurvomat {

inline void PutLe16(std::uint8_t* out, std::uint16_t v) {
  out[0] = static_cast<std::uint8_t>(v);
  out[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutLe32(std::uint8_t* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutLe64(std::uint8_t* out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutReal(std::uint8_t* out, double v) { PutLe64(out, std::bit_cast<std::uint64_t>(v)); }

inline std::uint16_t GetLe16(const std::uint8_t* in) {
  return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}
inline std::uint32_t GetLe32(const std::uint8_t* in) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | in[i];
  return v;
}
inline std::uint64_t GetLe64(const std::uint8_t* in) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | in[i];
  return v;
}
inline double GetReal(const std::uint8_t* in) { return std::bit_cast<double>(GetLe64(in)); }

// A string field of capacity n: a length byte and n character bytes; the bytes behind the
// text are written as zeros. A longer text is cut to the capacity.
inline void PutString(std::uint8_t* out, std::size_t capacity, std::string_view text) {
  const std::size_t length = text.size() < capacity ? text.size() : capacity;
  out[0] = static_cast<std::uint8_t>(length);
  std::memset(out + 1, 0, capacity);
  if (length > 0) std::memcpy(out + 1, text.data(), length);
}
// A length byte above the capacity (a damaged file) is cut to the capacity.
inline std::string GetString(const std::uint8_t* in, std::size_t capacity) {
  std::size_t length = in[0];
  if (length > capacity) length = capacity;
  return std::string(reinterpret_cast<const char*>(in + 1), length);
}

}  // namespace kurvomat
