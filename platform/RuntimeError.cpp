/*
 * Turns error numbers and errno values into one exception type that carries a number, a
 * description and a source. fromErrno picks the number for an errno value, gets its text from
 * describe and returns the finished exception without throwing it, so the throw is left to the
 * caller. Both lookups have a fallback, so an unlisted value still gives a complete error.
 */
#include "platform/RuntimeError.h"

#include <cerrno>

namespace gmh {

// The base class is initialised first and takes its own copy of the description for what(); only
// after that is the string moved into description_. The source is kept apart and does not appear
// in what().
RuntimeError::RuntimeError(int number, std::string description, std::string source)
    : std::runtime_error(description), number_(number), description_(std::move(description)), source_(std::move(source))
{
}

std::string RuntimeError::describe(int number)
{
    switch (number) {
    case errnum::kOverflow: return "Overflow";
    case errnum::kOutOfMemory: return "Out of memory";
    case errnum::kSubscriptOutOfRange: return "Subscript out of range";
    case errnum::kBadFileNameOrNumber: return "Bad file name or number";
    case errnum::kFileNotFound: return "File not found";
    case errnum::kBadFileMode: return "Bad file mode";
    case errnum::kFileAlreadyOpen: return "File already open";
    case errnum::kDeviceIo: return "Device I/O error";
    case errnum::kFileAlreadyExists: return "File already exists";
    case errnum::kDiskFull: return "Disk full";
    case errnum::kInputPastEnd: return "Input past end of file";
    case errnum::kTooManyFiles: return "Too many files";
    case errnum::kDeviceUnavailable: return "Device unavailable";
    case errnum::kPermissionDenied: return "Permission denied";
    case errnum::kDiskNotReady: return "Disk not ready";
    case errnum::kRenameAcrossDisks: return "Can't rename with different drive";
    case errnum::kPathFileAccess: return "Path/File access error";
    case errnum::kPathNotFound: return "Path not found";
    case errnum::kPrinterError: return "Printer error";
    default: return "Application-defined or object-defined error";
    }
}

RuntimeError RuntimeError::fromErrno(int e, const std::string& source)
{
    // Stays in force for an errno value not listed below: ENOENT gives 53, "File not found", while
    // EIO matches no case and gives 57, "Device I/O error".
    int n = errnum::kDeviceIo;
    switch (e) {
    case ENOENT: n = errnum::kFileNotFound; break;
    case ENOTDIR: n = errnum::kPathNotFound; break;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: n = errnum::kDiskFull; break;
    case EACCES:
    case EPERM:
    case EROFS: n = errnum::kPermissionDenied; break;
    case EEXIST: n = errnum::kFileAlreadyExists; break;
    case EMFILE:
    case ENFILE: n = errnum::kTooManyFiles; break;
    case EISDIR:
    case ENAMETOOLONG:
    case EBUSY: n = errnum::kPathFileAccess; break;
    case EXDEV: n = errnum::kRenameAcrossDisks; break;
    case ENXIO:
    case ENODEV: n = errnum::kDeviceUnavailable; break;
    default: break;
    }
    return RuntimeError(n, describe(n), source);
}

} // namespace gmh
