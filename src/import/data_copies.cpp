/*
 * Stages an import's changes in hidden copies of the data files and swaps them in together. Each
 * DataCopy copies its file, or starts empty, into a file beside it named from the process id. It
 * buffers writes that follow on one another and flushes that buffer before any read. DataCopies
 * holds one copy per name; put_all_in_place fsyncs them all, keeps each old file under a second
 * name, renames the copies over the files, and deletes the old names only after every rename.
 */
#include "import/data_copies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>


namespace brax {

namespace {

constexpr std::size_t kPendingBytes = 1 << 20;

[[noreturn]] void fail(int err, const std::string& name) {
  throw DataCopyError(runtime_error_from_errno(err), name);
}

void write_all(FileIo& io, int fd, const std::uint8_t* data, std::size_t size, std::int64_t offset,
               const std::string& shown) {
  // Loops over partial writes and retries on EINTR; a write that takes no bytes is reported as
  // ENOSPC rather than looping forever.
  while (size > 0) {
    const ssize_t n = io.pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, shown);
    }
    if (n == 0) fail(ENOSPC, shown);
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
}

}  // namespace

DataCopy::DataCopy(const std::string& folder, const std::string& name, FileIo& io)
    : folder_(folder),
      name_(name),
      copy_name_("." + name + ".import-" + std::to_string(::getpid())),
      old_name_("." + name + ".before-import-" + std::to_string(::getpid())),
      io_(io) {
  // A missing file (ENOENT) is not an error: the copy starts empty and existed_ stays false, so
  // put_in_place has no old file to keep.
  const int from = ::open(path(name_).c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0 && errno != ENOENT) fail(errno, name_);
  existed_ = from >= 0;
  mode_t mode = 0644;
  if (existed_) {
    struct stat st {};
    if (::fstat(from, &st) == 0) mode = st.st_mode & 07777;
  }
  fd_ = io_.open(path(copy_name_).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd_ < 0) {
    const int err = errno;
    if (from >= 0) ::close(from);
    fail(err, name_);
  }
  if (!existed_) return;
  std::vector<std::uint8_t> block(kPendingBytes);
  for (;;) {
    const ssize_t n = ::read(from, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    // Each failure here closes both descriptors and removes the partial copy before raising.
    if (n < 0) {
      const int err = errno;
      ::close(from);
      ::close(fd_);
      fd_ = -1;
      io_.unlink(path(copy_name_).c_str());
      fail(err, name_);
    }
    if (n == 0) break;
    try {
      write_all(io_, fd_, block.data(), static_cast<std::size_t>(n), length_, name_);
    } catch (...) {
      ::close(from);
      ::close(fd_);
      fd_ = -1;
      io_.unlink(path(copy_name_).c_str());
      throw;
    }
    length_ += n;
  }
  ::close(from);
}

DataCopy::~DataCopy() {
  if (fd_ >= 0) ::close(fd_);
}

std::string DataCopy::path(const std::string& name) const { return folder_ + "/" + name; }

void DataCopy::flush() {
  if (pending_.empty()) return;
  write_all(io_, fd_, pending_.data(), pending_.size(), pending_at_, name_);
  pending_.clear();
}

void DataCopy::read(std::int64_t offset, std::span<std::uint8_t> out) {
  flush();
  // Zero-filled first, so bytes past the end of the copy, where pread returns 0, read as zero.
  std::fill(out.begin(), out.end(), 0);
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::pread(fd_, out.data() + got, out.size() - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno, name_);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
}

void DataCopy::write(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  const std::int64_t pending_end = pending_at_ + static_cast<std::int64_t>(pending_.size());
  // Example: pending holds 200 bytes from offset 0; a write at 200 joins it, while a write at 0
  // flushes them and starts a new run at 0.
  if (pending_.empty() || offset != pending_end) {
    flush();
    pending_at_ = offset;
  }
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  length_ = std::max(length_, offset + static_cast<std::int64_t>(bytes.size()));
  if (pending_.size() >= kPendingBytes) flush();
}

void DataCopy::finish() {
  flush();
  if (io_.fsync(fd_) != 0) fail(errno, name_);
}

void DataCopy::put_in_place() {
  // The hard link keeps the old contents under old_name_ while rename replaces name_ in one step;
  // if the rename fails the link is removed and the file stays as it was.
  if (existed_ && ::link(path(name_).c_str(), path(old_name_).c_str()) != 0) fail(errno, name_);
  if (::rename(path(copy_name_).c_str(), path(name_).c_str()) != 0) {
    const int err = errno;
    if (existed_) ::unlink(path(old_name_).c_str());
    fail(err, name_);
  }
  in_place_ = true;
}

void DataCopy::undo() {
  if (!in_place_) {
    io_.unlink(path(copy_name_).c_str());
    return;
  }
  if (existed_)
    ::rename(path(old_name_).c_str(), path(name_).c_str());
  else
    ::unlink(path(name_).c_str());
  in_place_ = false;
}

void DataCopy::commit() {
  if (existed_) ::unlink(path(old_name_).c_str());
}

// Making a copy reads the whole data file, so each name is copied once until the copies are
// cleared.
DataCopy& DataCopies::of(const std::string& name) {
  const auto found = copies_.find(name);
  if (found != copies_.end()) return *found->second;
  auto copy = std::make_unique<DataCopy>(folder_, name, io_);
  return *copies_.emplace(name, std::move(copy)).first->second;
}

void DataCopies::put_all_in_place() {
  try {
    for (auto& [name, copy] : copies_) copy->finish();
  } catch (...) {
    drop_all();
    throw;
  }
  std::vector<DataCopy*> placed;
  // If any rename fails, the files already renamed are brought back before the copies are dropped.
  try {
    for (auto& [name, copy] : copies_) {
      copy->put_in_place();
      placed.push_back(copy.get());
    }
  } catch (...) {
    for (DataCopy* copy : placed) copy->undo();
    drop_all();
    throw;
  }
  // The new names on disk before the old files go.
  if (const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  for (DataCopy* copy : placed) copy->commit();
  copies_.clear();
}

void DataCopies::drop_all() {
  for (auto& [name, copy] : copies_) copy->undo();
  copies_.clear();
}

}  // namespace brax
