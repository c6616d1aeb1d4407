// Why the last file write failed, in words for the user.
#pragma once

#include <string>

namespace kurvomat {

// Describes the error of the file that failed most recently as a short German text.
std::string LastWriteFailure();

}  // namespace kurvomat
