// The typed object stream's base: registry, status, Put and Get.
#include "kurvomat/storage/base_stream.h"

#include "kurvomat/spectra/byte_order.h"

namespace kurvomat {

namespace {
// A table holds point lists: two levels are all a sound file needs.
constexpr int MaxGetDepth = 4;
}  // namespace

void BaseStream::Error(int code) {
  if (status == 0) status = code;
}

void BaseStream::Register(const std::type_info& classId, StoreProc store, LoadProc load) {
  types.push_back(TypeEntry{std::type_index(classId), store, load});
  lastClass = nullptr;
}

std::uint16_t BaseStream::TypeIndexOf(const std::type_info& classId) {
  if (lastClass == &classId) return lastIndex;
  const std::type_index wanted(classId);
  std::uint16_t found = 0;
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (types[i].id == wanted) {
      found = static_cast<std::uint16_t>(i + 1);
      break;
    }
  }
  lastClass = &classId;
  lastIndex = found;
  return found;
}

void BaseStream::WriteU16(std::uint16_t v) {
  std::uint8_t bytes[2];
  PutLe16(bytes, v);
  Write(bytes, sizeof bytes);
}

std::uint16_t BaseStream::ReadU16() {
  std::uint8_t bytes[2];
  Read(bytes, sizeof bytes);
  return GetLe16(bytes);
}

void BaseStream::Put(const Object* object) {
  const std::uint16_t index = object == nullptr ? 0 : TypeIndexOf(typeid(*object));
  WriteU16(index);
  if (index != 0) types[index - 1].store(*object, *this);
}

std::unique_ptr<Object> BaseStream::Get() {
  const std::uint16_t index = ReadU16();
  if (status != 0 || index == 0 || index > types.size()) return nullptr;
  if (getDepth >= MaxGetDepth) return nullptr;
  ++getDepth;
  std::unique_ptr<Object> object = types[index - 1].load(*this);
  --getDepth;
  // A payload cut short would arrive as zeros; such an object is not delivered at all.
  if (status != 0) return nullptr;
  return object;
}

}  // namespace kurvomat
