// Object streams on a file: the unbuffered file stream and the buffered one in front of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <memory>

#include "kurvomat/storage/base_stream.h"
#include "platform/files.h"

namespace kurvomat {

enum class StreamMode {
  Create,  // an existing file is replaced, through a temporary that is renamed over it at Finish
  Read,    // read-only access
};

// A stream on a file handle. Opening never throws: a failure leaves the handle closed and
// the DOS error code in the status, to be tested right after construction.
class FileStream : public BaseStream {
 public:
  FileStream(std::string_view fileName, StreamMode mode);
  ~FileStream() override;

  std::int64_t GetPos() override;
  // Fewer bytes than asked: status 100.
  void Read(void* destination, std::size_t count) override;
  void Seek(std::int64_t position, SeekOrigin origin) override;
  // Fewer bytes written than asked: the handle's code, else status 101.
  void Write(const void* source, std::size_t count) override;

  // Flushes and closes the file; returns the status afterwards (0: the file is complete). A
  // created file replaces its target only when nothing went wrong; otherwise the previous
  // file stays as it was. Later calls do nothing.
  int Finish();
  bool IsOpen() const { return handle.IsOpen(); }
  // What went wrong, for a report: none while the status is 0. A status the stream set
  // itself (a short write) counts as a write fault.
  [[nodiscard]] platform::WriteFailure Failure() const;

 protected:
  // Up to count bytes at the file position; 0 at the end. A read error sets the status.
  std::size_t ReadRaw(void* destination, std::size_t count);
  bool WriteRaw(const void* source, std::size_t count);
  bool SeekRaw(std::int64_t position);
  std::int64_t filePos = 0;

 private:
  platform::FileHandle handle;
  StreamMode mode;
  std::string name;
};

// A buffer in front of the handle: the buffer is empty (bufPos = bufEnd = 0), holds read-ahead
// (bufPos < bufEnd) or holds output (bufPos > bufEnd = 0).
class BufferedFileStream : public FileStream {
 public:
  BufferedFileStream(std::string_view fileName, StreamMode mode, std::size_t bufferSize);
  ~BufferedFileStream() override;

  // Writes pending output, or gives back unread read-ahead by moving the file position back.
  void Flush() override;
  std::int64_t GetPos() override;
  // The end of the file: status 101.
  void Read(void* destination, std::size_t count) override;
  void Seek(std::int64_t position, SeekOrigin origin) override;
  void Write(const void* source, std::size_t count) override;

 private:
  bool WriteOutBuffer();
  void GiveBackReadAhead();

  std::size_t bufSize;
  // Not zeroed: only bytes read into it or put there are ever taken out, and a settings file
  // that does not exist should not cost the faults of a whole buffer.
  std::unique_ptr<std::uint8_t[]> buffer;
  std::size_t bufPos = 0;
  std::size_t bufEnd = 0;
};

}  // namespace kurvomat
