// Reading and writing the settings file.
#include "kurvomat/storage/settings_file.h"

#include <typeinfo>

#include "kurvomat/render/display_params.h"
#include "kurvomat/storage/obj_stream.h"

namespace kurvomat {

// Restores the display parameters from the object at the start of a stream and saves them the same
// way. Loading sets the defaults first, so an unreadable file or an object of another class leaves
// those defaults standing.
void LoadSettings(DisplayParams& params, std::string_view fileName) {
  params.Init();
  {
    ObjStream stream(fileName, StreamMode::Read);
    if (!stream.IsError()) {
      const std::unique_ptr<Object> object = stream.Get();
      if (object != nullptr && typeid(*object) == typeid(DisplayParams)) {
        params.FromRecord(static_cast<const DisplayParams&>(*object).ToRecord());
      } else if (object != nullptr && typeid(*object) == typeid(DisplayParamsV11)) {
        params.AssignFromV11(static_cast<const DisplayParamsV11&>(*object));
      }
    }
  }
  params.PlotFileName.clear();
  params.XLog = false;
  params.YLog = false;
}

platform::WriteFailure SaveSettings(DisplayParams& params, std::string_view fileName) {
  ObjStream stream(fileName, StreamMode::Create);
  if (stream.IsError()) return stream.Failure();
  stream.Put(&params);
  // Finish must come before Failure is asked, or an error met while completing the file would be
  // missing from the result.
  stream.Finish();
  return stream.Failure();
}

void LoadSettings() { LoadSettings(TheDisplayParams()); }

}  // namespace kurvomat
