#include "common/runtime_error.h"

#include <cerrno>

namespace brax {

RuntimeError::RuntimeError(int code, const std::string& what)
    : std::runtime_error(what.empty() ? "run-time error " + std::to_string(code)
                                      : "run-time error " + std::to_string(code) + ": " + what),
      code_(code) {}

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
  throw RuntimeError(runtime_error_from_errno(err), what);
}

}  // namespace brax
