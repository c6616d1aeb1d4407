// Why the last file write failed, in words for the user.
#include "kurvomat/shell/write_failure.h"

#include <cerrno>

#include "platform/files.h"

namespace kurvomat {

std::string LastWriteFailure() {
  const int err = errno;
  return platform::ErrorText(platform::DosErrorOf(err), err);
}

}  // namespace kurvomat
