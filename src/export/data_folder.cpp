/*
 * Lists and opens data files in one folder without changing it: every RecordFile opened here goes
 * through one shared ReadOnlyIo, which strips the create and write flags from open and fails each
 * write, sync, truncate and unlink with EROFS. path_of builds every path, and entries gives the
 * folder's names sorted, from which range_note_files keeps the .RNG files.
 */
#include "export/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "common/runtime_error.h"

namespace brax {

namespace {

// The record layer's reading mode creates a missing file where the folder
// allows it; opened through this, it never creates or writes anything.
class ReadOnlyIo : public FileIo {
 public:
  int open(const char* path, int flags, mode_t) override {
    // Clears the create, write and truncate flags and forces O_RDONLY, so a missing file fails to
    // open instead of being created empty.
    return ::open(path, (flags & ~(O_CREAT | O_RDWR | O_WRONLY | O_TRUNC)) | O_RDONLY, 0);
  }
  ssize_t pwrite(int, const void*, std::size_t, off_t) override { return fail(); }
  int fsync(int) override { return fail(); }
  int ftruncate(int, off_t) override { return fail(); }
  int unlink(const char*) override { return fail(); }

 private:
  static int fail() {
    errno = EROFS;
    return -1;
  }
};

ReadOnlyIo& read_only_io() {
  static ReadOnlyIo io;  // no state: only the system calls themselves
  return io;
}

constexpr std::string_view kRangeNoteSuffix = ".RNG";

}  // namespace

// An empty path becomes the current directory, so path_of never calls back() on an empty string.
DataFolder::DataFolder(std::string path) : path_(path.empty() ? std::string(".") : std::move(path)) {}

std::string DataFolder::path_of(std::string_view name) const {
  std::string p = path_;
  if (p.back() != '/') p += '/';
  p += name;
  return p;
}

std::string DataFolder::shown(std::string_view name) const {
  return path_ == "." ? std::string(name) : path_of(name);
}

bool DataFolder::has(std::string_view name) const {
  struct stat st {};
  // lstat does not follow links, so a link whose target is gone still counts as present.
  return ::lstat(path_of(name).c_str(), &st) == 0;
}

std::unique_ptr<RecordFile> DataFolder::open(std::string_view name, int record_length) const {
  return std::make_unique<RecordFile>(path_of(name), record_length, FileAccess::kRead, read_only_io());
}

std::vector<std::string> DataFolder::entries() const {
  DIR* dir = ::opendir(path_.c_str());
  if (dir == nullptr) raise_errno(errno, path_);
  std::vector<std::string> names;
  // readdir returns null both at the end and on an error; clearing errno first tells the two
  // apart.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int err = errno;
  ::closedir(dir);
  if (err != 0) raise_errno(err, path_);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> DataFolder::range_note_files() const {
  std::vector<std::string> names;
  for (std::string& name : entries())
    if (name.size() > kRangeNoteSuffix.size() && name.ends_with(kRangeNoteSuffix)) names.push_back(std::move(name));
  return names;
}

}  // namespace brax
