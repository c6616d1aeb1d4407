// The typed object stream's base: the type registry, the status code, and Put/Get of objects
// by their 16-bit type index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "kurvomat/spectra/object.h"

namespace kurvomat {

class BaseStream;

using StoreProc = void (*)(const Object& object, BaseStream& stream);
using LoadProc = std::unique_ptr<Object> (*)(BaseStream& stream);

// Status codes besides the DOS error codes of the file handle.
inline constexpr int StreamShortRead = 100;       // an unbuffered read delivered fewer bytes
inline constexpr int StreamShortWriteOrEof = 101;  // a short write, or a buffered read at the end

enum class SeekOrigin { Begin, Current, End };

// Errors are recorded, never thrown: status keeps the first error code, later operations do
// nothing, reads deliver zeros and Get delivers null.
class BaseStream {
 public:
  BaseStream() = default;
  virtual ~BaseStream() = default;
  BaseStream(const BaseStream&) = delete;
  BaseStream& operator=(const BaseStream&) = delete;

  // Records the first error; a later one is dropped.
  virtual void Error(int code);
  virtual void Flush() {}
  // Position of the next byte of the stream; -1 on error.
  virtual std::int64_t GetPos() = 0;
  // Fills the destination with count bytes; with any error the whole destination is zeros.
  virtual void Read(void* destination, std::size_t count) = 0;
  // Calls Register once per stored type; the order gives the type indices in files.
  virtual void RegisterTypes() {}
  virtual void Seek(std::int64_t position, SeekOrigin origin) = 0;
  virtual void Write(const void* source, std::size_t count) = 0;

  void Register(const std::type_info& classId, StoreProc store, LoadProc load);
  // Writes the object's type index (0 for null or an unregistered class) and, for a
  // registered class, its payload.
  void Put(const Object* object);
  // Reads a type index and constructs an object of that type from its payload; null for
  // index 0, an index beyond the registry, and once the stream is in error (also when the
  // error happened while the payload was read).
  std::unique_ptr<Object> Get();

  bool IsError() const { return status != 0; }
  int Status() const { return status; }
  std::uint16_t TypeCount() const { return static_cast<std::uint16_t>(types.size()); }
  // 1-based index of a registered class, 0 when it is not registered.
  std::uint16_t TypeIndexOf(const std::type_info& classId);

  // Little-endian fields.
  void WriteU16(std::uint16_t v);
  std::uint16_t ReadU16();

 protected:
  int status = 0;

 private:
  struct TypeEntry {
    std::type_index id;
    StoreProc store;
    LoadProc load;
  };
  std::vector<TypeEntry> types;
  // Consecutive Puts are mostly of one class (the points of a list).
  const std::type_info* lastClass = nullptr;
  std::uint16_t lastIndex = 0;
  // Objects whose payload holds further objects nest Get calls; a damaged file must not
  // nest them deep enough to exhaust the stack.
  int getDepth = 0;
};

}  // namespace kurvomat
