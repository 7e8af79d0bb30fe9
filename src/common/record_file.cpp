#include "common/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/runtime_error.h"

namespace brax {

int FileIo::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileIo::pwrite(int fd, const void* data, std::size_t size, off_t offset) {
  return ::pwrite(fd, data, size, offset);
}
int FileIo::fsync(int fd) { return ::fsync(fd); }
int FileIo::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int FileIo::unlink(const char* path) { return ::unlink(path); }

FileIo& system_file_io() {
  static FileIo io;  // no state: only the system calls themselves
  return io;
}

namespace {

bool refused(int err) { return err == EACCES || err == EPERM || err == EROFS; }

std::string folder_of(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string real_path(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string result(real);
  std::free(real);
  return result;
}

// What kind of thing other than a regular file `mode` is, for the message.
const char* not_regular_kind(mode_t mode) {
  if (S_ISFIFO(mode)) return "not a regular file: a FIFO";
  if (S_ISCHR(mode)) return "not a regular file: a character device";
  if (S_ISBLK(mode)) return "not a regular file: a block device";
  if (S_ISSOCK(mode)) return "not a regular file: a socket";
  if (S_ISDIR(mode)) return "not a regular file: a folder";
  return "not a regular file";
}

[[noreturn]] void refuse_not_regular(const std::string& name, mode_t mode) {
  throw RuntimeError(kErrBadFileName, name, not_regular_kind(mode));
}

}  // namespace

std::string data_file_link_target(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
  if (std::string real = real_path(name); !real.empty()) return real;
  // A link to a missing file: follow the links by hand to the name a
  // create would make, and resolve the folder that name would be in.
  std::string at = name;
  for (int hops = 0; hops < 40; ++hops) {
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n < 0) return {};
    target.resize(static_cast<std::size_t>(n));
    if (target.empty()) return {};
    at = target.front() == '/' ? target : folder_of(at) + "/" + target;
    if (::lstat(at.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) continue;
    const std::size_t slash = at.rfind('/');
    const std::string folder = real_path(folder_of(at));
    if (folder.empty()) return {};
    return (folder == "/" ? "" : folder) + "/" + at.substr(slash + 1);
  }
  return {};
}

DataFileLink data_file_link(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return DataFileLink::kNone;
  const std::string target = data_file_link_target(name);
  const std::string folder = real_path(folder_of(name));
  if (target.empty() || folder.empty()) return DataFileLink::kOutside;
  const std::string prefix = folder == "/" ? "/" : folder + "/";
  return target.size() > prefix.size() && target.compare(0, prefix.size(), prefix) == 0 ? DataFileLink::kInside
                                                                                       : DataFileLink::kOutside;
}

namespace {

// Reads up to `size` bytes at `offset`; fewer at the end of the file.
std::size_t read_at(int fd, std::uint8_t* out, std::size_t size, off_t offset, const std::string& name) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, out + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      raise_errno(errno, name);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

RecordFile::RecordFile(const std::string& name, int record_length, FileAccess access, FileIo& io)
    : name_(name), record_length_(record_length), access_(access), io_(io) {
  // A zero byte would cut the name short and open another file.
  if (record_length <= 0 || name.empty() || name.find('\0') != std::string::npos)
    throw RuntimeError(kErrBadFileName, name);
  // What is there already: a FIFO or a device is refused without opening
  // it (opening one can wait for ever or set a device going).
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) refuse_not_regular(name, st.st_mode);
  const DataFileLink link = data_file_link(name);
  links_outside_ = link == DataFileLink::kOutside;
  // Not a link: none may take its place between the look and the open.
  const int no_follow = link == DataFileLink::kNone ? O_NOFOLLOW : 0;
  constexpr int kNeverWait = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const bool read_only = access == FileAccess::kRead || links_outside_;
  if (!read_only) {
    fd_ = io_.open(name.c_str(), O_RDWR | O_CREAT | no_follow | kNeverWait, 0644);
  } else {
    fd_ = io_.open(name.c_str(), O_RDONLY | no_follow | kNeverWait, 0);
    if (fd_ < 0 && errno == ENOENT) {
      // Nothing is created through a link out of the folder: it reads as empty.
      if (links_outside_) return;
      // Reading a missing file creates it empty, where the folder lets us.
      fd_ = io_.open(name.c_str(), O_RDONLY | O_CREAT | no_follow | kNeverWait, 0644);
      if (fd_ < 0 && refused(errno)) return;  // read-only folder: an empty file
    }
  }
  if (fd_ < 0) raise_errno(errno, name);
  if (::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    refuse_not_regular(name, st.st_mode);
  }
  // A regular file never waits anyway; reads and writes go on as usual.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t RecordFile::length_in_bytes() const {
  if (fd_ < 0) return 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) raise_errno(errno, name_);
  return st.st_size;
}

int32_t RecordFile::count() const {
  const std::int64_t n = length_in_bytes() / record_length_;
  return static_cast<int32_t>(std::min<std::int64_t>(n, INT32_MAX));
}

void RecordFile::read(int32_t number, std::span<std::uint8_t> out) const {
  std::fill(out.begin(), out.end(), 0);
  if (number < 1) throw RuntimeError(kErrBadRecordNumber, name_);
  if (fd_ < 0) return;
  const off_t offset = static_cast<off_t>(number - 1) * record_length_;
  // Past the end the rest stays zero.
  read_at(fd_, out.data(), std::min<std::size_t>(out.size(), record_length_), offset, name_);
}

void RecordFile::write(int32_t number, std::span<const std::uint8_t> record, std::span<const FieldSpec> written) {
  const std::int64_t start = static_cast<std::int64_t>(std::max(number, int32_t{1}) - 1) * record_length_;
  const std::int64_t stored = length_in_bytes() - start;
  if (stored <= 0 || stored >= static_cast<std::int64_t>(record.size())) {
    write(number, record);
    return;
  }
  std::vector<std::uint8_t> filled(record.begin(), record.end());
  fill_unstored(filled, static_cast<std::size_t>(stored), written);
  write(number, filled);
}

void RecordFile::write(int32_t number, std::span<const std::uint8_t> record) {
  if (number < 1) throw RuntimeError(kErrBadRecordNumber, name_);
  if (record.size() != static_cast<std::size_t>(record_length_))
    throw RuntimeError(kErrBadRecordNumber, name_);
  if (links_outside_ && access_ == FileAccess::kReadWrite)
    throw RuntimeError(kErrPermissionDenied, name_, kLinkOutsideDetail);
  if (access_ != FileAccess::kReadWrite || fd_ < 0) throw RuntimeError(kErrBadFileMode, name_);
  const off_t offset = static_cast<off_t>(number - 1) * record_length_;
  const std::int64_t old_length = length_in_bytes();
  // The bytes this write replaces, to put back if it fails half way.
  std::vector<std::uint8_t> old(record.size());
  old.resize(read_at(fd_, old.data(), old.size(), offset, name_));
  if (before_change_ != nullptr && *before_change_ && !std::equal(old.begin(), old.end(), record.begin(), record.end()))
    (*before_change_)(name_);
  try {
    std::size_t put = 0;
    while (put < record.size()) {
      const ssize_t n = io_.pwrite(fd_, record.data() + put, record.size() - put, offset + static_cast<off_t>(put));
      if (n < 0) {
        if (errno == EINTR) continue;
        raise_errno(errno, name_);
      }
      if (n == 0) throw RuntimeError(kErrDiskFull, name_);  // nothing taken: no room left
      put += static_cast<std::size_t>(n);
    }
    if (io_.fsync(fd_) != 0 && errno != EINVAL) raise_errno(errno, name_);
  } catch (const RuntimeError&) {
    undo_write(offset, old, old_length);
    throw;
  }
}

// Best effort: the failure being reported matters more than one here.
void RecordFile::undo_write(off_t offset, std::span<const std::uint8_t> old_bytes, std::int64_t old_length) {
  std::size_t put = 0;
  while (put < old_bytes.size()) {
    const ssize_t n = io_.pwrite(fd_, old_bytes.data() + put, old_bytes.size() - put, offset + static_cast<off_t>(put));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    put += static_cast<std::size_t>(n);
  }
  if (length_in_bytes() > old_length) (void)io_.ftruncate(fd_, static_cast<off_t>(old_length));
  (void)io_.fsync(fd_);
}

namespace {
// About 1 MiB per read: near what cat and the page cache like, small enough
// to keep around during a screen.
constexpr std::size_t kScanBytes = 1 << 20;
}  // namespace

RecordReader::RecordReader(const RecordFile& file, int32_t first, int32_t last)
    : file_(file), last_(last), number_(first < 1 ? 0 : first - 1) {
  if (first < 1) throw RuntimeError(kErrBadRecordNumber, file.name());
  const std::size_t length = static_cast<std::size_t>(file.record_length());
  const std::size_t wanted = last >= first ? static_cast<std::size_t>(last - first) + 1 : 1;
  buffer_.resize(std::min(std::max<std::size_t>(1, kScanBytes / length), wanted) * length);
#ifdef POSIX_FADV_SEQUENTIAL
  if (file.fd() >= 0) ::posix_fadvise(file.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

void RecordReader::fill() {
  const std::size_t length = static_cast<std::size_t>(file_.record_length());
  const std::int64_t left = static_cast<std::int64_t>(last_) - number_;
  records_in_buffer_ = std::min<std::size_t>(buffer_.size() / length, static_cast<std::size_t>(left));
  next_in_buffer_ = 0;
  const std::size_t want = records_in_buffer_ * length;
  const off_t offset = static_cast<off_t>(number_) * static_cast<off_t>(length);
  // Past the end (or with no file at all) the rest reads as zero bytes.
  const std::size_t got = file_.fd() < 0 ? 0 : read_at(file_.fd(), buffer_.data(), want, offset, file_.name());
  std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(got), buffer_.begin() + static_cast<std::ptrdiff_t>(want),
            std::uint8_t{0});
}

std::span<const std::uint8_t> RecordReader::next() {
  if (number_ >= last_) return {};
  if (next_in_buffer_ == records_in_buffer_) fill();
  const std::size_t length = static_cast<std::size_t>(file_.record_length());
  const std::span<const std::uint8_t> record(buffer_.data() + next_in_buffer_ * length, length);
  ++next_in_buffer_;
  ++number_;
  return record;
}

RecordFile& FileTable::open(int number, const std::string& name, int record_length) {
  return open(number, name, record_length, FileAccess::kReadWrite);
}

RecordFile& FileTable::open_for_reading(int number, const std::string& name, int record_length) {
  return open(number, name, record_length, FileAccess::kRead);
}

RecordFile& FileTable::open(int number, const std::string& name, int record_length, FileAccess access) {
  files_.erase(number);
  auto file = std::make_unique<RecordFile>(name, record_length, access, *io_);
  file->call_before_change(before_change_);
  auto& slot = files_[number];
  slot = std::move(file);
  return *slot;
}

RecordFile& FileTable::get(int number) {
  auto it = files_.find(number);
  if (it == files_.end()) throw RuntimeError(kErrBadFileMode, "file " + std::to_string(number) + " not open");
  return *it->second;
}

bool FileTable::is_open(int number) const { return files_.count(number) != 0; }

void FileTable::close(int number) { files_.erase(number); }

void FileTable::close_all_files() { files_.clear(); }

}  // namespace brax
