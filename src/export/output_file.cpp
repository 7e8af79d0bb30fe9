/*
 * Writes one new export file through a one-megabyte buffer. write and put fill the buffer and
 * flush empties it; close must be called to keep the file, because the destructor removes any file
 * still open.
 */
#include "export/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/runtime_error.h"

namespace brax {

namespace {
constexpr std::size_t kBufferBytes = 1 << 20;
}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  // O_EXCL makes the open fail when the path already exists.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) raise_errno(errno, path_);
  buffer_.reserve(kBufferBytes);
}

OutputFile::~OutputFile() {
  if (fd_ < 0) return;
  // Not closed: an error is on its way up. What was written is not whole.
  ::close(fd_);
  ::unlink(path_.c_str());
}

void OutputFile::write(std::string_view bytes) {
  // The reserved capacity is the limit: a piece that would not fit flushes what is already
  // buffered first.
  if (buffer_.size() + bytes.size() > buffer_.capacity()) flush();
  if (bytes.size() > buffer_.capacity())
    write_all(bytes);  // too big to buffer: straight through
  else
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void OutputFile::write_all(std::string_view bytes) {
  std::size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + put, bytes.size() - put);
    if (n < 0) {
      if (errno == EINTR) continue;
      raise_errno(errno, path_);
    }
    // A write that puts nothing is taken as a full disk, so the loop cannot go on forever.
    if (n == 0) throw RuntimeError(kErrDiskFull, path_);
    put += static_cast<std::size_t>(n);
  }
}

void OutputFile::flush() {
  write_all({buffer_.data(), buffer_.size()});
  buffer_.clear();
}

void OutputFile::close() {
  flush();
  const int fd = fd_;
  // The file is marked closed before close is called, so the destructor leaves it alone; an
  // interrupted close counts as done.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) {
    const int err = errno;
    ::unlink(path_.c_str());
    raise_errno(err, path_);
  }
}

}  // namespace brax
