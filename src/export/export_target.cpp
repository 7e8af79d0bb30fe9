#include "export/export_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/printable_name.h"
#include "common/runtime_error.h"

namespace brax {

namespace {

std::string in_folder(const std::string& dir, std::string_view name) {
  std::string path = dir;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string parent_of(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const std::size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : p.substr(0, slash);
}

bool is_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The cause of a failed system call in a few words: a read-only file system
// is said as such, not as "permission denied".
std::string cause_of(int err) {
  if (err == EROFS) return "read-only file system";
  return std::string(runtime_error_cause(runtime_error_from_errno(err)));
}

[[noreturn]] void fail(const std::string& what, const std::string& why) {
  throw ExportFailure("brax-export: " + printable_name(what) + ": " + why);
}

// Renames without ever replacing what is there; EEXIST when something is.
int rename_new(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without that flag: look, then rename.
  if (exists(to)) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

}  // namespace

std::string default_export_folder(std::time_t now) {
  std::tm local{};
  ::localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "brax-export-%Y%m%d-%H%M%S", &local);
  return name;
}

ExportTarget::ExportTarget(const std::string& out_dir, std::time_t now, std::span<const std::string> files)
    : out_dir_(out_dir), files_(files.begin(), files.end()) {
  std::string parent;
  if (out_dir.empty()) {
    mode_ = Mode::kNewDefault;
    default_name_ = default_export_folder(now);
    parent = ".";
  } else if (is_folder(out_dir)) {
    mode_ = Mode::kIntoExisting;
    parent = out_dir;
    // An existing file is never written over: say so before writing anything.
    for (const std::string& f : files_)
      if (exists(in_folder(out_dir, f))) fail(in_folder(out_dir, f), "already exists; nothing was written");
  } else if (exists(out_dir)) {
    fail(out_dir, "not a folder");
  } else {
    mode_ = Mode::kNewNamed;
    parent = parent_of(out_dir);
    if (!is_folder(parent))
      fail(parent, std::string(exists(parent) ? "not a folder" : "no such folder") + " (the folder --out " +
                       printable_name(out_dir) + " would be made in)");
  }
  std::string pattern = in_folder(parent, ".brax-export-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) {
    const int err = errno;
    if (mode_ == Mode::kNewDefault)
      throw ExportFailure("brax-export: cannot make the export folder in the current directory (" + cause_of(err) +
                          "); name another folder with --out DIR");
    fail(parent, "cannot write here (" + cause_of(err) + ")");
  }
  staging_ = pattern;
  if (mode_ != Mode::kIntoExisting) {
    // It becomes the export folder: the usual permissions, not mkdtemp's own.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(staging_.c_str(), 0777 & ~mask);
  }
}

ExportTarget::~ExportTarget() {
  if (!committed_) remove_staging();
}

void ExportTarget::remove_staging() {
  if (staging_.empty()) return;
  for (const std::string& f : files_) ::unlink(in_folder(staging_, f).c_str());
  ::rmdir(staging_.c_str());
  staging_.clear();
}

std::string ExportTarget::staged(std::string_view name) const { return in_folder(staging_, name); }

void ExportTarget::move_files_into(const std::string& dir) {
  std::vector<std::string> moved;
  for (const std::string& f : files_) {
    const std::string from = in_folder(staging_, f), to = in_folder(dir, f);
    if (!exists(from)) continue;
    if (rename_new(from, to) == 0) {
      moved.push_back(f);
      continue;
    }
    const int err = errno;
    // Back out: the export is there whole or not at all.
    for (const std::string& m : moved) ::rename(in_folder(dir, m).c_str(), in_folder(staging_, m).c_str());
    if (err == EEXIST) fail(to, "already exists; nothing was written");
    fail(to, cause_of(err) + "; nothing was written");
  }
  ::rmdir(staging_.c_str());
  staging_.clear();
}

std::string ExportTarget::commit() {
  switch (mode_) {
    case Mode::kIntoExisting:
      move_files_into(out_dir_);
      committed_ = true;
      return out_dir_;
    case Mode::kNewNamed:
      if (rename_new(staging_, out_dir_) == 0) break;
      // Made by someone else meanwhile: into it, as into any existing one.
      if (errno == EEXIST && is_folder(out_dir_)) {
        move_files_into(out_dir_);
        committed_ = true;
        return out_dir_;
      }
      fail(out_dir_, cause_of(errno) + "; nothing was written");
    case Mode::kNewDefault:
      // Another export in the same second has the name: the next free one.
      for (int n = 1;; ++n) {
        const std::string name = n == 1 ? default_name_ : default_name_ + "-" + std::to_string(n);
        if (rename_new(staging_, name) == 0) {
          out_dir_ = name;
          break;
        }
        if (errno != EEXIST || n == 1000) fail(name, cause_of(errno) + "; nothing was written");
      }
      break;
  }
  staging_.clear();
  committed_ = true;
  return out_dir_;
}

}  // namespace brax
