// Object streams on a file, unbuffered and buffered.
#include "kurvomat/storage/file_stream.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace kurvomat {

namespace {

// The handle's own code wins; the fallback stands in only when the handle reports no error, as
// after a seek to a negative position that never reached it.
int CodeOf(platform::DosError error, int fallback) {
  return error == platform::DosError::None ? fallback : static_cast<int>(error);
}

}  // namespace

FileStream::FileStream(std::string_view fileName, StreamMode streamMode)
    : mode(streamMode), name(fileName) {
  const platform::DosError error =
      mode == StreamMode::Create ? handle.Create(fileName) : handle.OpenRead(fileName);
  // The code is recorded before the handle is abandoned, so the status is already set when the
  // constructor returns and each later read, write or seek stops at it.
  if (error != platform::DosError::None) {
    Error(static_cast<int>(error));
    handle.Abandon();
  }
}

FileStream::~FileStream() { Finish(); }

int FileStream::Finish() {
  if (!handle.IsOpen()) return status;
  // Flushing can itself fail, so the status is tested only afterwards: output that could not be
  // written must lead to Abandon, not to Close.
  Flush();
  if (mode == StreamMode::Create && status != 0) {
    handle.Abandon();
  } else {
    const platform::DosError error = handle.Close();
    if (error != platform::DosError::None) Error(static_cast<int>(error));
  }
  return status;
}

platform::WriteFailure FileStream::Failure() const {
  if (status == 0) return std::nullopt;
  if (platform::WriteFailure failure = handle.Failure()) return failure;
  return platform::FileFailure{platform::DosError::WriteFault, 0, name,
                               platform::FileFailure::Stage::Write};
}

std::size_t FileStream::ReadRaw(void* destination, std::size_t count) {
  const std::size_t got =
      handle.Read(std::span<std::uint8_t>(static_cast<std::uint8_t*>(destination), count));
  // An error counts only when nothing was delivered; bytes that did arrive are handed on and move
  // filePos.
  if (got == 0 && handle.Error() != platform::DosError::None) {
    Error(static_cast<int>(handle.Error()));
  }
  filePos += static_cast<std::int64_t>(got);
  return got;
}

bool FileStream::WriteRaw(const void* source, std::size_t count) {
  if (!handle.Write(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(source),
                                                  count))) {
    Error(CodeOf(handle.Error(), StreamShortWriteOrEof));
    return false;
  }
  filePos += static_cast<std::int64_t>(count);
  return true;
}

bool FileStream::SeekRaw(std::int64_t position) {
  if (position < 0 || !handle.Seek(position)) {
    Error(CodeOf(handle.Error(), StreamShortRead));
    return false;
  }
  filePos = position;
  return true;
}

std::int64_t FileStream::GetPos() { return status != 0 ? -1 : filePos; }

void FileStream::Read(void* destination, std::size_t count) {
  if (status == 0) {
    std::size_t done = 0;
    // One call may deliver fewer bytes than asked without being at the end, so reading goes on
    // until the count is reached or a call yields nothing.
    while (done < count && status == 0) {
      const std::size_t got = ReadRaw(static_cast<std::uint8_t*>(destination) + done,
                                      count - done);
      if (got == 0) break;
      done += got;
    }
    if (done == count && status == 0) return;
    // If ReadRaw has already recorded the handle's code, that code stays and this one is dropped.
    Error(StreamShortRead);
  }
  std::memset(destination, 0, count);
}

void FileStream::Write(const void* source, std::size_t count) {
  if (status != 0) return;
  WriteRaw(source, count);
}

void FileStream::Seek(std::int64_t position, SeekOrigin origin) {
  if (status != 0) return;
  std::int64_t base = 0;
  if (origin == SeekOrigin::Current) base = filePos;
  if (origin == SeekOrigin::End) base = handle.Size();
  SeekRaw(base + position);
}

// A size of 0 is raised to 1, because with no room in the buffer the loop in Write would copy 0
// bytes for ever.
BufferedFileStream::BufferedFileStream(std::string_view fileName, StreamMode mode,
                                       std::size_t bufferSize)
    : FileStream(fileName, mode),
      bufSize(std::max<std::size_t>(bufferSize, 1)),
      buffer(std::make_unique_for_overwrite<std::uint8_t[]>(bufSize)) {}

// Finish must run here, while the buffer and this class's Flush still exist; the base destructor
// would reach only the empty base Flush, and after this call it finds the handle closed.
BufferedFileStream::~BufferedFileStream() { Finish(); }

bool BufferedFileStream::WriteOutBuffer() {
  const std::size_t pending = bufPos;
  // The buffer is marked empty before the write, so a failed write leaves nothing pending that
  // could be written a second time.
  bufPos = bufEnd = 0;
  return WriteRaw(buffer.get(), pending);
}

void BufferedFileStream::GiveBackReadAhead() {
  const std::size_t unread = bufEnd - bufPos;
  bufPos = bufEnd = 0;
  // The handle stands behind the whole block read. With filePos 4096 and 96 bytes unread, it goes
  // back to 4000, where the caller believes it is.
  if (unread > 0) SeekRaw(filePos - static_cast<std::int64_t>(unread));
}

void BufferedFileStream::Flush() {
  if (status != 0) return;
  if (bufEnd == 0 && bufPos > 0) {
    WriteOutBuffer();
  } else if (bufEnd > 0) {
    GiveBackReadAhead();
  }
}

std::int64_t BufferedFileStream::GetPos() {
  if (status != 0) return -1;
  // Pending output lies beyond filePos and is added, while unread bytes below are already counted
  // in it and are subtracted.
  if (bufEnd == 0) return filePos + static_cast<std::int64_t>(bufPos);
  return filePos - static_cast<std::int64_t>(bufEnd - bufPos);
}

void BufferedFileStream::Read(void* destination, std::size_t count) {
  // The second test is needed with pending output: bufEnd is then 0, the unsigned difference wraps
  // to a huge number and the first test alone would pass.
  if (status == 0 && count <= bufEnd - bufPos && bufPos < bufEnd) {  // the usual case
    std::memcpy(destination, buffer.get() + bufPos, count);
    bufPos += count;
    return;
  }
  auto* out = static_cast<std::uint8_t*>(destination);
  // Pending output has to reach the file first, since the refill below reuses the buffer and reads
  // from the position after that output.
  if (status == 0 && bufEnd == 0 && bufPos > 0) WriteOutBuffer();
  std::size_t done = 0;
  while (status == 0 && done < count) {
    if (bufPos < bufEnd) {
      const std::size_t n = std::min(count - done, bufEnd - bufPos);
      std::memcpy(out + done, buffer.get() + bufPos, n);
      bufPos += n;
      done += n;
      continue;
    }
    bufPos = bufEnd = 0;
    const std::size_t got = ReadRaw(buffer.get(), bufSize);
    if (status != 0) break;
    if (got == 0) {
      Error(StreamShortWriteOrEof);
      break;
    }
    bufEnd = got;
  }
  // This also wipes bytes already copied, so a caller gets either the full count or zeros.
  if (status != 0) std::memset(destination, 0, count);
}

void BufferedFileStream::Write(const void* source, std::size_t count) {
  if (status != 0) return;
  if (bufEnd == 0 && count <= bufSize - bufPos) {  // the usual case: it fits
    std::memcpy(buffer.get() + bufPos, source, count);
    bufPos += count;
    return;
  }
  // Even fully used read-ahead comes through here, since bufEnd must be 0 before the buffer can
  // hold output.
  if (bufEnd > 0) GiveBackReadAhead();
  const auto* in = static_cast<const std::uint8_t*>(source);
  while (count > 0) {
    // A full buffer is written only when more bytes follow. With a size of 8 and 6 pending, a
    // write of 5 adds 2, writes out 8 and keeps 3.
    if (bufPos == bufSize && !WriteOutBuffer()) return;
    const std::size_t n = std::min(count, bufSize - bufPos);
    std::memcpy(buffer.get() + bufPos, in, n);
    bufPos += n;
    in += n;
    count -= n;
  }
}

void BufferedFileStream::Seek(std::int64_t position, SeekOrigin origin) {
  if (status != 0) return;
  // After the flush filePos is the caller's position and the file's size includes pending output,
  // so both serve as a base. If it fails, the base Seek does nothing.
  Flush();
  FileStream::Seek(position, origin);
}

}  // namespace kurvomat
