// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SystemError.h"

#include <cerrno>

int windowsErrorCode(int errnoValue) {
    switch (errnoValue) {
    case 0:
        return 0;
    case ENOENT:
        return 2; // ERROR_FILE_NOT_FOUND
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return 3; // ERROR_PATH_NOT_FOUND
    case EMFILE:
    case ENFILE:
        return 4; // ERROR_TOO_MANY_OPEN_FILES
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
        return 5; // ERROR_ACCESS_DENIED (a file being written counts as a sharing error)
    case ENOMEM:
    case EAGAIN:
        return 8; // ERROR_NOT_ENOUGH_MEMORY
    case ENOEXEC:
        return 11; // ERROR_BAD_FORMAT
    case E2BIG:
        return SystemError::CommandTooLong;
    default:
        return 31; // ERROR_GEN_FAILURE
    }
}
