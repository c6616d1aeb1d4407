// The plot file: a buffered, strictly sequential writer of HPGL command text with the plotter
// number format. A failed write drops the file and everything put after it; Close names it.
#pragma once

#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace kurvomat {

// Formats a plotter number: the value rounded to the nearest integer with exact halves to the
// even neighbour, in decimal with a leading "-" when negative, no blanks, no leading zeros.
// Values beyond the 32-bit range are held at its ends and NaN is written as 0, so a broken
// shrink factor still gives a file a plotter can read. Returns the number of characters (at
// most 11) written to out.
std::size_t FormatPlotNumber(double value, char* out);

class PlotFile {
 public:
  PlotFile();
  ~PlotFile();  // an unfinished file is dropped; a previous file of the name stays
  PlotFile(const PlotFile&) = delete;
  PlotFile& operator=(const PlotFile&) = delete;

  // Creates (replaces) the file, not synced: it is recomputed from its inputs. The Put
  // operations are for an open file only; the file is open until Close or a failed write.
  [[nodiscard]] platform::WriteFailure Create(std::string_view name);
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& Name() const { return file_.Name(); }

  void Put(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(end_ - pos_)) {
      PutSlow(text);
      return;
    }
    for (char c : text) *pos_++ = c;
  }
  void PutInt(std::int32_t value);
  // A pen command: command (at most 16 characters), x "," y ";". The commands of a long
  // polyline are most of a plot file, so this is the one path kept short.
  void PutPenCommand(std::string_view command, std::int32_t x, std::int32_t y) {
    assert(command.size() <= 16 && "pen command prefix too long");
    if (end_ - pos_ < MaxPenCommandLength) Flush();
    std::memcpy(pos_, command.data(), command.size());
    pos_ += command.size();
    pos_ = std::to_chars(pos_, pos_ + MaxNumberLength, x).ptr;
    *pos_++ = ',';
    pos_ = std::to_chars(pos_, pos_ + MaxNumberLength, y).ptr;
    *pos_++ = ';';
  }

  // Writes out what is buffered and finishes the file (it replaces the old one only now). The
  // result is the first failure since Create, reported once; none after an empty Close.
  [[nodiscard]] platform::WriteFailure Close();
  // Drops the file as a failed write does: Close then reports the failure given.
  void Fail(platform::FileFailure failure);

 private:
  static constexpr std::ptrdiff_t MaxNumberLength = 16;
  static constexpr std::ptrdiff_t MaxPenCommandLength = 16 + 2 * MaxNumberLength + 2;
  void PutSlow(std::string_view text);
  void Flush();

  platform::FileHandle file_;
  platform::WriteFailure failure_;
  std::unique_ptr<char[]> buffer_;
  char* pos_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace kurvomat
