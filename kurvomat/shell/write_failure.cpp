// Why the last file write failed, in words for the user.
#include "kurvomat/shell/write_failure.h"

#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace kurvomat {

// Turns the errno value in the platform's record of the last file failure into a short text.
// Related values share one text, 0 gives the general wording, and an unlisted value adds the
// system's own description in brackets.
std::string LastWriteFailure() {
  const platform::FileFailure& failure = platform::LastFileFailure();
  switch (failure.errnoValue) {
    case ENOSPC:
    case EDQUOT: return "Datentr\x84ger voll";
    case EISDIR: return "ist ein Verzeichnis";
    case EACCES:
    case EPERM:
    case EROFS: return "Zugriff verweigert";
    case ENOENT:
    case ENOTDIR: return "Pfad nicht gefunden";
    case EIO: return "Ein-/Ausgabefehler";
    case 0: return "Schreibfehler";
    default: return std::string("Schreibfehler (") + std::strerror(failure.errnoValue) + ")";
  }
}

}  // namespace kurvomat
