/*
 * Builds the run-time errors the file and device layers throw, gives each error number a few words
 * for the user, and turns errno values from failed system calls into those numbers. raise_errno
 * ties these together: it maps the errno and throws, adding a detail only for a read-only file
 * system.
 */
#include "common/runtime_error.h"

#include <cerrno>
#include <utility>

namespace brax {

// For example, code 61 with subject "ledger.dat" gives the message "run-time error 61:
// ledger.dat", and an empty subject leaves just "run-time error 61". The detail is kept apart and
// never enters the message.
RuntimeError::RuntimeError(int code, const std::string& subject, std::string detail)
    : std::runtime_error(subject.empty() ? "run-time error " + std::to_string(code)
                                         : "run-time error " + std::to_string(code) + ": " + subject),
      code_(code),
      subject_(subject),
      detail_(std::move(detail)) {}

std::string_view runtime_error_cause(int code) {
  switch (code) {
    case kErrDeviceTimeout: return "device timeout";
    case kErrDeviceFault: return "device fault";
    case kErrOutOfPaper: return "out of paper";
    case kErrFileNotFound: return "file not found";
    case kErrBadFileMode: return "bad file mode";
    case kErrDeviceIO: return "I/O error";
    case kErrFileExists: return "file already exists";
    case kErrDiskFull: return "disk full";
    case kErrBadRecordNumber: return "bad record number";
    case kErrBadFileName: return "bad file name";
    case kErrTooManyFiles: return "too many files";
    case kErrPermissionDenied: return "permission denied";
    case kErrPathNotFound: return "path not found";
    default: return "run-time error";
  }
}

// Several errno values share one number: EACCES, EPERM, EROFS and ETXTBSY all become 70. Any errno
// not listed becomes 57, the I/O error.
int runtime_error_from_errno(int err) {
  switch (err) {
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return kErrPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
    case ELOOP: return kErrBadFileName;
    case EEXIST: return kErrFileExists;
    case ETIMEDOUT: return kErrDeviceTimeout;
    case ENXIO:
    case ENODEV:
    case EPIPE:
    case ECONNRESET:
    case EBUSY: return kErrDeviceFault;
    default: return kErrDeviceIO;
  }
}

void raise_errno(int err, const std::string& what) {
  // Permission denied stands for a read-only file system too; say which.
  throw RuntimeError(runtime_error_from_errno(err), what, err == EROFS ? "read-only file system" : "");
}

}  // namespace brax
