// Lines of a data file: line ends, Ctrl-Z, the byte-order mark, long lines, and lines across
// buffer refills.
#include "kurvomat/spectra/line_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Copies the view into an owning string before the next call to Next, so the result does not
// depend on how long a view stays valid.
std::vector<std::string> LinesOf(const std::string& path, std::size_t bufferSize) {
  LineSource source(bufferSize);
  // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
  EXPECT_EQ(source.Open(path), platform::DosError::None);
  std::vector<std::string> lines;
  std::string_view line;
  while (source.Next(line)) lines.emplace_back(line);
  return lines;
}

TEST(LineSourceTest, Table) {
  struct Row {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
  };
  // Literals are split after a hex escape when the text goes on with a hex digit: "\x1Ac" would be
  // read as one escape, not as Ctrl-Z followed by a c.
  const Row rows[] = {
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r\rc", {"a", "b", "", "c"}},
      {"no end at the end", "a\nb", {"a", "b"}},
      {"empty lines", "\n\nx\n", {"", "", "x"}},
      {"Ctrl-Z ends the file", "a\nb\x1A" "c\nd\n", {"a", "b"}},
      {"Ctrl-Z alone on its line", "a\n\x1A" "b\n", {"a"}},
      {"lines longer than the buffer are whole", "abcdefghijk\nij\nklmnopqrstuv",
       {"abcdefghijk", "ij", "klmnopqrstuv"}},
      {"byte-order mark skipped", "\xEF\xBB\xBF" "1 2\n3 4\n", {"1 2", "3 4"}},
      {"only the first mark", "\xEF\xBB\xBF\xEF\xBB\xBF" "1\n", {"\xEF\xBB\xBF" "1"}},
      {"a mark inside the text stays", "1\n\xEF\xBB\xBF" "2\n", {"1", "\xEF\xBB\xBF" "2"}},
      {"mark alone", "\xEF\xBB\xBF", {}},
      {"part of a mark is text", "\xEF\xBB\n", {"\xEF\xBB"}},
      {"empty file", "", {}},
  };
  for (const Row& row : rows) {
    // With 7 bytes the lines of 11 and 12 characters need several refills; with 1 MiB a row's
    // whole content fits into the buffer.
    for (std::size_t bufferSize : {std::size_t{7}, std::size_t{1} << 20}) {
      SCOPED_TRACE(testing::Message() << row.name << ", buffer " << bufferSize);
      TempDir dir;
      WriteFileBytes(dir.File("t.asc"), row.content);
      EXPECT_EQ(LinesOf(dir.File("t.asc"), bufferSize), row.lines);
    }
  }
}

// Lines longer than the whole buffer, and CR LF split by a refill, at every buffer offset.
TEST(LineSourceTest, RefillsAtEveryOffset) {
  std::string content;
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    const std::string line(static_cast<std::size_t>(i % 13), static_cast<char>('a' + i % 26));
    // The line after a lone CR has i % 3 == 0 and so ends in CR LF. Even when that line is empty
    // (i = 39) the bytes are "\r\r\n", which is two line ends; a bare LF there would merge with
    // the CR into one.
    content += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    expected.push_back(line);
  }
  // 50 and 90 characters exceed even the largest buffer of 40, and the last line has no end of its
  // own.
  content += std::string(50, 'z') + "\r\n" + std::string(90, 'y') + "\rend";
  expected.push_back(std::string(50, 'z'));
  expected.push_back(std::string(90, 'y'));
  expected.push_back("end");
  TempDir dir;
  WriteFileBytes(dir.File("t.asc"), content);
  for (std::size_t bufferSize = 4; bufferSize <= 40; ++bufferSize) {
    SCOPED_TRACE(bufferSize);
    EXPECT_EQ(LinesOf(dir.File("t.asc"), bufferSize), expected);
  }
}

TEST(LineSourceTest, MissingFileReportsItsCode) {
  TempDir dir;
  LineSource source;
  EXPECT_EQ(source.Open(dir.File("none.asc")), platform::DosError::FileNotFound);
}

}  // namespace
}  // namespace kurvomat
