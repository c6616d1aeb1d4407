// Why the last file write failed, in words for the user.
#pragma once

#include <string>

namespace kurvomat {

// Describes the error of the most recent failed system call (errno) as a short text.
std::string LastWriteFailure();

}  // namespace kurvomat
