// Writing and reading the saved graphic.
#include "kurvomat/storage/graphic_file.h"

#include <array>
#include <typeinfo>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/list_store.h"
#include "kurvomat/storage/obj_stream.h"
#include "kurvomat/storage/stored_types.h"

namespace kurvomat {

namespace {

// The bare base class has no drawing; a file holding one is damaged.
bool IsDrawableAnnotation(const ListNode& node) {
  // The cast accepts derived classes as well, and the exact type test then shuts out the base
  // class alone.
  return dynamic_cast<const Annotation*>(&node) != nullptr && typeid(node) != typeid(Annotation);
}

}  // namespace

bool& Version11Files() {
  static bool on = false;
  return on;
}

// The order of table, parameters and annotations is the format itself: RestoreGraphic reads them
// back in the same order, with nothing in the file to find a part by.
platform::WriteFailure StoreGraphic(std::string_view fileName, SpectrumTable& table,
                                    DisplayParams& params, ObjList& annotations) {
  ObjStream stream(fileName, StreamMode::Create);
  if (stream.IsError()) return stream.Failure();
  StoreSpectrumTable(table, stream);
  stream.Put(&params);
  StoreList(annotations, stream);
  // Closing can still record an error, so Failure is asked only after Finish; left to the
  // destructor, that error would be lost.
  stream.Finish();
  return stream.Failure();
}

bool RestoreGraphic(std::string_view fileName, bool version11, SpectrumTable& table,
                    DisplayParams& params, ObjList& annotations) {
  ObjStream stream(fileName, StreamMode::Read);
  if (stream.IsError()) return false;
  LoadSpectrumTable(table, stream, version11);
  // The old display record has no type index in front, so Get would take its first two bytes for
  // one; it is read as raw bytes instead.
  if (version11) {
    std::array<std::uint8_t, DisplayRecordSizeV11> record{};
    stream.Read(record.data(), record.size());
    // A record cut short would set every field to 0 (a shrink factor of 0, fonts of size 0).
    if (!stream.IsError()) {
      DisplayParamsV11 old;
      old.FromRecordV11(record);
      params.AssignFromV11(old);
    }
  } else {
    // Both record classes are accepted here. With null or an object of another class the
    // parameters keep their values, and loading goes on with the annotations.
    const std::unique_ptr<Object> object = stream.Get();
    if (object != nullptr && typeid(*object) == typeid(DisplayParams)) {
      params.FromRecord(static_cast<const DisplayParams&>(*object).ToRecord());
    } else if (object != nullptr && typeid(*object) == typeid(DisplayParamsV11)) {
      params.AssignFromV11(static_cast<const DisplayParamsV11&>(*object));
    }
  }
  // This runs even with the stream in error: the list is emptied first and Get then yields null,
  // so no old annotations remain beside the new spectra.
  LoadList(annotations, stream, IsDrawableAnnotation);
  return true;
}

platform::WriteFailure StoreGraphic(std::string_view fileName) {
  return StoreGraphic(fileName, TheSpectrumTable(), TheDisplayParams(), TheAnnotationList());
}

void RestoreGraphic(std::string_view fileName, bool& error) {
  error = !RestoreGraphic(fileName, Version11Files(), TheSpectrumTable(), TheDisplayParams(),
                          TheAnnotationList());
}

}  // namespace kurvomat
