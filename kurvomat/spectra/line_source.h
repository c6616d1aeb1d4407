// Lines of a text file as views into a large buffer: the data reader's input, without a copy
// or an allocation per line.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace kurvomat {

// Bytes of a read buffer are written by the reads before they are looked at, so a new or
// grown buffer is left as the allocator gives it: zeroing it would touch every page of it,
// which costs more than reading a small file.
template <class T>
struct UnfilledAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnfilledAllocator<U>;
  };
  UnfilledAllocator() = default;
  template <class U>
  explicit UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      ::new (static_cast<void*>(p)) U;
    } else {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  }
};
using ReadBuffer = std::vector<char, UnfilledAllocator<char>>;

// A line ends at LF, CR LF or a lone CR; a Ctrl-Z ends the file (what follows it is not
// text). Lines are delivered whole: a line longer than the buffer makes the buffer grow. A
// UTF-8 byte-order mark at the start of the file is skipped.
class LineSource {
 public:
  // 128 KiB: each page of the buffer costs a fault the first time a read fills it, and a
  // larger buffer saves no more than a few system calls on a large file.
  explicit LineSource(std::size_t bufferSize = 128 << 10);
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  platform::DosError Open(std::string_view name);
  // The next line without its end; the view stays valid until the next call. False at the
  // end of the file.
  bool Next(std::string_view& line) {
    // The usual case inline: an LF-ended line inside the buffer, before any CR or Ctrl-Z.
    if (plainUpTo > pos) {
      const char* start = buffer.data() + pos;
      const void* lf = std::memchr(start, '\n', plainUpTo - pos);
      if (lf != nullptr) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
        line = std::string_view(start, length);
        pos += length + 1;
        return true;
      }
    }
    return NextSlow(line);
  }
  void Close() { file.Close(); }

 private:
  bool NextSlow(std::string_view& line);
  // Moves the unread bytes to the front and reads more; false when no byte is left at all.
  bool Refill();
  // The position of the first line end (LF, CR, Ctrl-Z) at or after from, or end.
  std::size_t FindLineEnd(std::size_t from);
  void SkipLineFeedAfterCr();

  platform::FileHandle file;
  ReadBuffer buffer;
  std::size_t pos = 0;
  std::size_t end = 0;
  bool fileDone = false;     // the handle has no more bytes
  bool stopped = false;      // a Ctrl-Z was met
  bool atStart = false;      // nothing was delivered yet: a byte-order mark may come
  bool afterCr = false;      // a CR ended the last line at the end of the buffer
  // Cached positions of the next CR and Ctrl-Z (end: none up to the end of the buffer).
  std::size_t nextCr = 0;
  std::size_t nextCtrlZ = 0;
  bool crKnown = false;
  bool ctrlZKnown = false;
  // Bytes before this position hold no CR and no Ctrl-Z, and no state is pending.
  std::size_t plainUpTo = 0;
};

}  // namespace kurvomat
