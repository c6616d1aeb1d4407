// The plotter's object stream: a buffered file stream that knows the stored classes.
#pragma once

#include <cstddef>
#include <string_view>

#include "kurvomat/storage/file_stream.h"

namespace kurvomat {

inline constexpr std::size_t StreamBufferSize = 1024;

// Created for one file operation: construct, test Status(), Put or Get, destroy (or Finish
// to learn whether the file was completed).
class ObjStream final : public BufferedFileStream {
 public:
  ObjStream(std::string_view fileName, StreamMode mode,
            std::size_t bufferSize = StreamBufferSize);
  ~ObjStream() override = default;

  void RegisterTypes() override;
};

}  // namespace kurvomat
