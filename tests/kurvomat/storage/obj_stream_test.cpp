// Object stream: type indices, status codes, reading past the end, write errors.
#include "kurvomat/storage/obj_stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/files.h"
#include "platform/files_test_hooks.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Checks the object stream from both sides: a test lets ObjStream write a file and compares the
// raw bytes, or lays out the bytes itself and reads them back, watching status and position after
// each step. An object is stored behind a 16-bit type index, low byte first, and index 0 stands
// for no object. A null from Get can therefore mean a stored zero, an index outside the registry
// or an earlier error, which is why the tests look at Status beside it.
class UnregisteredNode : public ListNode {};

// Arms a write fault for one scope. The setting lives outside any stream, so the destructor
// switches it off with -1 even when an ASSERT leaves the test early; otherwise later tests would
// fail on their own writes.
struct WriteFaultGuard {
  WriteFaultGuard(std::int64_t bytes) { platform::SetWriteFaultAfter(bytes, ENOSPC); }
  ~WriteFaultGuard() { platform::SetWriteFaultAfter(-1, 0); }
};

TEST(ObjStreamTest, NullAndUnregisteredObjectsAreWrittenAsABareZero) {
  TempDir dir;
  const std::string path = dir.File("s.bin");
  {
    ObjStream stream(path, StreamMode::Create);
    ASSERT_EQ(stream.Status(), 0);
    UnregisteredNode node;
    stream.Put(nullptr);
    stream.Put(&node);
    EXPECT_EQ(stream.Finish(), 0);
  }
  // Two Puts leave two bytes each. The length 4 must be given, because a string built from the
  // bare literal would end at its first zero byte and be empty.
  EXPECT_EQ(ReadFileBytes(path), std::string("\0\0\0\0", 4));
  ObjStream stream(path, StreamMode::Read);
  EXPECT_EQ(stream.Get(), nullptr);
  EXPECT_EQ(stream.Get(), nullptr);
  EXPECT_EQ(stream.Status(), 0);
}

TEST(ObjStreamTest, ThirteenTypesAreRegistered) {
  TempDir dir;
  ObjStream stream(dir.File("s.bin"), StreamMode::Create);
  EXPECT_EQ(stream.TypeCount(), 13);
  EXPECT_EQ(stream.TypeIndexOf(typeid(DataPoint)), 2);
  EXPECT_EQ(stream.TypeIndexOf(typeid(ObsoleteYAxisText)), 12);
  EXPECT_EQ(stream.TypeIndexOf(typeid(UnregisteredNode)), 0);
}

TEST(ObjStreamTest, IndexBeyondTheRegistryGivesNullBehindTheIndex) {
  TempDir dir;
  const std::string path = dir.File("s.bin");
  // 0x0E is 14, one above the 13 registered types. Index 2, a DataPoint, follows with its 24 bytes
  // of data.
  WriteFileBytes(path, std::string("\x0E\x00\x02\x00", 4) + std::string(24, '\0'));
  ObjStream stream(path, StreamMode::Read);
  EXPECT_EQ(stream.Get(), nullptr);
  // Only the index is consumed, so the next Get starts at byte 2 and finds the point.
  EXPECT_EQ(stream.GetPos(), 2);
  EXPECT_EQ(stream.Status(), 0);
  const std::unique_ptr<Object> point = stream.Get();
  EXPECT_NE(dynamic_cast<DataPoint*>(point.get()), nullptr);
}

TEST(ObjStreamTest, ReadingPastTheEndGivesStatus101AndZeros) {
  TempDir dir;
  const std::string path = dir.File("s.bin");
  // The index takes two of the five bytes, which leaves three for a read of eight.
  WriteFileBytes(path, std::string("\x02\x00\x01\x02\x03", 5));
  ObjStream stream(path, StreamMode::Read);
  EXPECT_EQ(stream.ReadU16(), 2);
  std::uint8_t bytes[8];
  std::fill(std::begin(bytes), std::end(bytes), 0xAA);
  stream.Read(bytes, sizeof bytes);
  EXPECT_EQ(stream.Status(), 101);
  for (std::uint8_t b : bytes) EXPECT_EQ(b, 0);  // the part that was there is zeroed too
  EXPECT_EQ(stream.GetPos(), -1);
  EXPECT_EQ(stream.Get(), nullptr);
}

TEST(ObjStreamTest, MissingFileGivesStatus2AndClosesQuietly) {
  TempDir dir;
  auto stream = std::make_unique<ObjStream>(dir.File("none.kvg"), StreamMode::Read);
  EXPECT_EQ(stream->Status(), 2);
  EXPECT_FALSE(stream->IsOpen());
  EXPECT_EQ(stream->Get(), nullptr);
  stream.reset();
}

TEST(ObjStreamTest, UnbufferedShortReadGivesStatus100) {
  TempDir dir;
  const std::string path = dir.File("s.bin");
  WriteFileBytes(path, "abc");
  FileStream stream(path, StreamMode::Read);
  char bytes[4] = {1, 1, 1, 1};
  stream.Read(bytes, sizeof bytes);
  EXPECT_EQ(stream.Status(), 100);
  EXPECT_EQ(std::string(bytes, 4), std::string(4, '\0'));
}

// After a write error nothing more is written, and the file that was there stays whole.
TEST(ObjStreamTest, WriteErrorKeepsThePreviousFile) {
  TempDir dir;
  const std::string path = dir.File("s.bin");
  WriteFileBytes(path, "previous");
  {
    // Declared before the stream and so destroyed after it: the stream still closes with the fault
    // armed. 200 points of 26 bytes make 5200, well past the 1500 allowed, so the error appears
    // inside the loop.
    WriteFaultGuard fault(1500);
    ObjStream stream(path, StreamMode::Create, 1024);
    ASSERT_EQ(stream.Status(), 0);
    for (int i = 0; i < 200; ++i) {
      const auto point = std::make_unique<DataPoint>(i, i, 1);
      stream.Put(point.get());
    }
    EXPECT_NE(stream.Status(), 0);
    const int status = stream.Status();
    stream.Put(nullptr);
    EXPECT_EQ(stream.Status(), status);
    EXPECT_NE(stream.Finish(), 0);
  }
  EXPECT_EQ(ReadFileBytes(path), "previous");
}

TEST(ObjStreamTest, BufferedPositionsAcrossReadAheadAndSeek) {
  TempDir dir;
  const std::string path = dir.File("s.bin");
  std::string content(3000, '\0');
  // A period of 251 does not divide a power of two, so bytes taken 1024 too far along differ from
  // the right ones. At 2000 the value is 243, at 2002 it is 245.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
  WriteFileBytes(path, content);
  ObjStream stream(path, StreamMode::Read);
  std::uint8_t bytes[10];
  stream.Read(bytes, sizeof bytes);
  EXPECT_EQ(stream.GetPos(), 10);
  stream.Seek(2000, SeekOrigin::Begin);
  EXPECT_EQ(stream.GetPos(), 2000);
  stream.Read(bytes, 2);
  EXPECT_EQ(bytes[0], 2000 % 251);
  stream.Flush();
  EXPECT_EQ(stream.GetPos(), 2002);
  stream.Read(bytes, 1);
  EXPECT_EQ(bytes[0], 2002 % 251);
  EXPECT_EQ(stream.Status(), 0);
}

}  // namespace
}  // namespace kurvomat
