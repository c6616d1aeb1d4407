// The plot file: buffering, the plotter number format and the handling of write failures.
#include "kurvomat/output/plot_file.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>

#include "kurvomat/output/device_round.h"
#include "platform/program.h"

namespace kurvomat {

namespace {

// Large enough that a whole plot of a few spectra is one write; a long spline or a big data
// set is written in a handful of system calls.
constexpr std::size_t BufferSize = std::size_t{1} << 20;

// Run-time error number of a failed write, as the file system of old reported it.
constexpr int DiskWriteError = 101;

}  // namespace

std::size_t FormatPlotNumber(double value, char* out) {
  const std::int32_t n = RoundDevice(value);  // -0.5 gives 0, written without a sign
  return static_cast<std::size_t>(std::to_chars(out, out + 11, n).ptr - out);
}

PlotFile::PlotFile() = default;

PlotFile::~PlotFile() {
  if (file_.IsOpen()) file_.Abandon();
}

void PlotFile::Create(std::string_view name) {
  if (file_.IsOpen()) file_.Abandon();
  if (!buffer_) buffer_ = std::make_unique<char[]>(BufferSize);
  pos_ = buffer_.get();
  end_ = pos_ + BufferSize;
  const platform::DosError error = file_.Create(name, platform::FileHandle::Sync::None);
  if (error != platform::DosError::None) Fail(error, file_.ErrnoValue());
}

void PlotFile::PutInt(std::int32_t value) {
  if (end_ - pos_ < MaxNumberLength) Flush();
  pos_ = std::to_chars(pos_, pos_ + MaxNumberLength, value).ptr;
}

void PlotFile::PutSlow(std::string_view text) {
  assert(IsOpen() && "writing to a plot file that is not open");
  if (!IsOpen()) return;
  while (!text.empty()) {
    if (pos_ == end_) Flush();
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(end_ - pos_));
    std::memcpy(pos_, text.data(), n);
    pos_ += n;
    text.remove_prefix(n);
  }
}

void PlotFile::Flush() {
  assert(IsOpen() && "writing to a plot file that is not open");
  const char* begin = buffer_.get();
  if (pos_ == begin) return;
  const bool ok = file_.Write(std::string_view(begin, static_cast<std::size_t>(pos_ - begin)));
  pos_ = buffer_.get();
  if (!ok) Fail(file_.Error(), file_.ErrnoValue());
}

void PlotFile::Close() {
  if (!file_.IsOpen()) return;
  Flush();
  const platform::DosError error = file_.Close();
  if (error != platform::DosError::None) Fail(error, file_.ErrnoValue());
}

void PlotFile::Fail(platform::DosError error, int errnoValue) {
  // The half-written file must not replace a good one, and the exit procedures that run
  // before the report must find nothing left to write.
  if (file_.IsOpen()) file_.Abandon();
  pos_ = end_ = nullptr;
  int code = static_cast<int>(error);
  if (code < 2 || code > 5) code = DiskWriteError;
  // The report names the file: a plot is written at the end of a run, beside other files.
  platform::RunError(code, file_.Name() + ": " + platform::ErrorText(error, errnoValue));
}

}  // namespace kurvomat
