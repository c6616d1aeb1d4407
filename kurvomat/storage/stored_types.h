// Store and load procedures of the classes kept in saved graphics and the settings file, and
// their registration in the order that gives the stored type indices.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kurvomat {

class BaseStream;
class SpectrumTable;

// Type indices stored in files.
enum class StoredType : std::uint16_t {
  SpectrumTable = 1,
  DataPoint = 2,
  DisplayParamsV11 = 3,
  Annotation = 4,
  XValueMark = 5,
  YValueMark = 6,
  TextLabel = 7,
  Arrow = 8,
  XAxisTitle = 9,
  YAxisTitle = 10,
  ObsoleteXAxisText = 11,
  ObsoleteYAxisText = 12,
  DisplayParams = 13,
};
inline constexpr std::uint16_t StoredTypeCount = 13;

inline constexpr std::size_t SpectrumRecordSize = 152;
inline constexpr std::size_t TableBlockSize = 2 + 40 * SpectrumRecordSize;  // 6082
inline constexpr std::size_t TableBlockSizeV11 = TableBlockSize + 2;
inline constexpr std::size_t PointPayloadSize = 24;
inline constexpr std::size_t AnnotationPayloadSize = 34;

// Registers the 13 stored classes in index order.
void RegisterStoredTypes(BaseStream& stream);

// The table block (count and the 40 spectrum records; 2 more ignored bytes in the 1.1 form),
// then the point list of every slot.
void StoreSpectrumTable(SpectrumTable& table, BaseStream& stream, bool version11 = false);
// Reads over the table: count (cut to 0 .. 40) and the parameters of all 40 slots, then each
// slot's points (only data points; anything else ends that slot's list).
void LoadSpectrumTable(SpectrumTable& table, BaseStream& stream, bool version11 = false);

}  // namespace kurvomat
