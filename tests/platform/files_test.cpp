// Files: wildcard search, path splitting, name lookup, safe replacing and text reading.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/files_test_hooks.h"
#include "support/test_support.h"

namespace {

using platform::DosError;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Takes the directory off each path, so that results can be compared without the scratch
// directory's changing name. The order is kept, as the tests check it too.
std::vector<std::string> Names(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (auto& p : paths) {
    auto parts = platform::SplitPath(p);
    names.push_back(parts.name + parts.ext);
  }
  return names;
}

TEST(FindFilesTest, PatternsMatchCaseInsensitivelyInNameOrder) {
  TempDir dir;
  // Created out of order, so a sorted result can't come from the order of creation.
  for (auto name : {"b.asc", "A.ASC", "c.dat", "a1.asc", ".hidden.asc", "noext", "x.asc.bak"}) {
    WriteFileBytes(dir.File(name), "1 2\n");
  }
  std::filesystem::create_directory(dir.Path() / "sub.asc");  // directories never match
  struct Row {
    std::string pattern;
    std::vector<std::string> expected;
  };
  // A pattern has to cover the whole name: "*.asc" leaves out x.asc.bak, and "?" takes exactly one
  // character, which leaves out a1.asc. The exception is a missing extension: "*.*" and "noext.*"
  // both find noext. A leading dot hides nothing.
  const Row rows[] = {
      {"*.asc", {".hidden.asc", "A.ASC", "a1.asc", "b.asc"}},
      {"*.ASC", {".hidden.asc", "A.ASC", "a1.asc", "b.asc"}},
      {"?.asc", {"A.ASC", "b.asc"}},
      {"a*", {"A.ASC", "a1.asc"}},
      {"*.*", {".hidden.asc", "A.ASC", "a1.asc", "b.asc", "c.dat", "noext", "x.asc.bak"}},
      {"noext.*", {"noext"}},
      {"C.DAT", {"c.dat"}},  // no wildcard: the one file, found ignoring case
      {"sub.asc", {}},
      {"*.xyz", {}},
      {"missing.asc", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pattern);
    auto found = platform::FindFiles(dir.File(row.pattern));
    EXPECT_EQ(Names(found), row.expected);
    // The directory comes back in front of each name with its separator, so a result can be opened
    // as it is.
    for (auto& path : found) EXPECT_EQ(platform::SplitPath(path).dir, dir.Path().string() + "/");
  }
}

TEST(FindFilesTest, DirectoryPartIsFoundIgnoringCase) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "Daten");
  WriteFileBytes(dir.File("Daten/m1.asc"), "1 2\n");
  auto found = platform::FindFiles(dir.File("DATEN/*.asc"));
  ASSERT_EQ(found.size(), 1u);
  // The result has the directory as it is spelled on disk, not as it was asked for.
  EXPECT_EQ(found[0], dir.File("Daten/m1.asc"));
  // Backslashes separate as well.
  found = platform::FindFiles(dir.Path().string() + "/daten\\M1.ASC");
  ASSERT_EQ(found.size(), 1u);
  // Reading through the returned path shows that it names the real file, whatever separators the
  // pattern had.
  EXPECT_EQ(ReadFileBytes(found[0]), "1 2\n");
}

// Names are the system's bytes: UTF-8 names come back as they are on disk, ignoring case
// folds the umlauts too, "?" stands for one character however many bytes it takes, and a
// name that is no UTF-8 at all is found and opened byte for byte.
TEST(FindFilesTest, NamesAreTheSystemsBytes) {
  TempDir dir;
  // The literal is split after the umlaut because "d" and "e" would be read as further hex digits.
  const std::string muede = "m\xC3\xBC" "de.asc";          // müde.asc
  const std::string euro = "preis_\xE2\x82\xAC.asc";        // preis_€.asc
  const std::string latin1 = "alt_\xE4.asc";                // "alt_ä.asc" in Latin-1
  // Each file holds its own name, so the loop below can tell from the contents that a returned
  // path opens the right file.
  for (const std::string& name : {muede, euro, latin1}) WriteFileBytes(dir.File(name), name);
  struct Row {
    std::string pattern;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"M\xC3\x9C*.asc", {muede}},          // MÜ*.asc
      {"m?de.asc", {muede}},
      {"M\xC3\x9C" "DE.ASC", {muede}},       // no wildcard: found ignoring case
      {"preis_?.asc", {euro}},
      {"preis_\xE2\x82\xAC.asc", {euro}},
      {"*\xE2\x82\xAC*", {euro}},
      {"alt_?.asc", {latin1}},
      {"ALT_\xE4.ASC", {latin1}},
      {"m??de.asc", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pattern);
    const auto found = platform::FindFiles(dir.File(row.pattern));
    EXPECT_EQ(Names(found), row.expected);
    for (const std::string& path : found) EXPECT_EQ(ReadFileBytes(path), Names({path})[0]);
  }
}

TEST(SplitPathTest, DirectoryNameAndExtension) {
  struct Row {
    std::string path, dir, name, ext;
  };
  // Directory, name and extension put together give the path again in each row, so separators stay
  // as written. The extension starts at the last dot after the directory: "c.d.e" splits into
  // "c.d" and ".e", while the dot in "dir.x/" has no effect. A drive's colon ends a directory as a
  // slash does.
  const Row rows[] = {
      {"plot.plt", "", "plot", ".plt"},
      {"/a/b/plot", "/a/b/", "plot", ""},
      {"A:\\PLOT.HP", "A:\\", "PLOT", ".HP"},
      {"A:PLOT.HP", "A:", "PLOT", ".HP"},
      {"dir.x/name", "dir.x/", "name", ""},
      {"a\\b/c.d.e", "a\\b/", "c.d", ".e"},
      {"", "", "", ""},
      {"dir/", "dir/", "", ""},
      {".asc", "", "", ".asc"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    auto parts = platform::SplitPath(row.path);
    EXPECT_EQ(parts.dir, row.dir);
    EXPECT_EQ(parts.name, row.name);
    EXPECT_EQ(parts.ext, row.ext);
  }
}

TEST(ResolveNameTest, FindsExistingNameIgnoringCase) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "Sub");
  WriteFileBytes(dir.File("Sub/Kurvomat.ini"), "x");
  EXPECT_EQ(platform::ResolveName(dir.File("SUB/KURVOMAT.INI")), dir.File("Sub/Kurvomat.ini"));
  // If the last part isn't found, the whole name comes back as given: even "sub" isn't corrected
  // to the "Sub" that exists.
  EXPECT_EQ(platform::ResolveName(dir.File("sub/none.ini")), dir.File("sub/none.ini"));
}

// Lookups that keep their listings for one command find what lookups without them find, scan
// a directory once however often a name is looked up, and never hide a change: not one the
// program makes itself, nor one another process makes before the next command.
TEST(DirectoryListingScopeTest, FindsWhatAFreshLookupFinds) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "Sub");
  // a.txt and A.TXT are to be two files, so the scratch directory must be on a file system that
  // tells case apart.
  for (const char* name : {"a.txt", "A.TXT", "Data.Asc", "Sub/Mess.Dat", "Sub/b"}) {
    WriteFileBytes(dir.File(name), "x");
  }
  // The names mix exact spellings, other spellings, both separators, missing files and a missing
  // directory, since a kept listing must answer for what isn't there as well.
  const std::string names[] = {"a.txt", "A.TXT", "a.Txt", "DATA.ASC", "data.asc", "sub/MESS.dat",
                               "SUB\\b", "Sub/B", "none.asc", "sub/none", "none/b"};
  std::vector<std::string> fresh;
  // These answers have to be collected before the scope below begins, as they are what its lookups
  // are measured against.
  for (const std::string& name : names) fresh.push_back(platform::ResolveName(dir.File(name)));
  // "a.Txt" is neither of the two files exactly, so the order decides: "A" (0x41) comes before "a"
  // (0x61).
  EXPECT_EQ(fresh[2], dir.File("A.TXT"));  // several fold alike: the first in name order
  const std::vector<std::string> freshFound = platform::FindFiles(dir.File("SUB/*"));

  // Listings are kept while this object lives, here to the end of the test.
  const platform::DirectoryListingScope scope;
  // The counter has been running since before the scope, so the difference is what matters.
  const std::size_t scansBefore = platform::DirectoryScans();
  // Three rounds of eleven names and one search make 36 lookups, which have to get by with the few
  // scans allowed below.
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < std::size(names); ++i) {
      SCOPED_TRACE(names[i]);
      EXPECT_EQ(platform::ResolveName(dir.File(names[i])), fresh[i]);
    }
    EXPECT_EQ(platform::FindFiles(dir.File("SUB/*")), freshFound);
  }
  // The test directory, its "Sub" and the working directory (for "none/b") at most.
  EXPECT_LE(platform::DirectoryScans() - scansBefore, 3u);
}

TEST(DirectoryListingScopeTest, ChangesOfTheProgramAndOfOthersAreSeen) {
  TempDir dir;
  WriteFileBytes(dir.File("Alt.Txt"), "x");
  const auto resolve = [&](const std::string& name) {
    return platform::ResolveName(dir.File(name));
  };
  {
    // The block stands for one command: the listings end with it, and the block further down
    // starts without any.
    const platform::DirectoryListingScope command;
    EXPECT_EQ(resolve("ALT.TXT"), dir.File("Alt.Txt"));
    // This lookup matters for what follows: the listing now kept has no Neu.Txt, and the file's
    // Close must not leave that answer standing.
    EXPECT_EQ(resolve("NEU.TXT"), dir.File("NEU.TXT"));  // not there: unchanged
    // Written by the program within the same command: there once it is closed.
    platform::FileHandle file;
    ASSERT_EQ(file.Create(dir.File("Neu.Txt")), DosError::None);
    // Until Close the new file has no name in the directory that a lookup could find.
    EXPECT_EQ(resolve("NEU.TXT"), dir.File("NEU.TXT"));
    ASSERT_EQ(file.Close(), DosError::None);
    EXPECT_EQ(resolve("NEU.TXT"), dir.File("Neu.Txt"));
    EXPECT_EQ(Names(platform::FindFiles(dir.File("*.TXT"))),
              (std::vector<std::string>{"Alt.Txt", "Neu.Txt"}));
    // Removed by another process within the command: a kept listing never yields a name that
    // is gone.
    std::filesystem::remove(dir.Path() / "Neu.Txt");
    // The listing may still hold the name, so a hit has to be checked against the disk before it
    // is returned. The searches with and without a wildcard below need the same check.
    EXPECT_EQ(resolve("NEU.TXT"), dir.File("NEU.TXT"));
    EXPECT_EQ(Names(platform::FindFiles(dir.File("*.TXT"))), std::vector<std::string>{"Alt.Txt"});
    EXPECT_TRUE(platform::FindFiles(dir.File("neu.txt")).empty());
  }
  // Between two commands another process creates, removes and renames files.
  WriteFileBytes(dir.File("Extern.Txt"), "z");
  // Only the case of the name changes, so a listing kept from the first command would still match
  // but return the old spelling.
  std::filesystem::rename(dir.Path() / "Alt.Txt", dir.Path() / "ALT.txt");
  {
    const platform::DirectoryListingScope command;
    EXPECT_EQ(resolve("extern.txt"), dir.File("Extern.Txt"));
    EXPECT_EQ(resolve("alt.TXT"), dir.File("ALT.txt"));
    EXPECT_EQ(Names(platform::FindFiles(dir.File("*.txt"))),
              (std::vector<std::string>{"ALT.txt", "Extern.Txt"}));
    // Within a command, another process's new file is seen once the listings are dropped (as
    // every wait for a key does).
    WriteFileBytes(dir.File("Spaet.Txt"), "w");
    // Inside a scope a stranger's new file may go unnoticed up to this call, so nothing is checked
    // before it.
    platform::ForgetDirectoryListings();
    EXPECT_EQ(resolve("SPAET.TXT"), dir.File("Spaet.Txt"));
  }
}

TEST(FileHandleTest, OpenErrorsAreDosCodes) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "d");
  struct Row {
    std::string name;
    DosError expected;
  };
  // A missing file in an existing directory and a missing directory are different errors, and a
  // directory can't be opened as a file.
  const Row rows[] = {
      {dir.File("missing.asc"), DosError::FileNotFound},
      {dir.File("nodir/missing.asc"), DosError::PathNotFound},
      {dir.File("d"), DosError::AccessDenied},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    platform::FileHandle file;
    EXPECT_EQ(file.OpenRead(row.name), row.expected);
    EXPECT_FALSE(file.IsOpen());
  }
  platform::FileHandle file;
  // Create reports a bad target at once, before any data are written, and a handle whose Create
  // failed can be used for another.
  EXPECT_EQ(file.Create(dir.File("nodir/x.plt")), DosError::PathNotFound);
  EXPECT_EQ(file.Create(dir.File("d")), DosError::AccessDenied);
}

TEST(FileHandleTest, CreateReplacesTargetOnlyAtClose) {
  TempDir dir;
  std::string target = dir.File("plot.plt");
  WriteFileBytes(target, "old");
  platform::FileHandle file;
  ASSERT_EQ(file.Create(target), DosError::None);
  ASSERT_TRUE(file.Write(std::string_view("new contents")));
  // The new data are kept apart from the target until Close, so a reader meets the old contents or
  // the new, never a mixture.
  EXPECT_EQ(ReadFileBytes(target), "old");  // still the old file while writing
  EXPECT_EQ(file.Close(), DosError::None);
  EXPECT_EQ(ReadFileBytes(target), "new contents");
  // The {} is the end iterator, so this counts the entries: one means that no temporary is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileHandleTest, CreateReplacesTheFileFoundIgnoringCase) {
  TempDir dir;
  WriteFileBytes(dir.File("Plot.Plt"), "old");
  platform::FileHandle file;
  // Without the lookup a file system that tells case apart would get a second file, PLOT.PLT,
  // beside the old one.
  ASSERT_EQ(file.Create(dir.File("PLOT.PLT")), DosError::None);
  // The result isn't checked here because Close reports an earlier failed write as well.
  file.Write(std::string_view("new"));
  ASSERT_EQ(file.Close(), DosError::None);
  EXPECT_EQ(ReadFileBytes(dir.File("Plot.Plt")), "new");
  std::vector<std::string> entries;
  for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
    entries.push_back(e.path().filename().string());
  }
  // One entry in the old spelling: the contents were replaced, the name on disk was not.
  EXPECT_EQ(entries, std::vector<std::string>{"Plot.Plt"});
}

TEST(FileHandleTest, NewFileGoesIntoTheDirectoryFoundIgnoringCase) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "Plots");
  platform::FileHandle file;
  // Just the directory part exists, so it is taken as spelled on disk, while the new file's name
  // stays as given. Both separators are used in one path.
  ASSERT_EQ(file.Create(dir.Path().string() + "/PLOTS\\neu.plt"), DosError::None);
  file.Write(std::string_view("x"));
  ASSERT_EQ(file.Close(), DosError::None);
  EXPECT_EQ(ReadFileBytes(dir.File("Plots/neu.plt")), "x");
  // Name gives the path as found on disk, and still does after Close.
  EXPECT_EQ(file.Name(), dir.File("Plots/neu.plt"));
}

TEST(FileHandleTest, FailedWriteLeavesThePreviousFile) {
  struct Row {
    std::int64_t faultAfter;
    int err;
    DosError expected;
  };
  // The counts are all below the ten bytes of the first Write, so that call fails at the start or
  // part of the way. A full disk and an I/O error both become WriteFault, while a refused
  // permission keeps its own code.
  const Row rows[] = {
      {0, ENOSPC, DosError::WriteFault},
      {5, ENOSPC, DosError::WriteFault},
      {5, EIO, DosError::WriteFault},
      {3, EACCES, DosError::AccessDenied},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.faultAfter);
    TempDir dir;
    std::string target = dir.File("Kurvomat.ini");
    WriteFileBytes(target, "previous good file");
    platform::FileHandle file;
    ASSERT_EQ(file.Create(target), DosError::None);
    // Set after Create, so that the fault strikes the data and not the opening.
    platform::SetWriteFaultAfter(row.faultAfter, row.err);
    EXPECT_FALSE(file.Write(std::string_view("0123456789")));
    EXPECT_FALSE(file.Write(std::string_view("more")));  // after an error nothing happens
    // The hook is shared by all handles, so it is switched off again with -1. It is also off
    // before Close, which therefore can report only an error the handle has remembered.
    platform::SetWriteFaultAfter(-1, 0);
    EXPECT_EQ(file.Error(), row.expected);
    // Close returns the first error instead of putting the file in place; otherwise a cut file
    // would replace the good one.
    EXPECT_EQ(file.Close(), row.expected);
    EXPECT_EQ(ReadFileBytes(target), "previous good file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "the temporary must be gone";
  }
}

TEST(FileHandleTest, DestroyedOrAbandonedFileNeverReplacesTarget) {
  TempDir dir;
  std::string target = dir.File("g.kvg");
  WriteFileBytes(target, "keep");
  {
    // This handle goes out of scope without Close, and its destructor must drop the half-written
    // data. The second handle below does the same through Abandon.
    platform::FileHandle file;
    ASSERT_EQ(file.Create(target), DosError::None);
    file.Write(std::string_view("half"));
  }
  platform::FileHandle file;
  ASSERT_EQ(file.Create(target), DosError::None);
  file.Write(std::string_view("half"));
  file.Abandon();
  EXPECT_EQ(ReadFileBytes(target), "keep");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileHandleTest, ReadOnlyTargetIsRefusedAndKeepsItsMode) {
  TempDir dir;
  std::string target = dir.File("ro.plt");
  WriteFileBytes(target, "x");
  chmod(target.c_str(), 0444);
  platform::FileHandle file;
  // Replacing a file by renaming needs write permission for its directory only, so the target's
  // own mode has to be checked for this refusal.
  EXPECT_EQ(file.Create(target), DosError::AccessDenied);
  chmod(target.c_str(), 0640);
  ASSERT_EQ(file.Create(target), DosError::None);
  // Closed without a write, the target is replaced by an empty file.
  ASSERT_EQ(file.Close(), DosError::None);
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  // The mask leaves the permission bits and drops the file type. The new file must take over the
  // mode of the one it replaces.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Every table row read with the normal buffer and with buffers so small that the buffer's end
// falls inside lines, between CR and LF and before a Ctrl-Z; lines as views and as strings.
TEST(TextReaderTest, LineEndsAndLongLines) {
  struct Row {
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::string longLine(300, 'x');
  // LF, CR LF and a lone CR each end one line, so "\n\r\n\n" is three empty ones. Ctrl-Z ends the
  // text wherever it stands: after a line end it adds no line, after characters it closes theirs.
  // A byte-order mark alone counts as an empty file.
  const Row rows[] = {
      {"lf", "a\nb\n", {"a", "b"}},
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lone cr", "a\rb", {"a", "b"}},
      {"no final end", "a\nb", {"a", "b"}},
      {"empty lines", "\n\r\n\n", {"", "", ""}},
      {"empty file", "", {}},
      {"ctrl-z ends text", "a\r\n\x1A" "garbage\n", {"a"}},
      {"ctrl-z ends a line", "abcdefghijk\x1A" "garbage\n", {"abcdefghijk"}},
      {"long line whole", longLine + "\nnext\n", {longLine, "next"}},
      {"byte-order mark skipped", "\xEF\xBB\xBF" "a\n", {"a"}},
      {"only a mark", "\xEF\xBB\xBF", {}},
      {"cr lf in words", "0.1\t2.5\r\n0.2\t3.5\r\n\r\n12345678\r\n123456789\r", {"0.1\t2.5", "0.2\t3.5", "", "12345678", "123456789"}},
  };
  // 0 stands for the normal buffer. With 8 bytes, "0.1\t2.5" and its CR fill the buffer exactly
  // and the LF comes with the next filling; with 3, the mark alone fills it.
  for (const std::size_t limit : {0, 3, 4, 5, 8, 9}) {
    // The limit applies to the whole program, so it is set before the reader opens its file and
    // put back after the loops.
    platform::SetTextBufferLimit(limit);
    for (const bool views : {false, true}) {
      for (const auto& row : rows) {
        SCOPED_TRACE(row.name + ", buffer " + std::to_string(limit) + (views ? ", views" : ""));
        TempDir dir;
        WriteFileBytes(dir.File("t.asc"), row.bytes);
        platform::TextReader reader;
        ASSERT_EQ(reader.Open(dir.File("t.asc")), DosError::None);
        std::vector<std::string> lines;
        std::string line;
        std::string_view view;
        // Eof has to be exact: true while a line is left would lose it, false after the last one
        // would make the next ReadLine fail.
        while (!reader.Eof()) {
          if (views) {
            ASSERT_TRUE(reader.ReadLine(view));
            // A view doesn't own its characters, so they are copied before the next ReadLine can
            // change what it points to.
            lines.emplace_back(view);
          } else {
            ASSERT_TRUE(reader.ReadLine(line));
            lines.push_back(line);
          }
        }
        // Reading on past the end must fail quietly in both forms and not give an empty line.
        EXPECT_FALSE(views ? reader.ReadLine(view) : reader.ReadLine(line));
        EXPECT_EQ(lines, row.lines);
      }
    }
  }
  platform::SetTextBufferLimit(0);
}

TEST(TextReaderTest, CrLfSplitAcrossTheBufferIsOneLineEnd) {
  TempDir dir;
  // The buffer holds 64 KiB: put the CR as its last byte.
  std::string first(64 * 1024 - 1, '1');
  // 65535 digits and the CR make 65536 bytes, so the LF is the first byte of the next filling.
  WriteFileBytes(dir.File("big.asc"), first + "\r\n2\n");
  platform::TextReader reader;
  ASSERT_EQ(reader.Open(dir.File("big.asc")), DosError::None);
  std::string line;
  // The 100000 passed here is more than the line's 65535 characters, so it comes back whole.
  ASSERT_TRUE(reader.ReadLine(line, 100000));
  EXPECT_EQ(line.size(), first.size());
  ASSERT_TRUE(reader.ReadLine(line));
  // If the LF were taken for a line end of its own, an empty line would come here before the "2".
  EXPECT_EQ(line, "2");
  EXPECT_TRUE(reader.Eof());
}

}  // namespace

namespace {

// A handle moved while it writes still replaces its own target at Close.
TEST(FileHandleMoveTest, MovedWritingHandleReplacesItsTarget) {
  testing_support::TempDir dir;
  const std::string target = dir.File("out.dat");
  testing_support::WriteFileBytes(target, "old");
  platform::FileHandle first;
  ASSERT_EQ(first.Create(target, platform::FileHandle::Sync::None), platform::DosError::None);
  ASSERT_TRUE(first.Write(std::string_view("new")));
  // The unfinished file passes to the second handle. The first one is still destroyed at the end
  // of the test and must not touch the target or its data then.
  platform::FileHandle second(std::move(first));
  EXPECT_EQ(second.Close(), platform::DosError::None);
  EXPECT_EQ(testing_support::ReadFileBytes(target), "new");
  // One entry means that the move left no temporary behind, neither from the old handle nor from
  // the new.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
