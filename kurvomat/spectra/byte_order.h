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

// On a little-endian machine the stored bytes are the value's own bytes.
template <class T>
inline void PutLe(std::uint8_t* out, T v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &v, sizeof v);
  } else {
    for (std::size_t i = 0; i < sizeof v; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
}
template <class T>
inline T GetLe(const std::uint8_t* in) {
  T v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, in, sizeof v);
  } else {
    for (std::size_t i = sizeof v; i-- > 0;) v = static_cast<T>((v << 8) | in[i]);
  }
  return v;
}

inline void PutLe16(std::uint8_t* out, std::uint16_t v) { PutLe(out, v); }
inline void PutLe32(std::uint8_t* out, std::uint32_t v) { PutLe(out, v); }
inline void PutLe64(std::uint8_t* out, std::uint64_t v) { PutLe(out, v); }
inline void PutReal(std::uint8_t* out, double v) { PutLe64(out, std::bit_cast<std::uint64_t>(v)); }

inline std::uint16_t GetLe16(const std::uint8_t* in) { return GetLe<std::uint16_t>(in); }
inline std::uint32_t GetLe32(const std::uint8_t* in) { return GetLe<std::uint32_t>(in); }
inline std::uint64_t GetLe64(const std::uint8_t* in) { return GetLe<std::uint64_t>(in); }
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
