// The plot file: buffering, the plotter number format and the handling of write failures.
#include "kurvomat/output/plot_file.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>

#include <utility>

#include "kurvomat/output/device_round.h"

namespace kurvomat {

namespace {

// Large enough that a long polyline goes out in few system calls, small enough that the pages
// it touches stay few: each page a buffer first touches costs a fault, however little of it
// a small plot fills.
constexpr std::size_t BufferSize = std::size_t{128} << 10;

}  // namespace

std::size_t FormatPlotNumber(double value, char* out) {
  const std::int32_t n = RoundDevice(value);  // -0.5 gives 0, written without a sign
  return static_cast<std::size_t>(std::to_chars(out, out + 11, n).ptr - out);
}

PlotFile::PlotFile() = default;

PlotFile::~PlotFile() {
  if (file_.IsOpen()) file_.Abandon();
}

platform::WriteFailure PlotFile::Create(std::string_view name) {
  if (file_.IsOpen()) file_.Abandon();
  failure_.reset();
  // Not zeroed: only what Put wrote is ever read, and zeroing would touch every page at once.
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(BufferSize);
  pos_ = buffer_.get();
  end_ = pos_ + BufferSize;
  if (file_.Create(name, platform::FileHandle::Sync::None) != platform::DosError::None) {
    return file_.Failure();
  }
  return std::nullopt;
}

void PlotFile::PutInt(std::int32_t value) {
  if (end_ - pos_ < MaxNumberLength) Flush();
  pos_ = std::to_chars(pos_, pos_ + MaxNumberLength, value).ptr;
}

void PlotFile::PutSlow(std::string_view text) {
  assert((IsOpen() || failure_) && "writing to a plot file that is not open");
  if (!IsOpen() && !failure_) return;
  while (!text.empty()) {
    if (pos_ == end_) Flush();
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(end_ - pos_));
    std::memcpy(pos_, text.data(), n);
    pos_ += n;
    text.remove_prefix(n);
  }
}

void PlotFile::Flush() {
  assert((IsOpen() || failure_) && "writing to a plot file that is not open");
  if (!IsOpen() && !failure_) return;
  const char* begin = buffer_.get();
  if (pos_ == begin) return;
  const std::string_view pending(begin, static_cast<std::size_t>(pos_ - begin));
  pos_ = buffer_.get();
  if (failure_ || file_.Write(pending)) return;
  // The half-written file must never replace a good one: it goes now, and what is put until
  // Close only fills the buffer again.
  failure_ = file_.Failure();
  file_.Abandon();
}

void PlotFile::Fail(platform::FileFailure failure) {
  if (!failure_) failure_ = std::move(failure);
  if (file_.IsOpen()) file_.Abandon();
}

platform::WriteFailure PlotFile::Close() {
  if (file_.IsOpen()) {
    Flush();
    if (file_.IsOpen() && file_.Close() != platform::DosError::None) failure_ = file_.Failure();
  }
  pos_ = end_ = nullptr;
  return std::exchange(failure_, std::nullopt);
}

}  // namespace kurvomat
