#pragma once
// File systems that go wrong below the screens, for the record file layer's
// FileIo seam: a disk that fills up, writes that fail with an I/O error,
// read-only media.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "common/record_file.h"

namespace brax::testing {

// A disk with room for `room` more bytes beyond what the files hold now:
// a write that would grow a file past that takes what fits and then fails
// with ENOSPC, as a real full disk does. Writes inside a file's old length
// need no room.
class FullDiskIo : public FileIo {
 public:
  explicit FullDiskIo(off_t room = 0) : room_(room) {}
  void set_room(off_t room) { room_ = room; }

  ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) override {
    struct stat st {};
    ::fstat(fd, &st);
    const off_t end = offset + static_cast<off_t>(size);
    if (end <= st.st_size) return FileIo::pwrite(fd, data, size, offset);
    const off_t growth = end - std::max(st.st_size, offset);
    if (growth <= room_) {
      room_ -= growth;
      return FileIo::pwrite(fd, data, size, offset);
    }
    // What fits goes in first, as on a real disk.
    const off_t fits = std::max<off_t>(0, std::max(st.st_size, offset) - offset + room_);
    if (fits > 0) {
      room_ = 0;
      return FileIo::pwrite(fd, data, static_cast<std::size_t>(fits), offset);
    }
    errno = ENOSPC;
    return -1;
  }

 private:
  off_t room_;
};

// A write that breaks midway: the first call takes `taken` bytes, the next
// fails with EIO; later writes (putting the old bytes back) work again.
class BrokenDiskIo : public FileIo {
 public:
  explicit BrokenDiskIo(std::size_t taken = 0) : taken_(taken) {}
  ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) override {
    ++calls_;
    if (calls_ == 1 && taken_ > 0) return FileIo::pwrite(fd, data, std::min(size, taken_), offset);
    if (calls_ <= 2) {
      errno = EIO;
      return -1;
    }
    return FileIo::pwrite(fd, data, size, offset);
  }

 private:
  std::size_t taken_;
  int calls_ = 0;
};

// Read-only media: files open for reading only; creating or opening for
// writing fails with EROFS. (Tests run as root, where file modes refuse
// nothing.)
class ReadOnlyMediaIo : public FileIo {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    if ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0) {
      errno = EROFS;
      return -1;
    }
    return FileIo::open(path, flags, mode);
  }
  int unlink(const char*) override {
    errno = EROFS;
    return -1;
  }
};

}  // namespace brax::testing
