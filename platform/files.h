// Files: DOS-like handles with DOS error codes, line-wise text reading, directory search with
// wildcards, path splitting, and files written through a temporary so a failed write never
// destroys the previous file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class DosError : int {
  None = 0,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  WriteFault = 29,  // any other write failure (disk full, I/O error)
  ReadFault = 30,
};

// Returns the DOS code of an errno value.
DosError DosErrorOf(int errnoValue);
// A German-free, short description of an error for reports ("disk full", ...).
std::string ErrorText(DosError error, int errnoValue);

// Looks a name up as written; when it does not exist, looks it up with '\' read as '/' and
// case-insensitively in its directory (each directory component too). Returns the existing
// name, or `name` unchanged. Names are code page 437 here and UTF-8 on disk: every function
// of this header converts at the file system, so callers never see UTF-8.
std::string ResolveName(std::string_view name);

struct PathParts {
  std::string dir;   // including the trailing separator, may be empty
  std::string name;  // without extension
  std::string ext;   // including the dot, may be empty
};
// Splits at the last '/' or '\' and the last '.' of the file part.
PathParts SplitPath(std::string_view path);

// Directory search: the files (not directories) matching a pattern whose file part may hold
// '*' and '?' (case-insensitive), sorted by name; returns the paths as directory + name.
// A pattern without wildcards yields that one file when it exists (case-insensitively).
// Hidden (dot) files match like any other; "name.*" also finds "name" without extension.
// Order: case-insensitive by name, names differing only in case byte-wise.
std::vector<std::string> FindFiles(std::string_view pattern);

// A binary file handle. Operations after an error do nothing and keep the first error.
class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;

  DosError OpenRead(std::string_view name);
  // Creates (or replaces) a file. The data go to a temporary file beside the target, which
  // Close renames over the target only when every write succeeded; Abandon removes it.
  // With Sync::Data, Close first forces the data of a file that replaces another to the disk,
  // so that a power failure right after the rename cannot leave an empty file where the
  // previous good one was. Files that
  // are only output of something the user still has (plot files) may skip that cost.
  enum class Sync { Data, None };
  DosError Create(std::string_view name, Sync sync = Sync::Data);
  // Reads up to buffer.size() bytes; returns the number read (0 at the end or on error).
  std::size_t Read(std::span<std::uint8_t> buffer);
  bool Write(std::span<const std::uint8_t> data);
  bool Write(std::string_view data);
  bool Seek(std::int64_t position);
  std::int64_t Size();
  // Finishes the file: for a created file, flushes, syncs and renames it over the target.
  // After any failed write the temporary is removed instead and the first error returned.
  DosError Close();
  // Drops a created file; the target stays as it was. A created file destroyed without Close
  // is abandoned too, so an interrupted writer never leaves half a file in place.
  void Abandon();
  bool IsOpen() const { return fd_ >= 0; }
  DosError Error() const { return error_; }
  int ErrnoValue() const { return errno_; }
  const std::string& Name() const { return name_; }

 private:
  void Fail(int err);
  int fd_ = -1;
  bool writing_ = false;
  Sync sync_ = Sync::Data;
  bool replacing_ = false;  // the target existed when the file was created
  DosError error_ = DosError::None;
  int errno_ = 0;
  std::string name_;      // the target as the program names it
  std::string tempName_;  // while writing
  std::string targetOs_;  // the file the temporary replaces at Close
};

// The first error of the handle that failed most recently, for reports after the fact.
struct FileFailure {
  DosError error = DosError::None;
  int errnoValue = 0;
  std::string name;
};
const FileFailure& LastFileFailure();

// A text file read line by line (LF or CR LF; a lone CR ends a line too), with a large buffer.
// Lines longer than maxLength are cut; the rest of such a line is skipped. A Ctrl-Z (1Ah) ends
// the text, as in DOS text files; a last line without line end is still delivered.
class TextReader {
 public:
  TextReader() = default;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  DosError Open(std::string_view name);
  // Reads the next line without its end; false at the end of the file.
  bool ReadLine(std::string& line, std::size_t maxLength = 255);
  bool Eof();
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  DosError Error() const { return file_.Error(); }  // a read error ends the text early

 private:
  bool Fill();
  FileHandle file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
};

// For fault injection in tests: when set, writes through FileHandle fail with this errno
// after the given number of bytes have been written in total (-1 turns it off).
void SetWriteFaultAfter(std::int64_t bytes, int errnoValue);

}  // namespace platform
