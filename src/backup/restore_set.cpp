/*
 * Puts a set's files back, into a fresh folder or over the data folder. Both ways first re-hash
 * the set with verify_backup_set and copy only the names its manifest lists; when it does not
 * verify nothing is copied. In place, a set of the present state is made first, and each file is
 * copied beside its target and renamed over it, so every data file is either wholly old or wholly
 * new; on an error, restored still lists what already went back.
 */
#include "backup/restore_set.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "backup/data_files.h"
#include "common/runtime_error.h"

namespace brax {

namespace {

// The set's files as its manifest lists them, once it verifies.
std::vector<std::string> verified_files(const BackupSet& set, std::string& error) {
  const VerifyResult check = verify_backup_set(set.path);
  if (!check.ok()) {
    // Only the first problem is quoted in the message.
    error = "set " + set.name + " does not verify (" + check.problems.front() + "): nothing restored";
    return {};
  }
  return check.names;
}

bool is_empty_folder(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  // A path that cannot be opened as a folder counts as not empty, so an existing plain file at
  // `to` is refused.
  if (dir == nullptr) return false;
  bool empty = true;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") empty = false;
  }
  ::closedir(dir);
  return empty;
}

}  // namespace

std::string default_restore_folder(const std::string& folder, const std::string& set) {
  char resolved[PATH_MAX];
  // Resolved so "." or a relative path has a real parent; if realpath fails the name is used as
  // given.
  std::string base = ::realpath(folder.c_str(), resolved) != nullptr ? std::string(resolved) : folder;
  const std::size_t slash = base.find_last_of('/');
  // No slash gives ".", a slash only at 0 gives "/": "/home/u/brax" with set S gives
  // "/home/u/restored-S".
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : base.substr(0, slash);
  return path_in(parent, "restored-" + set);
}

RestoreResult restore_backup_set(const BackupSet& set, const std::string& to) {
  RestoreResult result;
  const std::vector<std::string> files = verified_files(set, result.error);
  if (!result.ok()) return result;
  // An existing folder is accepted only when empty, so no file there is overwritten.
  if (::mkdir(to.c_str(), 0755) != 0) {
    if (errno != EEXIST || !is_empty_folder(to)) {
      result.error = errno == EEXIST ? to + " already exists and is not an empty folder: nothing restored"
                                     : describe_failure(to, runtime_error_from_errno(errno));
      return result;
    }
  }
  std::int64_t done = 0;
  try {
    for (const std::string& f : files) {
      // A total of 0 and no progress callback: nothing is reported while copying.
      copy_data_file(path_in(set.path, f), path_in(to, f), done, 0, {});
      result.restored.push_back(f);
    }
    // Makes the new files' entries durable once all are copied.
    sync_folder(to);
  } catch (const RuntimeError& e) {
    result.error = describe_failure(e.subject(), e.code());
  }
  return result;
}

RestoreResult restore_backup_set_in_place(const std::string& folder, const BackupSet& set,
                                          const BackupOptions& options) {
  RestoreResult result;
  const std::vector<std::string> files = verified_files(set, result.error);
  if (!result.ok()) return result;
  // First the state now, so this restore can be undone too.
  const BackupResult before = make_backup_set(folder, "before restoring " + set.name, options);
  // A folder with no data files makes no set and no error; the restore then goes on with `before`
  // empty.
  if (!before.error.empty()) {
    result.error = "no set of the present state could be made (" + before.error + "): nothing restored";
    return result;
  }
  result.before = before.set;
  try {
    // Listed before any copy, so these are the files the set cannot touch.
    for (const std::string& name : list_data_files(folder))
      if (std::find(files.begin(), files.end(), name) == files.end()) result.left_alone.push_back(name);
    std::int64_t done = 0;
    for (const std::string& f : files) {
      // Each file whole: a copy beside it, then a rename over it.
      const std::string part = path_in(folder, "." + f + ".restoring");
      ::unlink(part.c_str());
      try {
        copy_data_file(path_in(set.path, f), part, done, 0, {});
        // The part sits in the same folder, so the rename replaces the data file in one step.
        if (::rename(part.c_str(), path_in(folder, f).c_str()) != 0) raise_errno(errno, path_in(folder, f));
      } catch (const RuntimeError&) {
        ::unlink(part.c_str());
        throw;
      }
      result.restored.push_back(f);
    }
    sync_folder(folder);
  } catch (const RuntimeError& e) {
    result.error = describe_failure(e.subject(), e.code());
  }
  return result;
}

}  // namespace brax
