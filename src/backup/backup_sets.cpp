/*
 * Makes, lists, verifies and prunes dated backup sets of the data files, each a folder under the
 * backups folder. make_backup_set copies the files that list_data_files finds into a folder named
 * with the unfinished prefix. It writes the sizes file and then the hash manifest, and only then
 * renames the folder to its dated name. A listed set is therefore one whose manifest is in place.
 * After a good backup it removes the old sets that sets_to_drop picks. list_backup_sets and
 * verify_backup_set read the same two files back, and Fd closes descriptors on every way out.
 */
#include "backup/backup_sets.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "backup/data_files.h"
#include "backup/sha256.h"
#include "common/runtime_error.h"

namespace brax {

namespace {

// Names of sets still being built begin with this. remove_unfinished_sets clears those left by a
// run that stopped midway, and parse_set_name refuses them because they do not fit the date
// layout.
constexpr std::string_view kUnfinishedPrefix = ".unfinished-";
// The 1 MiB buffer used by the plain copy and by hashing.
constexpr std::size_t kBufferBytes = 1 << 20;
// copy_file_range in steps of this, so progress moves on a large file.
constexpr std::size_t kCopyStep = 8 << 20;

// Owns one descriptor and closes it when destroyed. A negative value means none, and a move leaves
// that behind, so only one owner closes.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes and reports what close said (a delayed write error).
  int close() {
    const int r = ::close(fd_);
    // Marked closed even when close fails, so the destructor does not close it a second time.
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

Fd open_or_raise(const std::string& path, int flags, mode_t mode = 0) {
  // O_CLOEXEC keeps the descriptor out of any program exec'd from this one. A failed open raises
  // with the path as its subject.
  Fd fd(::open(path.c_str(), flags | O_CLOEXEC, mode));
  if (fd.get() < 0) raise_errno(errno, path);
  return fd;
}

void write_all(int fd, const std::uint8_t* data, std::size_t size, const std::string& path) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      raise_errno(errno, path);
    }
    // A write of zero bytes would make the loop spin for ever, so it is reported as a full disk.
    if (n == 0) throw RuntimeError(kErrDiskFull, path);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void sync_and_close(Fd& fd, const std::string& path) {
  // EINVAL means the file cannot be synced and is not a failure. close is checked as well, since
  // it can report a delayed write error.
  if (::fsync(fd.get()) != 0 && errno != EINVAL) raise_errno(errno, path);
  if (fd.close() != 0) raise_errno(errno, path);
}

// With flush false the copy is only closed. make_backup_set does this, then flushes all its copies
// at once with syncfs.
void finish_copy(Fd& fd, const std::string& path, bool flush) {
  if (flush) {
    sync_and_close(fd, path);
  } else if (fd.close() != 0) {
    raise_errno(errno, path);
  }
}

// A new file holding `text`, on disk before this returns.
void write_new_file(const std::string& path, std::string_view text) {
  Fd fd = open_or_raise(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
  write_all(fd.get(), reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), path);
  sync_and_close(fd, path);
}

std::string read_small_file(const std::string& path) {
  Fd fd = open_or_raise(path, O_RDONLY);
  std::string text;
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      raise_errno(errno, path);
    }
    if (n == 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(n));
    // Over 16 MiB is refused, bounding the memory a damaged set can make this take.
    if (text.size() > (16 << 20)) throw RuntimeError(kErrBadFileName, path);  // no manifest is this big
  }
  return text;
}

// Removes a set's folder (it holds files only). Best effort.
void remove_set_folder(const std::string& path) {
  if (DIR* dir = ::opendir(path.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      // Errors are ignored; a file that stays makes rmdir fail and leaves the folder.
      if (name != "." && name != "..") ::unlink(path_in(path, name).c_str());
    }
    ::closedir(dir);
  }
  ::rmdir(path.c_str());
}

// A set's name: YYYY-MM-DD_HHMMSS, then -N for a second set in that second.
struct SetName {
  // seq is 1 for a name with no suffix, so it sorts before -2 of the same second.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, seq = 1;
  // Fields compare in order from year down to seq, so a greater key is a later set, and a
  // descending sort puts the newest first.
  auto key() const { return std::array{year, month, day, hour, minute, second, seq}; }
};

// Only digits pass, so a sign or blank is refused before from_chars. from_chars still fails on a
// value too large for int.
bool parse_number(std::string_view s, int& out) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return std::from_chars(s.data(), s.data() + s.size(), out).ec == std::errc();
}

std::optional<SetName> parse_set_name(std::string_view name) {
  // Length 17 is the bare layout. Positions 4, 7 and 10 hold the separators, and the time digits
  // at 11 to 16 have none between them.
  if (name.size() < 17 || name[4] != '-' || name[7] != '-' || name[10] != '_') return std::nullopt;
  SetName n;
  if (!parse_number(name.substr(0, 4), n.year) || !parse_number(name.substr(5, 2), n.month) ||
      !parse_number(name.substr(8, 2), n.day) || !parse_number(name.substr(11, 2), n.hour) ||
      !parse_number(name.substr(13, 2), n.minute) || !parse_number(name.substr(15, 2), n.second))
    return std::nullopt;
  if (name.size() > 17) {
    // A suffix must be '-' and a number of at least 2, since the first set of a second carries
    // none.
    if (name[17] != '-' || !parse_number(name.substr(18), n.seq) || n.seq < 2) return std::nullopt;
  }
  // The range checks let a second of 60 through, and the day is not checked against its month.
  if (n.month < 1 || n.month > 12 || n.day < 1 || n.day > 31 || n.hour > 23 || n.minute > 59 || n.second > 60)
    return std::nullopt;
  return n;
}

std::string set_name_at(std::time_t now) {
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H%M%S", &local);
  return text;
}

// lstat, so a symbolic link counts as present without being followed.
bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool is_regular(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

struct ManifestLine {
  std::string hash, name;
};

// The lines of a SHA256SUMS: 64 hex digits, a blank, a blank or '*', the name.
std::vector<ManifestLine> parse_manifest(std::string_view text, std::vector<std::string>& problems) {
  std::vector<ManifestLine> lines;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // The line must be longer than 66 characters, so at least one name character follows the 64
    // digits and two separators. Only lowercase hex digits pass.
    const bool hex = line.size() > 66 && std::all_of(line.begin(), line.begin() + 64, [](char c) {
                       return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
    if (!hex || line[64] != ' ' || (line[65] != ' ' && line[65] != '*')) {
      problems.push_back(std::string(kManifestName) + ": a line that is not a file's hash");
      continue;
    }
    // The name is everything from position 66 on, so it may hold blanks.
    ManifestLine m{line.substr(0, 64), line.substr(66)};
    // Only a data file's own name: nothing outside the set is ever read or restored.
    if (!is_data_file(m.name)) {
      problems.push_back(std::string(kManifestName) + ": \"" + m.name + "\" is not a data file's name");
      continue;
    }
    lines.push_back(std::move(m));
  }
  return lines;
}

struct SizesFile {
  std::string reason;
  std::map<std::string, std::int64_t> sizes;
};

SizesFile parse_sizes(std::string_view text) {
  SizesFile s;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    // Only the first "# " line becomes the reason; any later one is skipped.
    if (line.starts_with("# ")) {
      if (s.reason.empty()) s.reason = line.substr(2);
      continue;
    }
    // Other lines are a decimal size, two blanks, then the name. A line with no gap, or whose text
    // before the gap does not start with a number, is skipped. A repeated name keeps its last
    // size.
    const std::size_t gap = line.find("  ");
    std::int64_t size = 0;
    if (gap == std::string::npos ||
        std::from_chars(line.data(), line.data() + gap, size).ec != std::errc())
      continue;
    s.sizes[line.substr(gap + 2)] = size;
  }
  return s;
}

// Where a failure of the disk happened, as the user knows it.
std::string failure_place(const RuntimeError& e, const std::string& folder, const std::string& backups) {
  const std::string& subject = e.subject();
  // A path under backups is shown as that folder alone, and a path in the data folder by its own
  // name. An empty subject also falls back to the backups folder.
  if (subject.starts_with(backups)) return std::string(kBackupsFolder) + "/";
  const std::string prefix = path_in(folder, "");
  if (subject.starts_with(prefix)) return subject.substr(prefix.size());
  return subject.empty() ? std::string(kBackupsFolder) + "/" : subject;
}

}  // namespace

std::string describe_failure(const std::string& where, int runtime_error_code) {
  return where + ": " + std::string(runtime_error_cause(runtime_error_code));
}

// Syncing the folder makes its new entries and renames last on disk. EINVAL is allowed here too.
void sync_folder(const std::string& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) raise_errno(errno, folder);
  if (::fsync(fd.get()) != 0 && errno != EINVAL) raise_errno(errno, folder);
}

// Tries a reflink clone, then copy_file_range in 8 MiB steps, then plain read and write. done runs
// across every file of a backup, so progress measures the whole backup against total.
void copy_data_file(const std::string& from, const std::string& to, std::int64_t& done, std::int64_t total,
                    const BackupProgress& progress, bool flush) {
  Fd in = open_or_raise(from, O_RDONLY);
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) raise_errno(errno, from);
  // O_EXCL: a file already at the target raises rather than being overwritten.
  Fd out = open_or_raise(to, O_WRONLY | O_CREAT | O_EXCL, 0644);
  const std::int64_t size = st.st_size;
  // A reflink shares the blocks: no data moves at all.
  if (size > 0 && ::ioctl(out.get(), FICLONE, in.get()) == 0) {
    done += size;
    if (progress) progress(done, total);
    finish_copy(out, to, flush);
    return;
  }
  bool plain = false;
  std::int64_t copied = 0;
  while (!plain) {
    const ssize_t n = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, kCopyStep, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Not between these file systems, or not on this kernel: copy by hand.
      if (copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        plain = true;
        break;
      }
      // A read error belongs to the data file, anything else to the copy.
      raise_errno(errno, errno == EIO ? from : to);
    }
    // Zero means the end of the source has been reached.
    if (n == 0) break;
    copied += n;
    done += n;
    if (progress) progress(done, total);
  }
  if (plain) {
    std::vector<std::uint8_t> buffer(kBufferBytes);
    for (;;) {
      const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        raise_errno(errno, from);
      }
      if (n == 0) break;
      write_all(out.get(), buffer.data(), static_cast<std::size_t>(n), to);
      done += n;
      if (progress) progress(done, total);
    }
  }
  finish_copy(out, to, flush);
}

// Returns the SHA-256 of the file's bytes, read in 1 MiB chunks. The sequential hint only advises
// the kernel and its result is ignored.
std::string hash_file(const std::string& path) {
  Fd fd = open_or_raise(path, O_RDONLY);
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  Sha256 sha;
  std::vector<std::uint8_t> buffer(kBufferBytes);
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      raise_errno(errno, path);
    }
    if (n == 0) break;
    sha.update(std::span(buffer.data(), static_cast<std::size_t>(n)));
  }
  return sha.finish_hex();
}

// A null value, anything that is not plain digits, or a number too large for int gives the
// default. "0" gives 0, which sets_to_drop takes as dropping nothing.
int sets_to_keep(const char* value) {
  if (value == nullptr) return kDefaultSetsKept;
  int n = 0;
  const std::string_view s(value);
  if (!parse_number(s, n) || n < 0) return kDefaultSetsKept;
  return n;
}

// Matches any entry with the prefix. Returns how many were found whether or not each removal
// worked, and 0 when backups cannot be opened.
int remove_unfinished_sets(const std::string& folder) {
  const std::string backups = path_in(folder, kBackupsFolder);
  DIR* dir = ::opendir(backups.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> unfinished;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.starts_with(kUnfinishedPrefix)) unfinished.emplace_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : unfinished) remove_set_folder(path_in(backups, name));
  return static_cast<int>(unfinished.size());
}

// Names outside the set layout are never dropped. Newest first, the first keep sets stay, and so
// does the newest set of each month less than kMonthsKept months back, with this month as 0. A set
// kept by count still claims its month. Example, with keep 1 and sets A and B of this month and C
// of last month: A stays by count and claims this month, B is dropped, and C stays as its month's
// newest if kMonthsKept is at least 2.
std::vector<std::string> sets_to_drop(const std::vector<std::string>& sets, std::time_t now, int keep) {
  if (keep <= 0) return {};
  std::vector<std::pair<SetName, std::string>> named;
  for (const std::string& s : sets)
    if (const auto n = parse_set_name(s)) named.emplace_back(*n, s);
  std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first.key() > b.first.key(); });
  std::tm local{};
  ::localtime_r(&now, &local);
  const int this_month = (local.tm_year + 1900) * 12 + local.tm_mon;
  std::set<int> months_seen;
  std::vector<std::string> drop;
  for (std::size_t i = 0; i < named.size(); ++i) {
    const int month = named[i].first.year * 12 + (named[i].first.month - 1);
    // A set dated after now gives a negative difference and never counts as a month's newest.
    const bool recent_month = this_month - month >= 0 && this_month - month < kMonthsKept;
    const bool newest_of_month = recent_month && months_seen.insert(month).second;
    if (static_cast<int>(i) < keep || newest_of_month) continue;
    drop.push_back(named[i].second);
  }
  return drop;
}

// Newest first. A missing backups folder gives an empty list, and any other failure to open it
// raises. Only names in the set layout are read, so unfinished sets never appear.
std::vector<BackupSet> list_backup_sets(const std::string& folder) {
  const std::string backups = path_in(folder, kBackupsFolder);
  std::vector<BackupSet> sets;
  DIR* dir = ::opendir(backups.c_str());
  if (dir == nullptr) {
    if (errno == ENOENT) return sets;
    raise_errno(errno, backups);
  }
  std::vector<std::pair<SetName, std::string>> named;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (const auto n = parse_set_name(name)) named.emplace_back(*n, std::string(name));
  }
  ::closedir(dir);
  std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first.key() > b.first.key(); });
  for (const auto& [n, name] : named) {
    BackupSet set;
    set.name = name;
    set.path = path_in(backups, name);
    // Complete only with its manifest in place.
    if (!is_regular(path_in(set.path, kManifestName))) continue;
    try {
      const SizesFile sizes = parse_sizes(read_small_file(path_in(set.path, kSizesName)));
      set.reason = sizes.reason;
      set.files = static_cast<int>(sizes.sizes.size());
      // Bytes are the sum of the sizes the set records, not sizes measured on disk.
      for (const auto& [file, size] : sizes.sizes) set.bytes += size;
    } catch (const RuntimeError&) {
      // Listed all the same; verify says what is wrong with it.
    }
    sets.push_back(std::move(set));
  }
  return sets;
}

std::optional<BackupSet> find_backup_set(const std::string& folder, std::string_view name) {
  // A name with a path in it would reach outside backups/.
  if (name.find('/') != std::string_view::npos) return std::nullopt;
  // An empty name takes the first complete set listed, which is the newest.
  for (BackupSet& set : list_backup_sets(folder))
    if (name.empty() || set.name == name) return std::move(set);
  return std::nullopt;
}

// Each manifest line is checked for a regular file, its size against the sizes file, and its hash.
// Every problem is collected rather than stopping at the first. An unreadable manifest or sizes
// file ends the check at once with that one problem.
VerifyResult verify_backup_set(const std::string& set_path) {
  VerifyResult result;
  std::vector<ManifestLine> lines;
  SizesFile sizes;
  try {
    lines = parse_manifest(read_small_file(path_in(set_path, kManifestName)), result.problems);
    sizes = parse_sizes(read_small_file(path_in(set_path, kSizesName)));
  } catch (const RuntimeError& e) {
    result.problems.push_back(describe_failure(e.subject(), e.code()));
    return result;
  }
  for (const ManifestLine& line : lines) {
    // Counts every valid manifest line, missing files included.
    ++result.files;
    result.names.push_back(line.name);
    const std::string path = path_in(set_path, line.name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      result.problems.push_back(line.name + ": missing");
      continue;
    }
    const auto size = sizes.sizes.find(line.name);
    if (size == sizes.sizes.end())
      result.problems.push_back(line.name + ": not in " + std::string(kSizesName));
    else if (size->second != st.st_size)
      result.problems.push_back(line.name + ": " + std::to_string(st.st_size) + " bytes, the set says " +
                                std::to_string(size->second));
    try {
      if (hash_file(path) != line.hash) result.problems.push_back(line.name + ": its bytes differ from the manifest");
    } catch (const RuntimeError& e) {
      result.problems.push_back(describe_failure(line.name, e.code()));
    }
  }
  return result;
}

// With no data files, nothing is made and made stays false. Any error removes the unfinished
// folder, and the backups folder too if this call made it, then returns with error set.
BackupResult make_backup_set(const std::string& folder, std::string_view reason, const BackupOptions& options) {
  BackupResult result;
  const std::string backups = path_in(folder, kBackupsFolder);
  std::string building;
  bool made_backups = false;
  try {
    const std::vector<std::string> files = list_data_files(folder);
    if (files.empty()) return result;
    if (::mkdir(backups.c_str(), 0755) == 0) {
      made_backups = true;
    } else if (errno != EEXIST) {
      raise_errno(errno, backups);
    }
    remove_unfinished_sets(folder);

    std::string name = set_name_at(options.now);
    // A name taken in the same second gets -2, -3 and so on, checked against entries of any kind.
    for (int seq = 2; exists(path_in(backups, name)); ++seq) name = set_name_at(options.now) + "-" + std::to_string(seq);
    building = path_in(backups, std::string(kUnfinishedPrefix) + name);
    if (::mkdir(building.c_str(), 0755) != 0) {
      building.clear();  // not ours to remove
      raise_errno(errno, backups);
    }

    std::int64_t total = 0;
    for (const std::string& f : files) {
      struct stat st {};
      // Total only scales progress, and a file that stat cannot reach adds nothing to it.
      if (::stat(path_in(folder, f).c_str(), &st) == 0) total += st.st_size;
    }
    std::int64_t done = 0;
    std::string manifest;
    std::string why(reason);
    std::replace(why.begin(), why.end(), '\n', ' ');  // one line in SIZES
    std::string sizes = "# " + why + "\n";
    for (const std::string& f : files) {
      const std::string copy = path_in(building, f);
      const std::int64_t before = done;
      copy_data_file(path_in(folder, f), copy, done, total, options.progress, false);
      // The copy is hashed rather than the original, so the manifest vouches for the bytes
      // actually in the set.
      manifest += hash_file(copy) + "  " + f + "\n";
      // Records the bytes copied, not the size that stat gave earlier.
      sizes += std::to_string(done - before) + "  " + f + "\n";
    }
    // Every copy on disk before the manifest that vouches for them: one
    // flush of the file system rather than one per file.
    {
      Fd set_fd = open_or_raise(building, O_RDONLY | O_DIRECTORY);
      if (::syncfs(set_fd.get()) != 0) raise_errno(errno, backups);
    }
    write_new_file(path_in(building, kSizesName), sizes);
    // The manifest last, and whole or not at all.
    const std::string manifest_part = path_in(building, std::string(kManifestName) + ".part");
    write_new_file(manifest_part, manifest);
    if (::rename(manifest_part.c_str(), path_in(building, kManifestName).c_str()) != 0) raise_errno(errno, backups);
    sync_folder(building);
    // This rename makes the set visible to list_backup_sets under its dated name.
    if (::rename(building.c_str(), path_in(backups, name).c_str()) != 0) raise_errno(errno, backups);
    building.clear();
    sync_folder(backups);
    result.made = true;
    result.set = name;
    result.files = static_cast<int>(files.size());
    result.bytes = done;
  } catch (const RuntimeError& e) {
    result.error = describe_failure(failure_place(e, folder, backups), e.code());
    if (!building.empty()) remove_set_folder(building);
    // rmdir removes only an empty folder, so nothing else is lost.
    if (made_backups) ::rmdir(backups.c_str());
    return result;
  }
  // Keeping: a set that cannot be removed stays, the new one is made.
  std::vector<std::string> names;
  try {
    for (const BackupSet& set : list_backup_sets(folder)) names.push_back(set.name);
  } catch (const RuntimeError&) {
    // A failed listing leaves every old set in place, and the new one is still reported as made.
    return result;
  }
  for (const std::string& drop : sets_to_drop(names, options.now, options.keep)) {
    remove_set_folder(path_in(backups, drop));
    // Reported as removed even when remove_set_folder could not delete it.
    result.removed.push_back(drop);
  }
  return result;
}

}  // namespace brax
