// The plotter's object stream: a buffered file stream that knows the stored classes.
#pragma once

#include <cstddef>
#include <string_view>

#include "kurvomat/storage/file_stream.h"

namespace kurvomat {

// The stream semantics hold for any buffer size; 64 KiB keeps a graphic of a million points
// at a few hundred system calls (1 KiB buffers made writing it syscall-bound).
inline constexpr std::size_t StreamBufferSize = 65536;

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
