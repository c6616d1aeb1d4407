// The plotter's object stream.
#include "kurvomat/storage/obj_stream.h"

#include "kurvomat/storage/stored_types.h"

namespace kurvomat {

// Opens the file through the base class, then registers the stored classes so Put and Get can use
// them.
ObjStream::ObjStream(std::string_view fileName, StreamMode mode, std::size_t bufferSize)
    : BufferedFileStream(fileName, mode, bufferSize) {
  RegisterTypes();
}

void ObjStream::RegisterTypes() { RegisterStoredTypes(*this); }

}  // namespace kurvomat
