#pragma once
// Run-time errors raised by file and device operations, by number.
#include <stdexcept>
#include <string>
#include <string_view>

namespace brax {

enum RuntimeErrorCode : int {
  kErrDeviceTimeout = 24,
  kErrDeviceFault = 25,
  kErrOutOfPaper = 27,
  kErrFileNotFound = 53,
  kErrDeviceIO = 57,
  kErrFileExists = 58,
  kErrDiskFull = 61,
  kErrBadFileName = 64,
  kErrTooManyFiles = 67,
  kErrPermissionDenied = 70,
  kErrPathNotFound = 76,
  kErrBadFileMode = 54,
  kErrBadRecordNumber = 63,
};

class RuntimeError : public std::runtime_error {
 public:
  // `subject` names what failed: the file or the device. `detail` is what
  // the other side said about it in its own words (a spooler's one-line
  // reason), empty when it said nothing.
  explicit RuntimeError(int code, const std::string& subject = {}, std::string detail = {});
  int code() const { return code_; }
  const std::string& subject() const { return subject_; }
  const std::string& detail() const { return detail_; }

 private:
  int code_;
  std::string subject_;
  std::string detail_;
};

// A few words for the user on what went wrong: "disk full",
// "permission denied", "I/O error", ...
std::string_view runtime_error_cause(int code);

// The one place where system errno values become run-time error numbers.
int runtime_error_from_errno(int err);

// Throws the run-time error for errno `err`.
[[noreturn]] void raise_errno(int err, const std::string& what = {});

}  // namespace brax
