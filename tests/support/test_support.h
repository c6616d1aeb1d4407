// Helpers shared by the tests: scratch directories, file contents, running a program.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// A fresh directory under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::string& path);
// The names of a directory's entries (files, links, FIFOs, directories), without the path.
std::set<std::string> EntryNames(const std::filesystem::path& dir);
void WriteFileBytes(const std::string& path, const std::string& bytes);

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};
// Runs a program with arguments in a working directory, with extra environment variables and
// the given standard input; waits for it (killed after timeoutSeconds).
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir,
                         const std::map<std::string, std::string>& env = {},
                         const std::string& input = {}, int timeoutSeconds = 60);

}  // namespace testing_support
