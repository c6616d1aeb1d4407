// Files: DOS-like handles over POSIX descriptors, text reading, wildcard search, path splitting.
#include "platform/files.h"

#include <dirent.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/console.h"
#include "platform/files_test_hooks.h"

namespace platform {

namespace {

// Names are the system's bytes all the way; only comparisons that ignore letter case look at
// them as characters. A name is read as UTF-8; a byte that is no part of a valid sequence is a
// character of its own (beyond Unicode, so it never equals a real one).
constexpr char32_t StrayByte = 0x110000;

// The character as compared ignoring case: ASCII letters and the Latin-1 letters that have a
// capital (à..þ without ÷) are folded to their capitals.
char32_t Fold(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return c;
}

std::u32string Folded(std::string_view name) {
  std::u32string units;
  units.reserve(name.size());
  std::size_t pos = 0;
  while (pos < name.size()) {
    const auto byte = static_cast<unsigned char>(name[pos]);
    if (byte < 0x80) {
      units += Fold(byte);
      ++pos;
      continue;
    }
    std::size_t next = pos;
    char32_t cp = 0;
    if (DecodeUtf8(name, next, cp)) {
      units += Fold(cp);
      pos = next;
    } else {
      units += StrayByte + byte;
      ++pos;
    }
  }
  return units;
}

bool SameFolded(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

// '*' any run of characters, '?' exactly one; case-insensitive. Iterative with one back-track
// point, so hostile patterns stay linear-ish and never recurse.
bool WildMatch(std::u32string_view pattern, std::u32string_view name) {
  std::size_t p = 0, n = 0, starP = std::u32string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (starP != std::u32string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

// DOS habit: "name.*" also finds "name" without any extension, so "*.*" finds every file.
bool PatternMatches(std::u32string_view pattern, std::string_view name,
                    std::u32string_view folded) {
  if (WildMatch(pattern, folded)) return true;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == U".*" &&
      name.find('.') == std::string_view::npos) {
    return WildMatch(pattern.substr(0, pattern.size() - 2), folded);
  }
  return false;
}

bool LessByName(const std::string& a, const std::string& b) {
  const std::u32string fa = Folded(a);
  const std::u32string fb = Folded(b);
  if (fa != fb) return fa < fb;
  return a < b;  // names differing only in case keep a fixed order
}

bool ExistsOs(const std::string& osPath) {
  struct stat st {};
  return lstat(osPath.c_str(), &st) == 0;
}

bool IsDirOs(const std::string& osPath) {
  struct stat st {};
  return stat(osPath.empty() ? "." : osPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularOs(const std::string& osPath) {
  struct stat st {};
  return stat(osPath.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::size_t directoryScans = 0;

// A directory's entries (OS names, without "." and "..") with their case-folded forms.
struct Listing {
  std::vector<std::string> names;
  std::vector<std::u32string> folded;
};

Listing ReadListing(const std::string& osDir) {
  Listing listing;
  ++directoryScans;
  DIR* dir = opendir(osDir.empty() ? "." : osDir.c_str());
  if (dir == nullptr) return listing;
  while (dirent* entry = readdir(dir)) {
    std::string_view n = entry->d_name;
    if (n == "." || n == "..") continue;
    listing.names.emplace_back(n);
    listing.folded.push_back(Folded(n));
  }
  closedir(dir);
  return listing;
}

// The listings read while a DirectoryListingScope lives, by directory as the program names it.
// A handful of directories at most (the data files', the output's), so a plain list.
struct ListingCache {
  int scopes = 0;
  std::vector<std::pair<std::string, Listing>> listings;
};
ListingCache listingCache;

// The entries of osDir: read now, or kept from earlier in the same scope. The reference lives
// until the next call or the next change the program makes to a directory.
const Listing& ListDir(const std::string& osDir) {
  static Listing uncached;
  if (listingCache.scopes == 0) {
    uncached = ReadListing(osDir);
    return uncached;
  }
  for (const auto& [dir, listing] : listingCache.listings) {
    if (dir == osDir) return listing;
  }
  listingCache.listings.emplace_back(osDir, ReadListing(osDir));
  return listingCache.listings.back().second;
}

// Finds an entry of osDir whose name equals `component` ignoring case; the first in name
// order when several do. Empty when there is none.
std::string FindFolded(const std::string& osDir, std::string_view component) {
  const Listing& listing = ListDir(osDir);
  const std::u32string wanted = Folded(component);
  const std::string* best = nullptr;
  for (std::size_t i = 0; i < listing.names.size(); ++i) {
    if (listing.folded[i] != wanted) continue;
    // Equal folded forms: the byte-wise smaller name comes first in name order.
    if (best == nullptr || listing.names[i] < *best) best = &listing.names[i];
  }
  return best == nullptr ? std::string() : *best;
}

// The name as written, or with '\\' read as '/', when that exists; else empty.
std::string ExistingAsWritten(std::string_view name) {
  std::string os(name);
  if (os.empty() || ExistsOs(os)) return os;
  std::string path = os;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path != os && ExistsOs(path) ? path : std::string();
}

// The OS form of a name: as written when it exists, else case-insensitively resolved with
// either separator. Empty when nothing matches. Every existence is asked of the system once:
// a missing name is looked up often (every output file before it is written), and a listing
// kept by a DirectoryListingScope may be older than the directory, so what it finds is
// confirmed by one lstat.
std::string ResolveOs(std::string_view name) {
  if (name.empty()) return {};
  if (std::string os = ExistingAsWritten(name); !os.empty()) return os;
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');

  std::string current = path.front() == '/' ? "/" : "";
  bool confirmed = !current.empty();  // `current` is known to exist
  bool asWritten = true;              // `current` is the start of `path` unchanged
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(start, end - start);
    bool last = end == path.size();
    start = end + 1;
    if (component.empty()) {
      if (last) break;
      continue;
    }
    std::string candidate = current + component;
    // The whole path as written is known to be missing.
    const bool knownMissing = last && asWritten;
    if (!knownMissing && ExistsOs(candidate)) {
      confirmed = true;
    } else {
      std::string hit = FindFolded(current, component);
      if (hit.empty()) return {};
      candidate = current + hit;
      confirmed = false;
      asWritten = asWritten && hit == component;
    }
    current = last ? candidate : candidate + "/";
    if (last) break;
  }
  if (current.empty()) return {};
  return confirmed || ExistsOs(current) ? current : std::string();
}

std::string ParentOs(const std::string& osPath) {
  std::size_t slash = osPath.find_last_of('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return osPath.substr(0, slash);
}

// ENOENT on open means either the file or its directory is missing; DOS tells them apart.
DosError MissingError(const std::string& osPath) {
  return IsDirOs(ParentOs(osPath)) ? DosError::FileNotFound : DosError::PathNotFound;
}

mode_t DefaultFileMode() {
  static const mode_t mode = [] {
    mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

struct WriteFault {
  std::int64_t after = -1;  // bytes still allowed; -1 off
  int errnoValue = 0;
};
WriteFault writeFault;
bool unnamedTemporaries = true;

}  // namespace

DosError DosErrorOf(int errnoValue) {
  switch (errnoValue) {
    case 0: return DosError::None;
    case ENOENT: return DosError::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DosError::PathNotFound;
    case EMFILE:
    case ENFILE: return DosError::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case EBADF: return DosError::AccessDenied;
    default: return DosError::WriteFault;
  }
}

std::string FailureText(const FileFailure& failure) {
  switch (failure.errnoValue) {
    case ENOSPC:
    case EDQUOT: return "Datentr\x84ger voll";
    case EISDIR: return "ist ein Verzeichnis";
    case EACCES:
    case EPERM: return "Zugriff verweigert";
    case EROFS: return "Datentr\x84ger schreibgesch\x81tzt";
    case ENOENT:
    case ENOTDIR:
      return failure.error == DosError::FileNotFound ? "Datei nicht gefunden"
                                                     : "Pfad nicht gefunden";
    case ENAMETOOLONG: return "Name zu lang";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case EIO: return "Ein-/Ausgabefehler";
    case EFBIG: return "Datei zu gro\xE1";
    case ENXIO: return "kein Ziel f\x81r eine Datei";  // a socket or a block device
    case EPIPE: return "Pipe ohne Leser";
    case 0: break;
    default: {
      const std::string what = failure.error == DosError::ReadFault ? "Lesefehler" : "Schreibfehler";
      return what + " (" + std::strerror(failure.errnoValue) + ")";
    }
  }
  switch (failure.error) {
    case DosError::FileNotFound: return "Datei nicht gefunden";
    case DosError::PathNotFound: return "Pfad nicht gefunden";
    case DosError::TooManyOpenFiles: return "zu viele offene Dateien";
    case DosError::AccessDenied: return "Zugriff verweigert";
    case DosError::ReadFault: return "Lesefehler";
    default: return "Schreibfehler";
  }
}

std::string ResolveName(std::string_view name) {
  std::string os = ResolveOs(name);
  if (os.empty()) return std::string(name);
  return os;
}

bool SameFile(std::string_view a, std::string_view b) {
  const std::string resolvedA = ResolveName(a);
  const std::string resolvedB = ResolveName(b);
  if (SameFolded(resolvedA, resolvedB)) return true;
  struct stat sa {}, sb {};
  return stat(resolvedA.c_str(), &sa) == 0 && stat(resolvedB.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  std::size_t sep = path.find_last_of("/\\");
  std::size_t fileStart = 0;
  if (sep != std::string_view::npos) {
    fileStart = sep + 1;
  } else if (path.size() >= 2 && path[1] == ':') {
    fileStart = 2;  // a drive letter without separator, "A:PLOT.HP"
  }
  parts.dir = std::string(path.substr(0, fileStart));
  std::string_view file = path.substr(fileStart);
  std::size_t dot = file.find_last_of('.');
  if (dot == std::string_view::npos) {
    parts.name = std::string(file);
  } else {
    parts.name = std::string(file.substr(0, dot));
    parts.ext = std::string(file.substr(dot));
  }
  return parts;
}

std::vector<std::string> FindFiles(std::string_view pattern) {
  std::vector<std::string> result;
  if (pattern.empty()) return result;
  PathParts parts = SplitPath(pattern);
  std::string filePattern = parts.name + parts.ext;
  if (filePattern.empty()) return result;

  if (filePattern.find_first_of("*?") == std::string::npos) {
    std::string os = ResolveOs(pattern);
    if (!os.empty() && IsRegularOs(os)) result.push_back(std::move(os));
    return result;
  }

  // The directory part as the program wrote it, or as found ignoring case.
  std::string dir = parts.dir;
  std::string osDir;
  if (!dir.empty()) {
    osDir = ResolveOs(dir);
    if (osDir.empty() || !IsDirOs(osDir)) return result;
    if (osDir != dir) {
      dir = osDir;
      if (dir.back() != '/' && dir.back() != '\\') dir += '/';
    }
  }
  std::string osPrefix = osDir;
  if (!osPrefix.empty() && osPrefix.back() != '/') osPrefix += '/';

  const std::u32string foldedPattern = Folded(filePattern);
  std::vector<std::string> names;
  const Listing& listing = ListDir(osDir);
  for (std::size_t i = 0; i < listing.names.size(); ++i) {
    const std::string& entry = listing.names[i];
    if (!PatternMatches(foldedPattern, entry, listing.folded[i])) continue;
    // Directories never match; a kept listing may name a file removed since.
    if (!IsRegularOs(osPrefix + entry)) continue;
    names.push_back(entry);
  }
  std::sort(names.begin(), names.end(), LessByName);
  result.reserve(names.size());
  for (auto& n : names) result.push_back(dir + n);
  return result;
}

DirectoryListingScope::DirectoryListingScope() { ++listingCache.scopes; }

DirectoryListingScope::~DirectoryListingScope() {
  if (--listingCache.scopes == 0) listingCache.listings.clear();
}

void ForgetDirectoryListings() { listingCache.listings.clear(); }

std::size_t DirectoryScans() { return directoryScans; }

void SetWriteFaultAfter(std::int64_t bytes, int errnoValue) {
  writeFault.after = bytes < 0 ? -1 : bytes;
  writeFault.errnoValue = errnoValue;
}

void SetUnnamedTemporaries(bool on) { unnamedTemporaries = on; }

// --- named temporaries ---------------------------------------------------------------------

namespace {

// The names a signal handler or the exit chain must remove: a few files are open for writing
// at a time at most (a plot file, a graphic, the settings file). Filled before it is marked
// used, so a handler never reads half a name.
struct PendingTemporary {
  volatile sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};
PendingTemporary pendingTemporaries[8];

int RegisterPending(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < static_cast<int>(std::size(pendingTemporaries)); ++i) {
    PendingTemporary& slot = pendingTemporaries[i];
    if (slot.used) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.used = 1;
    return i;
  }
  return -1;
}

void ReleasePending(int slot) {
  if (slot >= 0) pendingTemporaries[slot].used = 0;
}

// Holds back the signals that end a program (SIGINT, SIGTERM, SIGHUP) for a few system calls;
// one that came meanwhile is delivered at the end of the scope.
class EndSignalsHeld {
 public:
  EndSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signalNumber);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~EndSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// /proc/self/fd is how an unnamed file gets its name without privileges.
bool ProcFdUsable() {
  static const bool usable = access("/proc/self/fd", X_OK) == 0;
  return usable;
}

bool LinkUnnamed(int fd, const std::string& path) {
  char proc[64];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
  return linkat(AT_FDCWD, proc, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// ".~name." in the target's directory; the caller adds six random characters (a named
// temporary) or "new" (the link of a finished unnamed file).
std::string TemporaryStem(const std::string& targetOs) {
  const std::string dir = ParentOs(targetOs);
  const std::string base = targetOs.substr(dir.empty() ? 0 : targetOs.find_last_of('/') + 1);
  return (dir.empty() ? std::string() : (dir == "/" ? dir : dir + "/")) + ".~" +
         base.substr(0, 200) + ".";
}

// Puts the finished file `from` in the place of the existing file `to` in one step, which
// leaves the old or the new file there, never neither. A rename over a file makes ext4 write
// the new file's data at once (its guard for files replaced without a sync); where no sync
// was asked for, that write is not wanted either, so the two names are exchanged, which has
// no such guard, and the old file goes under the temporary name. Returns 0 or the errno of
// the failure, `from` then being the new file still.
int PutOverExisting(const std::string& from, const std::string& to, bool unsynced) {
  if (unsynced && renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    if (unlink(from.c_str()) == 0) return 0;
    // The old name held no file any more (a directory was put there meanwhile): back.
    const int err = errno;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return err;
    return 0;
  }
  // Synced, the target gone meanwhile, or a file system that cannot exchange: a rename.
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Follows the links of a name to the file they end at. A link of the chain inside /proc (the
// links of /dev/stdout and /dev/fd/N end there) stands for a file the process already has
// open: `throughProc` is set and that name returned, to be written in place.
std::string FollowLinks(const std::string& osPath, bool& throughProc) {
  throughProc = false;
  std::string path = osPath;
  for (int hop = 0; hop < 40; ++hop) {
    const std::string parent = ParentOs(path);
    if (char* real = realpath(parent.empty() ? "." : parent.c_str(), nullptr)) {
      const std::string_view dir = real;
      throughProc = dir == "/proc" || dir.substr(0, 6) == "/proc/";
      std::free(real);
      if (throughProc) return path;
    }
    struct stat lst {};
    if (lstat(path.c_str(), &lst) != 0 || !S_ISLNK(lst.st_mode)) return path;
    char link[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), link, sizeof link);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof link)) return path;
    std::string next(link, static_cast<std::size_t>(n));
    if (next.front() != '/' && !parent.empty()) {
      next = (parent == "/" ? parent : parent + "/") + next;
    }
    path = std::move(next);
  }
  return path;  // a loop of links: opening it reports ELOOP
}

}  // namespace

namespace {

InPlaceKind InPlaceKindOf(const std::string& os) {
  if (os.empty()) return InPlaceKind::None;
  bool throughProc = false;
  const std::string target = FollowLinks(os, throughProc);
  struct stat st {};
  if (stat(target.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return InPlaceKind::None;
  if (throughProc || S_ISCHR(st.st_mode)) return InPlaceKind::Device;
  return S_ISFIFO(st.st_mode) ? InPlaceKind::Fifo : InPlaceKind::None;
}

}  // namespace

InPlaceKind InPlaceTarget(std::string_view name) { return InPlaceKindOf(ResolveName(name)); }

bool NamesInPlaceTarget(std::string_view name) {
  return InPlaceKindOf(ExistingAsWritten(name)) != InPlaceKind::None;
}

void RemovePendingTemporaries() {
  for (PendingTemporary& slot : pendingTemporaries) {
    if (!slot.used) continue;
    unlink(slot.path);
    slot.used = 0;
  }
}

// --- FileHandle -----------------------------------------------------------------------------

FileHandle::~FileHandle() {
  // A created file that was never closed is incomplete: it must not replace the target.
  if (fd_ >= 0) Abandon();
}

FileHandle::FileHandle(FileHandle&& other) noexcept { *this = std::move(other); }

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) Abandon();
    fd_ = std::exchange(other.fd_, -1);
    sizeAtOpen_ = std::exchange(other.sizeAtOpen_, 0);
    way_ = std::exchange(other.way_, Way::Read);
    created_ = std::exchange(other.created_, false);
    sync_ = other.sync_;
    replacing_ = other.replacing_;
    error_ = std::exchange(other.error_, DosError::None);
    errno_ = std::exchange(other.errno_, 0);
    pendingSlot_ = std::exchange(other.pendingSlot_, -1);
    name_ = std::move(other.name_);
    tempName_ = std::move(other.tempName_);
    targetOs_ = std::move(other.targetOs_);
  }
  return *this;
}

void FileHandle::Fail(int err) {
  if (error_ != DosError::None) return;
  errno_ = err;
  error_ = DosErrorOf(err);
}

DosError FileHandle::Refuse(DosError error, int err) {
  errno_ = err;
  return error_ = error;
}

WriteFailure FileHandle::Failure() const {
  if (error_ == DosError::None) return std::nullopt;
  return FileFailure{error_, errno_, name_,
                     created_ ? FileFailure::Stage::Write : FileFailure::Stage::Open};
}

DosError FileHandle::OpenRead(std::string_view name) {
  if (IsOpen()) Abandon();
  sizeAtOpen_ = 0;
  error_ = DosError::None;
  errno_ = 0;
  created_ = false;
  way_ = Way::Read;
  name_ = ResolveName(name);
  const std::string& os = name_;
  if (os.empty()) return Refuse(DosError::FileNotFound, ENOENT);
  // A FIFO waits here for its writer; a break signal does not end the wait (it is looked at
  // once the file is open, and a second one ends the program).
  int fd = -1;
  do {
    fd = ::open(os.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int err = errno;
    return Refuse(err == ENOENT ? MissingError(os) : DosErrorOf(err), err);
  }
  struct stat st {};
  const bool known = fstat(fd, &st) == 0;
  if (known && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Refuse(DosError::AccessDenied, EISDIR);
  }
  sizeAtOpen_ = known && S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
  fd_ = fd;
  return DosError::None;
}

DosError FileHandle::Create(std::string_view name, Sync sync) {
  if (IsOpen()) Abandon();
  sync_ = sync;
  error_ = DosError::None;
  errno_ = 0;
  created_ = false;
  replacing_ = false;
  way_ = Way::Read;
  name_ = ResolveName(name);
  std::string target = name_;
  if (target.empty()) return Refuse(DosError::PathNotFound, ENOENT);
  // A new file goes into its directory as found ignoring case (and with '\' as separator).
  if (!ExistsOs(target)) {
    PathParts parts = SplitPath(name_);
    if (!parts.dir.empty()) {
      std::string dir = ResolveOs(parts.dir);
      if (!dir.empty() && IsDirOs(dir)) {
        if (dir.back() != '/') dir += '/';
        target = dir + parts.name + parts.ext;
        name_ = target;
      }
    }
  }
  bool throughProc = false;
  target = FollowLinks(target, throughProc);
  struct stat st {};
  const bool exists = stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return Refuse(DosError::AccessDenied, EISDIR);

  if (throughProc || (exists && !S_ISREG(st.st_mode))) {
    // Nothing to replace: a device or pipe takes the data as they come.
    if (exists && (S_ISSOCK(st.st_mode) || S_ISBLK(st.st_mode))) {
      return Refuse(DosError::AccessDenied, ENXIO);
    }
    // A FIFO waits here for its reader; a break signal does not end the wait (a second one
    // ends the program).
    int fd = -1;
    do {
      fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      const int err = errno;
      return Refuse(err == ENOENT ? MissingError(target) : DosErrorOf(err), err);
    }
    fd_ = fd;
    way_ = Way::InPlace;
    created_ = true;
    targetOs_ = target;
    return DosError::None;
  }
  // A read-only file is refused as DOS does, also for root (who would pass access()).
  if (exists && (st.st_mode & 0222) == 0) return Refuse(DosError::AccessDenied, EACCES);

  const std::string dir = ParentOs(target);
  if (!dir.empty() && !IsDirOs(dir)) return Refuse(DosError::PathNotFound, ENOENT);
  int fd = -1;
  if (unnamedTemporaries && ProcFdUsable()) {
    fd = ::open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // A file system without unnamed files says so in one of these ways.
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      const int err = errno;
      return Refuse(err == ENOENT ? DosError::PathNotFound : DosErrorOf(err), err);
    }
  }
  if (fd >= 0) {
    way_ = Way::Unnamed;
  } else {
    std::string pattern = TemporaryStem(target) + "XXXXXX";
    {
      // An end signal between the creation and the registration would leave the file.
      const EndSignalsHeld held;
      fd = mkostemp(pattern.data(), O_CLOEXEC);
      if (fd >= 0) pendingSlot_ = RegisterPending(pattern);
    }
    if (fd < 0) {
      const int err = errno;
      return Refuse(err == ENOENT ? DosError::PathNotFound : DosErrorOf(err), err);
    }
    way_ = Way::Named;
    tempName_ = pattern;
  }
  fchmod(fd, exists ? (st.st_mode & 07777) : DefaultFileMode());
  ForgetDirectoryListings();  // a named temporary is a new entry; Close changes one more
  fd_ = fd;
  created_ = true;
  targetOs_ = target;
  replacing_ = exists;
  return DosError::None;
}

std::size_t FileHandle::Read(std::span<std::uint8_t> buffer) {
  if (fd_ < 0 || error_ != DosError::None) return 0;
  std::size_t total = 0;
  while (total < buffer.size()) {
    ssize_t n = ::read(fd_, buffer.data() + total, buffer.size() - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      Fail(err);
      if (error_ == DosError::WriteFault) error_ = DosError::ReadFault;
      return 0;
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  return total;
}

bool FileHandle::Write(std::span<const std::uint8_t> data) {
  if (fd_ < 0 || error_ != DosError::None) return false;
  if (way_ == Way::Read) {
    Fail(EBADF);
    return false;
  }
  std::size_t done = 0;
  while (done < data.size()) {
    std::size_t chunk = data.size() - done;
    if (writeFault.after >= 0) {
      if (writeFault.after == 0) {
        Fail(writeFault.errnoValue);
        return false;
      }
      chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(writeFault.after));
    }
    ssize_t n = ::write(fd_, data.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      return false;
    }
    if (n == 0) {
      Fail(ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
    if (writeFault.after >= 0) writeFault.after -= n;
  }
  return true;
}

bool FileHandle::Write(std::string_view data) {
  return Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()),
                                             data.size()));
}

bool FileHandle::Seek(std::int64_t position) {
  if (fd_ < 0 || error_ != DosError::None) return false;
  if (position < 0 || lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) {
    Fail(position < 0 ? EINVAL : errno);
    return false;
  }
  return true;
}

std::int64_t FileHandle::Size() {
  if (fd_ < 0) return -1;
  struct stat st {};
  if (fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

void FileHandle::Publish() {
  // A new name is linked directly: until then the target does not exist, afterwards it is
  // complete. Linux has no call that puts an unnamed file over an existing name, so a file
  // that replaces another is linked beside it as ".~name.new" and renamed over it (or, not
  // synced, exchanged with it and the old file removed under that name): only between those
  // calls does that name exist. The end signals remove it; SIGKILL inside them leaves it (a
  // complete copy of the new file, or of the old one), and the next save of the same file
  // removes it.
  if (!replacing_) {
    if (LinkUnnamed(fd_, targetOs_)) return;
    if (errno != EEXIST) {
      Fail(errno);
      return;
    }
  }
  tempName_ = TemporaryStem(targetOs_) + "new";
  pendingSlot_ = RegisterPending(tempName_);
  bool linked = LinkUnnamed(fd_, tempName_);
  if (!linked && errno == EEXIST) {
    // Left by a process that ended in its link call (or, rarely, another one in the middle of
    // the same step, whose rename then fails and keeps its target as it was).
    unlink(tempName_.c_str());
    linked = LinkUnnamed(fd_, tempName_);
  }
  if (!linked) {
    Fail(errno);
  } else if (const int err = PutOverExisting(tempName_, targetOs_, sync_ == Sync::None)) {
    Fail(err);
    unlink(tempName_.c_str());
  }
  Release();
}

void FileHandle::Release() {
  ReleasePending(pendingSlot_);
  pendingSlot_ = -1;
  tempName_.clear();
}

DosError FileHandle::Close() {
  if (fd_ < 0) return error_;
  const Way way = std::exchange(way_, Way::Read);
  if (way == Way::Read || way == Way::InPlace) {
    if (::close(fd_) != 0 && way == Way::InPlace) Fail(errno);
    fd_ = -1;
    return error_;
  }
  ForgetDirectoryListings();  // the file takes its name, or its temporary goes
  // Only a replaced file needs the data on the disk before it takes the name: a new file
  // that a power failure loses was not there before either.
  if (error_ == DosError::None && sync_ == Sync::Data && replacing_ && fsync(fd_) != 0 &&
      errno != EINVAL && errno != EROFS) {
    Fail(errno);
  }
  if (way == Way::Unnamed) {
    if (error_ == DosError::None) Publish();
    ::close(fd_);  // after linking: the link names the descriptor's file
  } else {
    if (::close(fd_) != 0) Fail(errno);
    if (error_ == DosError::None) {
      if (const int err = PutOverExisting(tempName_, targetOs_, replacing_ && sync_ == Sync::None)) {
        Fail(err);
      }
    }
    if (error_ != DosError::None) unlink(tempName_.c_str());
    Release();
  }
  fd_ = -1;
  return error_;
}

void FileHandle::Abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (way_ == Way::Named) {
    unlink(tempName_.c_str());
    ForgetDirectoryListings();
    Release();
  }
  way_ = Way::Read;
}

WriteFailure WriteWholeFile(std::string_view name, std::string_view bytes,
                            FileHandle::Sync sync) {
  FileHandle file;
  if (file.Create(name, sync) == DosError::None) {
    file.Write(bytes);
    file.Close();
  }
  return file.Failure();
}

// --- TextReader -----------------------------------------------------------------------------

namespace {
constexpr std::size_t TextBufferSize = 64 * 1024;
std::size_t textBufferLimit = 0;  // tests only: a smaller buffer to cut lines anywhere
constexpr std::uint8_t CtrlZ = 0x1A;

// Bytes behind the text in the buffer, zero, so that a line end is looked for a block at a
// time up to the text's end without a byte-wise tail.
constexpr std::size_t Padding = 16;

// The first of [p, stop) that ends a line or the text ('\n', '\r', Ctrl-Z), or stop; the
// Padding bytes behind stop are readable and zero, which ends no line.
const std::uint8_t* FindLineStop(const std::uint8_t* p, const std::uint8_t* stop) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), eof = _mm_set1_epi8(CtrlZ);
  for (; p < stop; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr)),
                                      _mm_cmpeq_epi8(block, eof));
    if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits))) {
      return std::min(p + std::countr_zero(mask), stop);
    }
  }
#else
  // Eight bytes at a time in a word: a high bit in the lowest byte of v that is zero (bytes
  // above it may be marked falsely, so only the lowest mark counts).
  constexpr std::uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
  auto zeroByte = [](std::uint64_t v) { return (v - Ones) & ~v & Highs; };
  for (; p < stop; p += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const std::uint64_t found =
        zeroByte(word ^ (Ones * '\n')) | zeroByte(word ^ (Ones * '\r')) | zeroByte(word ^ (Ones * CtrlZ));
    if (found != 0) return std::min(p + std::countr_zero(found) / 8, stop);
  }
#endif
  return stop;
}

}  // namespace

void SetTextBufferLimit(std::size_t bytes) { textBufferLimit = bytes; }

DosError TextReader::Open(std::string_view name) {
  size_ = 0;
  pos_ = end_ = 0;
  eof_ = false;
  pendingLf_ = false;
  DosError error = file_.OpenRead(name);
  if (error != DosError::None) return error;
  // A file smaller than the buffer gets a buffer of its size in whole pages, which is read in
  // one call: a short run touches no more memory than its data. Pipes and devices tell no
  // size.
  size_ = file_.SizeAtOpen();
  constexpr std::size_t Page = 4096;
  std::size_t capacity = size_ > 0 && static_cast<std::uint64_t>(size_) < TextBufferSize
                             ? (static_cast<std::size_t>(size_) + Page - 1) / Page * Page
                             : TextBufferSize;
  if (textBufferLimit > 0) capacity = std::min(capacity, textBufferLimit);
  if (capacity != capacity_) {
    buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(capacity + Padding);
    capacity_ = capacity;
  }
  // Read fills what it is asked for unless the file ends first, so the mark is never split
  // (but by a test's tiny buffer). A file of known size is asked for exactly that, so that
  // the next read finds its end.
  if (Fill(size_ > 0 ? static_cast<std::size_t>(std::min<std::int64_t>(size_, static_cast<std::int64_t>(capacity_)))
                     : capacity_) &&
      end_ >= Utf8ByteOrderMark.size() &&
      std::memcmp(buffer_.get(), Utf8ByteOrderMark.data(), Utf8ByteOrderMark.size()) == 0) {
    pos_ = Utf8ByteOrderMark.size();
  }
  return DosError::None;
}

bool TextReader::Fill() { return Fill(capacity_); }

bool TextReader::Fill(std::size_t bytes) {
  if (eof_ || !file_.IsOpen()) return false;
  std::size_t n = file_.Read(std::span<std::uint8_t>(buffer_.get(), bytes));
  if (n == 0) {
    eof_ = true;
    pos_ = end_ = 0;
    return false;
  }
  pos_ = 0;
  end_ = n;
  std::memset(buffer_.get() + end_, 0, Padding);
  return true;
}

bool TextReader::SkipPendingLf() {
  if (pendingLf_) {
    pendingLf_ = false;
    if (pos_ >= end_ && !Fill()) return false;
    if (buffer_[pos_] == '\n') ++pos_;
  }
  return pos_ < end_ || Fill();
}

bool TextReader::EndLine(bool any) {
  const std::uint8_t c = buffer_[pos_];
  if (c == CtrlZ) {
    // End of a DOS text file: whatever follows the Ctrl-Z is not text.
    eof_ = true;
    pos_ = end_ = 0;
    return any;
  }
  ++pos_;
  if (c == '\r') {
    if (pos_ < end_) {
      if (buffer_[pos_] == '\n') ++pos_;
    } else {
      pendingLf_ = true;  // looked at when the next line or the end is asked for
    }
  }
  return true;
}

bool TextReader::ReadLine(std::string_view& line) {
  if (!SkipPendingLf()) return false;
  const std::uint8_t* start = buffer_.get() + pos_;
  const std::uint8_t* stop = buffer_.get() + end_;
  const std::uint8_t* p = FindLineStop(start, stop);
  if (p != stop) {
    // The usual case: the whole line is in the buffer, which stays as it is until the next call.
    line = std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
    pos_ = static_cast<std::size_t>(p - buffer_.get());
    return EndLine(p != start);
  }
  // The line goes on behind the buffer: it is put together in its own string.
  spill_.assign(reinterpret_cast<const char*>(start), static_cast<std::size_t>(stop - start));
  while (true) {
    if (!Fill()) break;  // the last line has no line end
    start = buffer_.get();
    stop = start + end_;
    p = FindLineStop(start, stop);
    spill_.append(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
    if (p == stop) continue;
    pos_ = static_cast<std::size_t>(p - start);
    EndLine(true);
    break;
  }
  line = spill_;
  return true;
}

bool TextReader::ReadLine(std::string& line, std::size_t maxLength) {
  std::string_view view;
  if (!ReadLine(view)) {
    line.clear();
    return false;
  }
  line.assign(view.substr(0, std::min(view.size(), maxLength)));
  return true;
}

bool TextReader::Eof() {
  if (!SkipPendingLf()) return true;
  return buffer_[pos_] == CtrlZ;
}

void TextReader::Close() {
  file_.Close();
  size_ = 0;
  pos_ = end_ = 0;
  eof_ = false;
  pendingLf_ = false;
}

DosError ReadPersonTextLines(std::string_view name, std::vector<std::string>& lines) {
  lines.clear();
  TextReader reader;
  const DosError error = reader.Open(name);
  if (error != DosError::None) return error;
  std::string line;
  bool utf8 = true;
  while (reader.ReadLine(line)) {
    utf8 = utf8 && IsValidUtf8(line);
    lines.push_back(line);
  }
  reader.Close();
  if (!utf8) {
    for (std::string& each : lines) each = Cp437ToUtf8(each);
  }
  return DosError::None;
}

}  // namespace platform
