// Files: DOS-like handles with DOS error codes, line-wise text reading, directory search with
// wildcards, path splitting, and files written through a temporary so a failed write never
// destroys the previous file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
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

// What went wrong with a file: the DOS code, the system's error number (0 when the program
// found the fault itself) and the file as the program names it.
struct FileFailure {
  enum class Stage { Open, Write };  // refused at once, or failed while writing or finishing
  DosError error = DosError::WriteFault;
  int errnoValue = 0;
  std::string name;
  Stage stage = Stage::Open;
};
// What a writer returns: nothing when the file is complete and in place.
using WriteFailure = std::optional<FileFailure>;

// The reason of a failure in a few German words for the user, code page 437 ("Datentr\x84ger
// voll", "Zugriff verweigert", ...). Every message about a file names its reason through this.
std::string FailureText(const FileFailure& failure);

// Looks a name up as written; when it does not exist, looks it up with '\' read as '/' and
// case-insensitively in its directory (each directory component too). Returns the existing
// name, or `name` unchanged. Names are the system's bytes (any byte but NUL; normally UTF-8)
// and reach the file system unchanged; ignoring case, a name is read as UTF-8 and the ASCII
// and Latin-1 letters are compared with their capitals. NameToCp437 (console.h) shows one.
std::string ResolveName(std::string_view name);

// Whether two names lead to the same file: they resolve (ResolveName) to names equal ignoring
// case, or to one existing file under two names (links).
bool SameFile(std::string_view a, std::string_view b);

struct PathParts {
  std::string dir;   // including the trailing separator, may be empty
  std::string name;  // without extension
  std::string ext;   // including the dot, may be empty
};
// Splits at the last '/' or '\' and the last '.' of the file part.
PathParts SplitPath(std::string_view path);

// Directory search: the files (not directories) matching a pattern whose file part may hold
// '*' and '?' (case-insensitive; '?' is one character, however many bytes its UTF-8 takes),
// sorted by name; returns the paths as directory + name, in the system's bytes.
// A pattern without wildcards yields that one file when it exists (case-insensitively).
// Hidden (dot) files match like any other; "name.*" also finds "name" without extension.
// Order: case-insensitive by name, names differing only in case byte-wise.
std::vector<std::string> FindFiles(std::string_view pattern);

// While one lives, the directory listings that the lookups ignoring case and FindFiles read
// are kept and read again from memory: one command looks the same few names up many times
// (an output file before it is asked about, checked, written), and each listing is a scan of
// the directory. Open one for one command only (scopes nest), so that what other processes
// do between two commands is always seen. Every file the program creates, replaces or
// removes drops the kept listings, and so does every wait for a key, during which a person
// may change the directory; ForgetDirectoryListings does it for any other such moment.
class DirectoryListingScope {
 public:
  DirectoryListingScope();
  ~DirectoryListingScope();
  DirectoryListingScope(const DirectoryListingScope&) = delete;
  DirectoryListingScope& operator=(const DirectoryListingScope&) = delete;
};
void ForgetDirectoryListings();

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
  // Creates (or replaces) a file; the one way both programs write a file.
  // - A regular file (or none yet) is replaced atomically: the data go to an unnamed file in
  //   the target's directory, which Close links into place only when every write succeeded,
  //   so whatever ends the process before (a signal, a crash, SIGKILL) leaves the old file and
  //   nothing else. (Replacing needs a name for the finished file for one rename: SIGKILL in
  //   that step leaves a complete ".~name.new", the new file or, unsynced, the old one, which
  //   the next save of the file removes.)
  //   Where the file system has no unnamed files, a named temporary ".~name.XXXXXX" beside
  //   the target takes its place; the exit chain and the end signals remove it.
  // - A symbolic link is followed: the file it names is replaced in its own directory.
  // - A FIFO or character device (/dev/null, a terminal, a pipe reached through /dev/stdout or
  //   /dev/fd/N) is written in place, appending; nothing can be taken back there.
  // - A directory is refused (EISDIR), a socket or block device too (ENXIO).
  // With Sync::Data, Close first forces the data of a file that replaces another to the disk,
  // so that a power failure right after the replacement cannot leave an empty file where the
  // previous good one was. Files recomputed from their inputs (plot files, results) skip it,
  // and skip the write of the data that ext4 does by itself when a file is renamed over
  // another: the new file takes the old one's name by an exchange of the two names.
  enum class Sync { Data, None };
  DosError Create(std::string_view name, Sync sync = Sync::Data);
  // Reads up to buffer.size() bytes; returns the number read (0 at the end or on error).
  std::size_t Read(std::span<std::uint8_t> buffer);
  bool Write(std::span<const std::uint8_t> data);
  bool Write(std::string_view data);
  bool Seek(std::int64_t position);
  std::int64_t Size();
  // The size of a regular file opened for reading as it was when opened; 0 for anything
  // else (a pipe, a device), which tells no size.
  std::int64_t SizeAtOpen() const { return sizeAtOpen_; }
  // Finishes the file: for a created file, syncs if asked and puts it in place. After any
  // failed write the new data are dropped instead and the first error returned.
  DosError Close();
  // Drops a created file; the target stays as it was. A created file destroyed without Close
  // is abandoned too, so an interrupted writer never leaves half a file in place.
  void Abandon();
  bool IsOpen() const { return fd_ >= 0; }
  // A created file that is written in place (a device or pipe), not replaced.
  bool InPlace() const { return way_ == Way::InPlace; }
  DosError Error() const { return error_; }
  int ErrnoValue() const { return errno_; }
  // The first error of the handle with its name and stage; none while all went well.
  [[nodiscard]] WriteFailure Failure() const;
  const std::string& Name() const { return name_; }

 private:
  enum class Way { Read, Unnamed, Named, InPlace };
  void Fail(int err);
  DosError Refuse(DosError error, int err);
  void Publish();  // links a complete unnamed file into place
  void Release();  // forgets the named temporary (removed or renamed)
  int fd_ = -1;
  std::int64_t sizeAtOpen_ = 0;
  Way way_ = Way::Read;
  bool created_ = false;  // Create succeeded: later errors come from writing
  Sync sync_ = Sync::Data;
  bool replacing_ = false;  // the target existed when the file was created
  DosError error_ = DosError::None;
  int errno_ = 0;
  int pendingSlot_ = -1;  // the temporary's entry for the exit chain's clean-up
  std::string name_;      // the target as the program names it
  std::string tempName_;  // a named temporary while writing
  std::string targetOs_;  // the file the new data replace at Close
};

// What Create finds under a name that it writes in place rather than replaces: a FIFO, or a
// device (a character device, or a file the process has open, reached through /proc as
// /dev/stdout is). Such a name is taken as it is, without a default extension, and there is
// nothing to ask before overwriting it.
enum class InPlaceKind { None, Fifo, Device };
InPlaceKind InPlaceTarget(std::string_view name);
inline bool WrittenInPlace(std::string_view name) {
  return InPlaceTarget(name) != InPlaceKind::None;
}
// Whether the name, exactly as written (either separator, case as it is), is such a target.
// This decides whether an output name without an extension gets the default one: devices and
// pipes are named as they are, and looking the name up ignoring case would read the whole
// directory for every such name (Termwerk's usual "[d]") only to find none.
bool NamesInPlaceTarget(std::string_view name);

// Removes the named temporaries of files still being written. Safe inside a signal handler;
// the exit chain calls it at every end, the end signals before the process goes.
void RemovePendingTemporaries();

// Creates (or replaces) a file with the given bytes through a FileHandle: the whole file
// or, on failure, the previous one as it was.
[[nodiscard]] WriteFailure WriteWholeFile(std::string_view name, std::string_view bytes,
                                          FileHandle::Sync sync);

// The UTF-8 byte-order mark, skipped at the start of every text file.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// A text file read line by line (LF or CR LF; a lone CR ends a line too), with a buffer of
// up to 64 KiB. Lines are read whole, however long. A UTF-8 byte-order mark at the start is
// skipped. A Ctrl-Z (1Ah) ends the text, as in DOS text files; a last line without line end
// is still delivered.
class TextReader {
 public:
  TextReader() = default;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  DosError Open(std::string_view name);
  // Reads the next line without its end; false at the end of the file. The view stays valid
  // until the next ReadLine, Eof or Close: it shows the reader's buffer, so that a line is
  // not copied.
  bool ReadLine(std::string_view& line);
  // The same into a string of its own. Lines longer than maxLength are cut; only tests ask
  // for that.
  bool ReadLine(std::string& line, std::size_t maxLength = std::string::npos);
  bool Eof();
  void Close();
  // The file's size when it was opened; 0 where none is known (a pipe, a device).
  std::int64_t Size() const { return size_; }
  bool IsOpen() const { return file_.IsOpen(); }
  DosError Error() const { return file_.Error(); }  // a read error ends the text early

 private:
  bool Fill();
  bool Fill(std::size_t bytes);  // reads up to `bytes` at the buffer's start
  // Steps over the LF of a CR LF whose CR ended the buffer; false when no text is left.
  bool SkipPendingLf();
  // Ends the line at its stop byte (buffer_[pos_]); `any`: whether the line has characters.
  bool EndLine(bool any);
  FileHandle file_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t capacity_ = 0;
  std::int64_t size_ = 0;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
  bool pendingLf_ = false;  // a CR ended the last buffer: an LF at the next one is its end
  std::string spill_;       // a line that runs over the buffer's end
};

// A text file a person writes (argument and parameter files), whole, as UTF-8 lines: a file
// that is valid UTF-8 is taken as it is, any other is read as code page 437 and converted, so
// older files keep working. A byte-order mark at the start is skipped.
DosError ReadPersonTextLines(std::string_view name, std::vector<std::string>& lines);

}  // namespace platform
