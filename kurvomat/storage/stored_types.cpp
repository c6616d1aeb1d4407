// Store and load procedures of the stored classes, and their registration.
#include "kurvomat/storage/stored_types.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/byte_order.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/base_stream.h"
#include "kurvomat/storage/list_store.h"

namespace kurvomat {

namespace {

// Spectrum record (152 bytes):
//   0 20 list header (zeros; ignored on reading)   58  2 plot symbol, string of capacity 1
//  20  8 x offset        28  8 y offset            60  8 smoothing interval
//  36  8 x multiplier    44  8 y multiplier        68  2 spline points (unsigned)
//  52  2 x column        54  2 y column            70  2 spline line style
//  56  2 line style                                72 80 file name, string of capacity 79
void EncodeSpectrum(const Spectrum& s, std::uint8_t* r) {
  std::fill(r, r + SpectrumRecordSize, std::uint8_t{0});
  PutReal(r + 20, s.xOffset);
  PutReal(r + 28, s.yOffset);
  PutReal(r + 36, s.xMultiplier);
  PutReal(r + 44, s.yMultiplier);
  PutLe16(r + 52, static_cast<std::uint16_t>(s.xColumn));
  PutLe16(r + 54, static_cast<std::uint16_t>(s.yColumn));
  PutLe16(r + 56, static_cast<std::uint16_t>(s.lineStyle));
  r[58] = 1;
  r[59] = static_cast<std::uint8_t>(s.plotSymbol);
  PutReal(r + 60, s.smoothing);
  PutLe16(r + 68, s.splinePoints);
  PutLe16(r + 70, static_cast<std::uint16_t>(s.splineLineStyle));
  PutString(r + 72, FileNameCapacity, s.fileName);
}

void DecodeSpectrum(const std::uint8_t* r, Spectrum& s) {
  s.xOffset = GetReal(r + 20);
  s.yOffset = GetReal(r + 28);
  s.xMultiplier = GetReal(r + 36);
  s.yMultiplier = GetReal(r + 44);
  s.xColumn = static_cast<std::int16_t>(GetLe16(r + 52));
  s.yColumn = static_cast<std::int16_t>(GetLe16(r + 54));
  s.lineStyle = static_cast<std::int16_t>(GetLe16(r + 56));
  // An empty symbol string means no symbol, like a blank.
  s.plotSymbol = r[58] == 0 ? ' ' : static_cast<char>(r[59]);
  s.smoothing = GetReal(r + 60);
  s.splinePoints = GetLe16(r + 68);
  s.splineLineStyle = static_cast<std::int16_t>(GetLe16(r + 70));
  s.fileName = GetString(r + 72, FileNameCapacity);
}

bool IsDataPoint(const ListNode& node) { return typeid(node) == typeid(DataPoint); }

// Point payload (24 bytes): x, y, sigma.
void EncodePoint(const DataPoint& point, std::uint8_t* payload) {
  PutReal(payload, point.x);
  PutReal(payload + 8, point.y);
  PutReal(payload + 16, point.sigma());
}

void StorePoint(const Object& object, BaseStream& stream) {
  std::uint8_t payload[PointPayloadSize];
  EncodePoint(static_cast<const DataPoint&>(object), payload);
  stream.Write(payload, sizeof payload);
}

// A spectrum's points exactly as StoreList writes them (type index and payload each, the list's
// current position moved along, a null at the end), handed to the stream a few hundred at a
// time: a million points would otherwise be two million small writes.
void StorePoints(Spectrum& points, BaseStream& stream) {
  const std::uint16_t index = stream.TypeIndexOf(typeid(DataPoint));
  if (index == 0) {
    StoreList(points, stream);
    return;
  }
  constexpr std::size_t RecordSize = 2 + PointPayloadSize;
  std::array<std::uint8_t, 256 * RecordSize> buffer;
  std::size_t used = 0;
  points.First();
  const std::uint32_t n = points.Count();
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint8_t* record = buffer.data() + used;
    PutLe16(record, index);
    EncodePoint(*points.CurrentPoint(), record + 2);
    used += RecordSize;
    if (used == buffer.size()) {
      stream.Write(buffer.data(), used);
      used = 0;
    }
    points.Next();
  }
  if (used > 0) stream.Write(buffer.data(), used);
  stream.Put(nullptr);
}

std::unique_ptr<Object> LoadPoint(BaseStream& stream) {
  std::uint8_t payload[PointPayloadSize];
  stream.Read(payload, sizeof payload);
  return std::make_unique<DataPoint>(GetReal(payload), GetReal(payload + 8),
                                     GetReal(payload + 16));
}

void StoreTable(const Object& object, BaseStream& stream) {
  // The table is the program's own live object; storing walks its lists.
  StoreSpectrumTable(const_cast<SpectrumTable&>(static_cast<const SpectrumTable&>(object)),
                     stream);
}

std::unique_ptr<Object> LoadTable(BaseStream& stream) {
  auto table = std::make_unique<SpectrumTable>();
  LoadSpectrumTable(*table, stream);
  return table;
}

// The type tag at offset 0 of a display record is written as zeros and ignored on reading.
void StoreDisplayV11(const Object& object, BaseStream& stream) {
  const auto record = static_cast<const DisplayParamsV11&>(object).ToRecordV11();
  stream.Write(record.data(), record.size());
}

std::unique_ptr<Object> LoadDisplayV11(BaseStream& stream) {
  std::array<std::uint8_t, DisplayRecordSizeV11> record{};
  stream.Read(record.data(), record.size());
  auto params = std::make_unique<DisplayParamsV11>();
  params->FromRecordV11(record);
  return params;
}

void StoreDisplay(const Object& object, BaseStream& stream) {
  const auto record = static_cast<const DisplayParams&>(object).ToRecord();
  stream.Write(record.data(), record.size());
}

std::unique_ptr<Object> LoadDisplay(BaseStream& stream) {
  std::array<std::uint8_t, DisplayRecordSize> record{};
  stream.Read(record.data(), record.size());
  auto params = std::make_unique<DisplayParams>();
  params->FromRecord(record);
  return params;
}

// Annotation payload (34 bytes), then the text when the marker is not all zero:
//   0 8 x      8 8 y      16 8 angle      24 2 reserved (ignored on reading)
//  26 2 hJustify          28 2 vJustify   30 4 text marker
//  34 1+L the text: length byte L and L characters
void StoreAnnotation(const Object& object, BaseStream& stream) {
  const auto& a = static_cast<const Annotation&>(object);
  std::uint8_t payload[AnnotationPayloadSize] = {};
  PutReal(payload, a.x);
  PutReal(payload + 8, a.y);
  PutReal(payload + 16, a.angle);
  PutLe16(payload + 26, static_cast<std::uint16_t>(a.hJustify));
  PutLe16(payload + 28, static_cast<std::uint16_t>(a.vJustify));
  if (a.hasText) payload[30] = 1;
  stream.Write(payload, sizeof payload);
  if (!a.hasText) return;
  const std::size_t length = std::min(a.text.size(), TextCapacity);
  const auto lengthByte = static_cast<std::uint8_t>(length);
  stream.Write(&lengthByte, 1);
  if (length > 0) stream.Write(a.text.data(), length);
}

template <class T>
std::unique_ptr<Object> LoadAnnotation(BaseStream& stream) {
  auto a = std::make_unique<T>();
  std::uint8_t payload[AnnotationPayloadSize];
  stream.Read(payload, sizeof payload);
  a->x = GetReal(payload);
  a->y = GetReal(payload + 8);
  a->angle = GetReal(payload + 16);
  a->hJustify = static_cast<std::int16_t>(GetLe16(payload + 26));
  a->vJustify = static_cast<std::int16_t>(GetLe16(payload + 28));
  if (GetLe32(payload + 30) != 0) {
    std::uint8_t length = 0;
    stream.Read(&length, 1);
    std::array<char, 256> characters{};
    stream.Read(characters.data(), length);
    a->text.assign(characters.data(), length);
    a->hasText = true;
  }
  return a;
}

}  // namespace

void RegisterStoredTypes(BaseStream& stream) {
  stream.Register(typeid(SpectrumTable), StoreTable, LoadTable);
  stream.Register(typeid(DataPoint), StorePoint, LoadPoint);
  stream.Register(typeid(DisplayParamsV11), StoreDisplayV11, LoadDisplayV11);
  stream.Register(typeid(Annotation), StoreAnnotation, LoadAnnotation<Annotation>);
  stream.Register(typeid(XValueMark), StoreAnnotation, LoadAnnotation<XValueMark>);
  stream.Register(typeid(YValueMark), StoreAnnotation, LoadAnnotation<YValueMark>);
  stream.Register(typeid(TextLabel), StoreAnnotation, LoadAnnotation<TextLabel>);
  stream.Register(typeid(Arrow), StoreAnnotation, LoadAnnotation<Arrow>);
  stream.Register(typeid(XAxisTitle), StoreAnnotation, LoadAnnotation<XAxisTitle>);
  stream.Register(typeid(YAxisTitle), StoreAnnotation, LoadAnnotation<YAxisTitle>);
  stream.Register(typeid(ObsoleteXAxisText), StoreAnnotation, LoadAnnotation<ObsoleteXAxisText>);
  stream.Register(typeid(ObsoleteYAxisText), StoreAnnotation, LoadAnnotation<ObsoleteYAxisText>);
  stream.Register(typeid(DisplayParams), StoreDisplay, LoadDisplay);
}

void StoreSpectrumTable(SpectrumTable& table, BaseStream& stream, bool version11) {
  std::array<std::uint8_t, TableBlockSizeV11> block{};
  PutLe16(block.data(), static_cast<std::uint16_t>(table.count));
  for (int i = 0; i < MaxSpectra; ++i) {
    EncodeSpectrum(table.slots[static_cast<std::size_t>(i)],
                   block.data() + 2 + static_cast<std::size_t>(i) * SpectrumRecordSize);
  }
  stream.Write(block.data(), version11 ? TableBlockSizeV11 : TableBlockSize);
  for (Spectrum& slot : table.slots) StorePoints(slot, stream);
}

void LoadSpectrumTable(SpectrumTable& table, BaseStream& stream, bool version11) {
  std::array<std::uint8_t, TableBlockSizeV11> block{};
  stream.Read(block.data(), version11 ? TableBlockSizeV11 : TableBlockSize);
  const auto count = static_cast<std::int16_t>(GetLe16(block.data()));
  table.count = std::clamp<std::int16_t>(count, 0, MaxSpectra);
  for (int i = 0; i < MaxSpectra; ++i) {
    Spectrum& slot = table.slots[static_cast<std::size_t>(i)];
    DecodeSpectrum(block.data() + 2 + static_cast<std::size_t>(i) * SpectrumRecordSize, slot);
  }
  for (Spectrum& slot : table.slots) LoadList(slot, stream, IsDataPoint);
}

}  // namespace kurvomat
