// Where a created file's data go: a regular target is replaced only when complete, with no
// temporary to be seen (or, without unnamed files, one that every end removes); devices and
// pipes are written in place; what cannot take a file is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/files_test_hooks.h"
#include "platform/program.h"
#include "support/test_support.h"

namespace {

using platform::DosError;
using platform::FileHandle;
using platform::InPlaceKind;
using testing_support::EntryNames;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Reads a FIFO to its end on a thread of its own, as the program at the other end would.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path)
      : path_(path), thread_([this] { data_ = ReadFileBytes(path_); }) {}
  // What came through. A writer that never opened the FIFO is stood in for, so this returns.
  std::string Finish() {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    thread_.join();
    return data_;
  }

 private:
  std::string path_;
  std::string data_;
  std::thread thread_;
};

struct UnnamedOff {
  UnnamedOff() { platform::SetUnnamedTemporaries(false); }
  ~UnnamedOff() { platform::SetUnnamedTemporaries(true); }
};

// InPlaceTarget finds the target as Create does, ignoring case; NamesInPlaceTarget, which
// decides about a default extension, takes the name only as it is written.
TEST(FileTargetsTest, WhatIsWrittenInPlace) {
  TempDir dir;
  WriteFileBytes(dir.File("plain.plt"), "x");
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("fifo", dir.Path() / "link-to-fifo");
  std::filesystem::create_directory(dir.Path() / "dir");
  struct Row {
    std::string name;
    InPlaceKind kind;
    bool named;  // NamesInPlaceTarget
  };
  const Row rows[] = {
      {"/dev/null", InPlaceKind::Device, true},
      {"/dev/stdout", InPlaceKind::Device, true},  // whatever standard output is, through /proc
      {"/dev/fd/2", InPlaceKind::Device, true},
      {"\\dev\\null", InPlaceKind::Device, true},
      {dir.File("fifo"), InPlaceKind::Fifo, true},
      {dir.File("FIFO"), InPlaceKind::Fifo, false},
      {dir.File("link-to-fifo"), InPlaceKind::Fifo, true},
      {dir.File("plain.plt"), InPlaceKind::None, false},
      {dir.File("missing.plt"), InPlaceKind::None, false},
      {dir.File("dir"), InPlaceKind::None, false},
      {"", InPlaceKind::None, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(platform::InPlaceTarget(row.name), row.kind);
    EXPECT_EQ(platform::NamesInPlaceTarget(row.name), row.named);
  }
}

TEST(FileTargetsTest, DevicesAndPipesTakeTheDataAsTheyCome) {
  FileHandle null;
  ASSERT_EQ(null.Create("/dev/null"), DosError::None);
  EXPECT_TRUE(null.InPlace());
  EXPECT_TRUE(null.Write(std::string_view("IN;SP1;")));
  EXPECT_EQ(null.Close(), DosError::None);

  TempDir dir;
  const std::string fifo = dir.File("plot.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FifoReader reader(fifo);
  FileHandle file;
  ASSERT_EQ(file.Create(fifo, FileHandle::Sync::Data), DosError::None);  // waits for the reader
  EXPECT_TRUE(file.InPlace());
  EXPECT_TRUE(file.Write(std::string_view("IN;")));
  EXPECT_TRUE(file.Write(std::string_view("SP0;")));
  EXPECT_EQ(file.Close(), DosError::None);
  EXPECT_EQ(reader.Finish(), "IN;SP0;");
  EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"plot.fifo"});
}

TEST(FileTargetsTest, ASocketIsRefusedWithItsReason) {
  TempDir dir;
  const std::string path = dir.File("s.plt");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) GTEST_SKIP() << "scratch path too long for a socket";
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  FileHandle file;
  EXPECT_EQ(file.Create(path), DosError::AccessDenied);
  const platform::WriteFailure failure = file.Failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->stage, platform::FileFailure::Stage::Open);
  EXPECT_EQ(platform::FailureText(*failure), "kein Ziel f\x81r eine Datei");
  close(sock);
}

// The link stays a link, and the file it names is replaced in its own directory.
TEST(FileTargetsTest, ALinkIsFollowedToTheFileItNames) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "real");
  std::filesystem::create_directory(dir.Path() / "links");
  WriteFileBytes(dir.File("real/plot.plt"), "old");
  std::filesystem::create_symlink("../real/plot.plt", dir.Path() / "links/plot.plt");
  ASSERT_FALSE(platform::WriteWholeFile(dir.File("links/plot.plt"), "new", FileHandle::Sync::None));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "links/plot.plt"));
  EXPECT_EQ(ReadFileBytes(dir.File("real/plot.plt")), "new");
  EXPECT_EQ(EntryNames(dir.Path() / "real"), std::set<std::string>{"plot.plt"});
  EXPECT_EQ(EntryNames(dir.Path() / "links"), std::set<std::string>{"plot.plt"});
}

// While an unnamed file is written nothing new shows in the directory, so nothing can be
// left there whatever ends the process; a new name appears complete at Close.
TEST(FileTargetsTest, NoTemporaryShowsWhileWriting) {
  for (const bool replacing : {true, false}) {
    SCOPED_TRACE(replacing ? "replacing" : "new file");
    TempDir dir;
    const std::string target = dir.File("g.kvg");
    if (replacing) WriteFileBytes(target, "old");
    const std::set<std::string> before = EntryNames(dir.Path());
    FileHandle file;
    ASSERT_EQ(file.Create(target), DosError::None);
    ASSERT_TRUE(file.Write(std::string(100000, 'n')));
    EXPECT_EQ(EntryNames(dir.Path()), before);
    ASSERT_EQ(file.Close(), DosError::None);
    EXPECT_EQ(ReadFileBytes(target), std::string(100000, 'n'));
    EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"g.kvg"});
  }
}

// Every way of putting a file in place, synced or not (not synced, a replaced file swaps
// names with the new one and is removed under the temporary's): the new bytes under the
// target's name with the old file's mode, nothing else left; a ".~name.new" left by a killed
// writer goes too. A directory put in the target's place meanwhile makes Close fail
// and stays as it was.
TEST(FileTargetsTest, EveryWayOfReplacingLeavesOnlyTheNewFile) {
  for (const bool unnamed : {true, false}) {
    for (const FileHandle::Sync sync : {FileHandle::Sync::Data, FileHandle::Sync::None}) {
      for (const bool replacing : {true, false}) {
        SCOPED_TRACE(std::string(unnamed ? "unnamed" : "named") +
                     (sync == FileHandle::Sync::Data ? ", synced" : ", not synced") +
                     (replacing ? ", replacing" : ", new file"));
        platform::SetUnnamedTemporaries(unnamed);
        TempDir dir;
        const std::string target = dir.File("d.asc");
        if (replacing) {
          WriteFileBytes(target, "old contents");
          chmod(target.c_str(), 0640);
          // What a writer killed while it put an unnamed file in place leaves.
          if (unnamed) WriteFileBytes(dir.File(".~d.asc.new"), "left by a killed writer");
        }
        FileHandle file;
        ASSERT_EQ(file.Create(target, sync), DosError::None);
        ASSERT_TRUE(file.Write(std::string_view("new")));
        ASSERT_EQ(file.Close(), DosError::None);
        EXPECT_EQ(ReadFileBytes(target), "new");
        EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"d.asc"});
        struct stat st {};
        ASSERT_EQ(stat(target.c_str(), &st), 0);
        if (replacing) {
          EXPECT_EQ(st.st_mode & 0777, 0640u);
        }

        ASSERT_EQ(file.Create(target, sync), DosError::None);
        ASSERT_TRUE(file.Write(std::string_view("newer")));
        std::filesystem::remove(target);
        std::filesystem::create_directory(target);
        WriteFileBytes(target + "/inside", "x");
        EXPECT_NE(file.Close(), DosError::None);
        EXPECT_EQ(ReadFileBytes(target + "/inside"), "x");
        EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"d.asc"});
      }
    }
  }
  platform::SetUnnamedTemporaries(true);
}

// Without unnamed files the temporary has a name beside the target: Close renames it,
// Abandon removes it, and so does the clean-up of the exit chain for a writer that never
// got to either.
TEST(FileTargetsTest, NamedTemporaryIsGoneAtEveryEnd) {
  UnnamedOff unnamedOff;
  TempDir dir;
  const std::string target = dir.File("Kurvomat.ini");
  WriteFileBytes(target, "old");
  {
    FileHandle file;
    ASSERT_EQ(file.Create(target), DosError::None);
    file.Write(std::string_view("new"));
    EXPECT_EQ(EntryNames(dir.Path()).size(), 2u) << "the named temporary beside the target";
    ASSERT_EQ(file.Close(), DosError::None);
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"Kurvomat.ini"});
  }
  {
    FileHandle file;
    ASSERT_EQ(file.Create(target), DosError::None);
    file.Write(std::string_view("half"));
    platform::RemovePendingTemporaries();
    EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"Kurvomat.ini"});
    EXPECT_NE(file.Close(), DosError::None) << "its data are gone: it must not count as written";
    EXPECT_EQ(ReadFileBytes(target), "new");
  }
}

using FileTargetsDeathTest = ::testing::Test;

// A program ended in the middle of a write, through the exit chain (Halt) or by a signal
// that ends it at once (Termwerk's SIGTERM): only the old file remains, with either kind of
// temporary.
TEST(FileTargetsDeathTest, AnEndMidWriteLeavesTheOldFileAlone) {
  // Forked, not run again: the child must write into the directory this test looks at.
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Case {
    const char* name;
    bool unnamed;
    bool bySignal;
  };
  const Case cases[] = {
      {"unnamed, Halt", true, false},
      {"named, Halt", false, false},
      {"unnamed, SIGTERM", true, true},
      {"named, SIGTERM", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string target = dir.File("r.asc");
    WriteFileBytes(target, "old");
    auto writeAndEnd = [&] {
      platform::SetUnnamedTemporaries(c.unnamed);
      if (c.bySignal) platform::EndAtBreakSignals();
      FileHandle file;
      if (file.Create(target, FileHandle::Sync::None) != DosError::None) std::_Exit(3);
      file.Write(std::string(50000, 'n'));
      if (c.bySignal) raise(SIGTERM);
      platform::Halt(255);
    };
    if (c.bySignal) {
      EXPECT_EXIT(writeAndEnd(), ::testing::KilledBySignal(SIGTERM), "");
    } else {
      EXPECT_EXIT(writeAndEnd(), ::testing::ExitedWithCode(255), "");
    }
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"r.asc"});
  }
}

}  // namespace
