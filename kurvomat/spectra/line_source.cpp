// Lines of a text file as views into a large buffer.
#include "kurvomat/spectra/line_source.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace kurvomat {

namespace {

constexpr char CtrlZ = 0x1A;

std::size_t Find(const ReadBuffer& buffer, std::size_t from, std::size_t end, char c) {
  const void* hit = std::memchr(buffer.data() + from, c, end - from);
  return hit == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(hit) -
                                                         buffer.data());
}

}  // namespace

LineSource::LineSource(std::size_t bufferSize)
    : buffer(std::max(bufferSize, platform::Utf8ByteOrderMark.size() + 1)) {}

platform::DosError LineSource::Open(std::string_view name) {
  pos = end = plainUpTo = 0;
  fileDone = stopped = afterCr = false;
  crKnown = ctrlZKnown = false;
  atStart = true;
  return file.OpenRead(name);
}

bool LineSource::Refill() {
  if (pos > 0) {
    std::memmove(buffer.data(), buffer.data() + pos, end - pos);
    end -= pos;
    pos = 0;
  }
  crKnown = ctrlZKnown = false;
  plainUpTo = 0;
  while (!fileDone && end < buffer.size()) {
    const std::size_t got = file.Read(std::span<std::uint8_t>(
        reinterpret_cast<std::uint8_t*>(buffer.data()) + end, buffer.size() - end));
    if (got == 0) {
      fileDone = true;
      break;
    }
    end += got;
    break;  // one read per refill; a short read is not the end
  }
  return end > pos;
}

std::size_t LineSource::FindLineEnd(std::size_t from) {
  // CR and Ctrl-Z are rare in most files: their next positions are searched once and kept
  // until the reading passes them.
  if (!crKnown || nextCr < from) {
    nextCr = Find(buffer, from, end, '\r');
    crKnown = true;
  }
  if (!ctrlZKnown || nextCtrlZ < from) {
    nextCtrlZ = Find(buffer, from, end, CtrlZ);
    ctrlZKnown = true;
  }
  const std::size_t limit = std::min(nextCr, nextCtrlZ);
  return Find(buffer, from, limit, '\n');
}

void LineSource::SkipLineFeedAfterCr() {
  afterCr = false;
  if (pos >= end && !Refill()) return;
  if (buffer[pos] == '\n') ++pos;
}

bool LineSource::NextSlow(std::string_view& line) {
  plainUpTo = 0;
  if (stopped) return false;
  if (afterCr) SkipLineFeedAfterCr();
  if (atStart) {
    atStart = false;
    // The buffer holds at least the mark, and a refill fills it unless the file ends first.
    const std::string_view mark = platform::Utf8ByteOrderMark;
    if ((pos < end || Refill()) && end - pos >= mark.size() &&
        std::string_view(buffer.data() + pos, mark.size()) == mark) {
      pos += mark.size();
    }
  }
  for (;;) {
    if (pos >= end && !Refill()) return false;
    const std::size_t lineEnd = FindLineEnd(pos);
    if (lineEnd == end && !fileDone) {
      // The line goes on behind the buffer: make room (moving it to the front, or growing
      // the buffer when the line fills it) and read on.
      if (pos == 0 && end == buffer.size()) buffer.resize(buffer.size() * 2);
      Refill();
      continue;
    }
    const std::size_t length = lineEnd - pos;
    line = std::string_view(buffer.data() + pos, length);
    if (lineEnd == end) {  // the last line has no line end
      pos = end;
      return true;
    }
    const char terminator = buffer[lineEnd];
    pos = lineEnd + 1;
    if (terminator == CtrlZ) {
      stopped = true;
      return length > 0;
    }
    if (terminator == '\r') {
      if (pos < end) {
        if (buffer[pos] == '\n') ++pos;
      } else {
        afterCr = true;  // the LF, if any, comes with the next read
      }
    }
    if (!afterCr) plainUpTo = std::min(nextCr, nextCtrlZ);
    return true;
  }
}

}  // namespace kurvomat
