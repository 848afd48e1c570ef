/*
 * Folds the host's many errno values into the few DOS numbers, in one switch without state.
 */
#include "host/dos/errors.h"

#include <cerrno>

namespace dos {

std::uint16_t ErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
        case 0: return 0;
        case ENOENT: return kErrFileNotFound;
        // The path itself could not be walked, so these give 3; ENOENT gives 2 even where a folder
        // on the way is missing.
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return kErrPathNotFound;
        case EMFILE:
        case ENFILE: return kErrTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case ENOTEMPTY: return kErrAccessDenied;
        case EBADF: return kErrInvalidHandle;
        case EXDEV: return kErrNotSameDevice;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return kErrDiskFull;
        case EEXIST: return kErrFileExists;
        default: return kErrGeneralFailure;
    }
}

}  // namespace dos
