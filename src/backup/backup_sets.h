#pragma once
// Sets of backups: byte-for-byte copies of a data folder's data files in
// backups/YYYY-MM-DD_HHMMSS/, each with a manifest SHA256SUMS (the form
// `sha256sum -c` reads) and SIZES. A set is built in a hidden folder and
// named only once its manifest is on disk, so a set cut short by a kill or
// a power cut is never taken for one; the next run that makes a set
// removes what such a run left.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brax {

inline constexpr std::string_view kBackupsFolder = "backups";
inline constexpr std::string_view kManifestName = "SHA256SUMS";
inline constexpr std::string_view kSizesName = "SIZES";
// How many of the newest sets are kept (BRAX_BACKUPS changes it), and for
// how many months back the newest set of each month is kept as well.
inline constexpr int kDefaultSetsKept = 10;
inline constexpr int kMonthsKept = 12;

// Bytes copied so far out of the set's total.
using BackupProgress = std::function<void(std::int64_t done, std::int64_t total)>;

struct BackupOptions {
  // The time the set is named after (local time).
  std::time_t now = std::time(nullptr);
  // Sets kept by the keeping rule; 0 keeps every set.
  int keep = kDefaultSetsKept;
  BackupProgress progress;
};

struct BackupResult {
  bool made = false;
  std::string set;    // its name, when made
  std::string error;  // why none was made ("backups/: disk full"), empty otherwise
  int files = 0;
  std::int64_t bytes = 0;
  // Sets the keeping rule removed.
  std::vector<std::string> removed;
};

// Makes a set of the data files of `folder` now. `reason` is kept in the
// set (SIZES) and shown by list. Never throws for a failure of the disk:
// it says why in `error` and leaves nothing half made. A folder with no
// data file makes no set and no error. The caller holds the folder lock.
BackupResult make_backup_set(const std::string& folder, std::string_view reason, const BackupOptions& options = {});

// BRAX_BACKUPS: a whole number of sets to keep, 0 for none made by
// themselves. Anything else keeps the default.
int sets_to_keep(const char* environment_value);

struct BackupSet {
  std::string name;
  std::string path;
  std::string reason;
  int files = 0;
  std::int64_t bytes = 0;
};

// The complete sets of `folder`, newest first. A folder without backups/
// has none.
std::vector<BackupSet> list_backup_sets(const std::string& folder);
// The set called `name` (or the newest for ""), if complete.
std::optional<BackupSet> find_backup_set(const std::string& folder, std::string_view name);

// Removes what a set that was never finished left in backups/; returns how
// many it removed. Only for a holder of the folder lock.
int remove_unfinished_sets(const std::string& folder);

// Which of `sets` (names, any order) the keeping rule drops at `now`: all
// but the `keep` newest and the newest of each of the last 12 months.
// `keep` 0 drops none.
std::vector<std::string> sets_to_drop(const std::vector<std::string>& sets, std::time_t now, int keep);

struct VerifyResult {
  int files = 0;
  std::vector<std::string> names;     // the files the manifest lists
  std::vector<std::string> problems;  // one line each: file and what is wrong
  bool ok() const { return problems.empty(); }
};
// Re-hashes every file of the set at `set_path` against its manifest and sizes.
VerifyResult verify_backup_set(const std::string& set_path);

// Copies file `from` to `to` (new, never overwritten): a reflink where the
// file system shares blocks, copy_file_range otherwise, plain reads and
// writes where neither works; then fsync, unless `flush` is false (the
// caller flushes the whole file system once). Raises the run-time error.
// Adds the bytes copied to `done` and reports them to `progress`.
void copy_data_file(const std::string& from, const std::string& to, std::int64_t& done, std::int64_t total,
                    const BackupProgress& progress, bool flush = true);
// The SHA-256 of a file in hex; raises the run-time error.
std::string hash_file(const std::string& path);
// Makes a file's or folder's entry durable.
void sync_folder(const std::string& folder);

// "backups/: disk full", the cause of a run-time error or errno for a
// message.
std::string describe_failure(const std::string& where, int runtime_error_code);

}  // namespace brax
