// brax-backup: sets of a BRAX data folder's data files, made, listed,
// checked, put back and compared.
#include <getopt.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "common/folder_lock.h"
#include "backup/backup_sets.h"
#include "backup/data_files.h"
#include "backup/diff_sets.h"
#include "backup/restore_set.h"
#include "common/runtime_error.h"

namespace {

// The exit statuses the help text promises.
constexpr int kExitDone = 0, kExitDiffers = 1, kExitTrouble = 2;

constexpr const char* kHelp =
    "Usage: brax-backup [--folder DIR] [create] [DATA-FOLDER]\n"
    "       brax-backup [--folder DIR] list [DATA-FOLDER]\n"
    "       brax-backup [--folder DIR] verify [SET]\n"
    "       brax-backup [--folder DIR] restore SET [--to DIR | --in-place]\n"
    "       brax-backup [--folder DIR] diff SET [SET2]\n"
    "\n"
    "Sets of backups of the BRAX data files (firearm, equipment, load,\n"
    "range-note and setup files) in backups/YYYY-MM-DD_HHMMSS/ inside the\n"
    "data folder (default: the current directory), byte for byte, each with\n"
    "a manifest SHA256SUMS that `sha256sum -c` checks too. brax31s makes one\n"
    "by itself before the first change of a session.\n"
    "\n"
    "  create        make a set now (the default command). Refused while\n"
    "                brax31s is open on the folder.\n"
    "  list          the sets, newest first: files, size, whether it verifies.\n"
    "  verify [SET]  re-hash every file of SET (default: every set).\n"
    "  restore SET   copy the set's files into a new folder: --to DIR, else\n"
    "                restored-SET beside the data folder. The data folder is\n"
    "                not touched.\n"
    "    --in-place  put them back into the data folder itself, after a set of\n"
    "                its present state (so the restore can be undone). Data\n"
    "                files the set does not hold are left alone and listed.\n"
    "  diff SET [SET2]  the records that differ between SET and the folder now\n"
    "                (or SET2), per file and record, with the fields changed.\n"
    "  --folder DIR  the data folder, for every command.\n"
    "  --help        show this text.    --version  show the version.\n"
    "\n"
    "BRAX_BACKUPS=N keeps the newest N sets (default 10) besides the newest\n"
    "of each of the last 12 months; 0 stops brax31s making sets by itself.\n"
    "\n"
    "Exit status: 0 done (verify: every file as made; diff: no difference);\n"
    "1 a set does not verify, or diff found differences; 2 a file could not\n"
    "be read or written, the folder is in use, or the command line is wrong.\n";

int usage_error(const std::string& message) {
  std::cerr << "brax-backup: " << message << "\nTry 'brax-backup --help'.\n";
  return kExitTrouble;
}

int trouble(const std::string& message) {
  std::cerr << "brax-backup: " << message << "\n";
  return kExitTrouble;
}

// 1023 gives "1023 B", 1536 gives "1.5 KB", 3145728 gives "3.0 MB".
std::string size_text(std::int64_t bytes) {
  char text[32];
  if (bytes < 1024) std::snprintf(text, sizeof text, "%lld B", static_cast<long long>(bytes));
  else if (bytes < 1024 * 1024) std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024);
  else std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024 * 1024));
  return text;
}

// "2026-12-14_093005" as "2026-12-14 09:30:05".
std::string time_text(const std::string& set) {
  // A name shorter than the pattern is shown unchanged.
  if (set.size() < 17) return set;
  return set.substr(0, 10) + " " + set.substr(11, 2) + ":" + set.substr(13, 2) + ":" + set.substr(15, 2);
}

// The folder lock for a command that writes into the data folder. Null
// when another program holds it (and says who).
std::optional<brax::FolderLock> lock_folder(const std::string& folder) {
  brax::FolderLock lock = brax::FolderLock::take(folder);
  // A notice is printed whether or not the lock was refused.
  const std::string line = lock.notice("brax-backup");
  if (!line.empty()) std::cerr << line << "\n";
  if (lock.refused()) return std::nullopt;
  // Moved into the optional, so the lock is held for as long as the caller keeps it.
  return lock;
}

brax::BackupOptions options_from_environment() {
  brax::BackupOptions options;
  // An unset variable passes null, which keeps the default.
  options.keep = brax::sets_to_keep(std::getenv("BRAX_BACKUPS"));
  return options;
}

int run_create(const std::string& folder) {
  // Held until run_create returns, across the whole making of the set.
  const auto lock = lock_folder(folder);
  if (!lock) return kExitTrouble;
  const brax::BackupResult made = brax::make_backup_set(folder, "made by brax-backup", options_from_environment());
  // An error is checked before `made`: made false with no error means the folder had no data
  // files.
  if (!made.error.empty()) return trouble("no backup could be made: " + made.error);
  if (!made.made) return trouble("no data files in " + folder + ": nothing to back up");
  // Shown relative to the data folder, as "backups/NAME".
  std::cout << "Made " << brax::path_in(std::string(brax::kBackupsFolder), made.set) << ": " << made.files
            << " files, " << size_text(made.bytes) << "\n";
  for (const std::string& gone : made.removed) std::cout << "Removed the older set " << gone << "\n";
  return kExitDone;
}

int run_list(const std::string& folder) {
  // Only reads, so no lock is taken.
  const auto sets = brax::list_backup_sets(folder);
  if (sets.empty()) {
    std::cout << "No sets in " << brax::path_in(folder, brax::kBackupsFolder) << "\n";
    return kExitDone;
  }
  int status = kExitDone;
  for (const brax::BackupSet& set : sets) {
    // Each set is re-hashed in full, so listing reads every backed-up byte; one failing set sets
    // status 1 but the rest are still listed.
    const bool ok = brax::verify_backup_set(set.path).ok();
    if (!ok) status = kExitDiffers;
    char line[160];
    std::snprintf(line, sizeof line, "%-19s  %s  %4d files  %10s  %-16s", set.name.c_str(), time_text(set.name).c_str(),
                  set.files, size_text(set.bytes).c_str(), ok ? "verifies" : "DOES NOT VERIFY");
    std::cout << line << "  " << set.reason << "\n";
  }
  return status;
}

int run_verify(const std::string& folder, const std::string& name) {
  std::vector<brax::BackupSet> sets;
  if (name.empty()) {
    sets = brax::list_backup_sets(folder);
    // With no sets, verify exits 2 where list exits 0.
    if (sets.empty()) return trouble("no sets in " + brax::path_in(folder, brax::kBackupsFolder));
  } else {
    const auto set = brax::find_backup_set(folder, name);
    if (!set) return trouble("no set " + name + " in " + brax::path_in(folder, brax::kBackupsFolder));
    sets.push_back(*set);
  }
  int status = kExitDone;
  for (const brax::BackupSet& set : sets) {
    const brax::VerifyResult result = brax::verify_backup_set(set.path);
    if (result.ok()) {
      std::cout << set.name << ": " << result.files << " files verify\n";
      continue;
    }
    status = kExitDiffers;
    for (const std::string& problem : result.problems) std::cout << set.name << ": " << problem << "\n";
  }
  return status;
}

int run_restore(const std::string& folder, const std::string& name, const std::string& to, bool in_place) {
  // An empty set word finds the newest set.
  const auto set = brax::find_backup_set(folder, name);
  if (!set) return trouble("no set " + name + " in " + brax::path_in(folder, brax::kBackupsFolder));
  brax::RestoreResult result;
  std::string where;
  if (in_place) {
    // Only an in-place restore writes into the data folder, so only it takes the lock, which is
    // released when this block ends.
    const auto lock = lock_folder(folder);
    if (!lock) return kExitTrouble;
    result = brax::restore_backup_set_in_place(folder, *set, options_from_environment());
    where = folder;
  } else {
    where = to.empty() ? brax::default_restore_folder(folder, set->name) : to;
    result = brax::restore_backup_set(*set, where);
  }
  // Printed even when the restore then failed, so the user knows where the state before is.
  if (!result.before.empty())
    std::cout << "The state before is in " << brax::path_in(std::string(brax::kBackupsFolder), result.before) << "\n";
  // Printed before the error, so a partial restore shows what already went back.
  for (const std::string& f : result.restored) std::cout << "Restored " << brax::path_in(where, f) << "\n";
  for (const std::string& f : result.left_alone) std::cout << "Left alone (not in the set): " << f << "\n";
  if (!result.ok()) return trouble(result.error);
  return kExitDone;
}

int run_diff(const std::string& folder, const std::string& first, const std::string& second) {
  const auto a = brax::find_backup_set(folder, first);
  if (!a) return trouble("no set " + first + " in " + brax::path_in(folder, brax::kBackupsFolder));
  // The names come from the manifest; whether the set verifies is not checked here.
  brax::DataCopy before{a->path, brax::verify_backup_set(a->path).names};
  brax::DataCopy after;
  if (second.empty()) {
    // May throw for an unlistable folder; main's catch turns that into exit 2.
    after = {folder, brax::list_data_files(folder)};
  } else {
    const auto b = brax::find_backup_set(folder, second);
    if (!b) return trouble("no set " + second + " in " + brax::path_in(folder, brax::kBackupsFolder));
    after = {b->path, brax::verify_backup_set(b->path).names};
  }
  const brax::DiffResult diff = brax::diff_data_copies(before, after);
  for (const std::string& line : diff.lines) std::cout << line << "\n";
  for (const std::string& problem : diff.problems) std::cerr << "brax-backup: " << problem << "\n";
  // Unreadable files make the exit 2 even when differences were found.
  if (!diff.problems.empty()) return kExitTrouble;
  if (diff.lines.empty()) {
    std::cout << "No differences between " << first << " and " << (second.empty() ? "the data files now" : second)
              << "\n";
    return kExitDone;
  }
  return kExitDiffers;
}

}  // namespace

int main(int argc, char** argv) {
  // Starting at 1 keeps these values apart from ':' and '?', which getopt_long returns for errors.
  enum : int { kFolder = 1, kTo, kInPlace, kHelpOption, kVersion };
  const option options[] = {
      {"folder", required_argument, nullptr, kFolder},
      {"to", required_argument, nullptr, kTo},
      {"in-place", no_argument, nullptr, kInPlace},
      {"help", no_argument, nullptr, kHelpOption},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  std::string folder, to;
  bool folder_given = false, in_place = false;
  // getopt_long prints nothing; every message comes from usage_error.
  opterr = 0;
  for (;;) {
    int index = 0;
    // The leading ':' makes a missing value return ':' rather than '?'.
    const int c = getopt_long(argc, argv, ":", options, &index);
    if (c == -1) break;
    switch (c) {
      case kFolder:
        folder = optarg;
        folder_given = true;
        break;
      case kTo:
        // An empty --to is refused here, since an empty `to` means "not given" below.
        if (*optarg == '\0') return usage_error("--to needs a folder");
        to = optarg;
        break;
      case kInPlace: in_place = true; break;
      case kHelpOption: std::cout << kHelp; return kExitDone;
      case kVersion: std::cout << "brax-backup (BRAX) " << BRAX_VERSION << "\n"; return kExitDone;
      // argv[optind - 1] is the option word that failed.
      case ':': return usage_error(std::string(argv[optind - 1]) + " needs a value");
      default: return usage_error(std::string("unknown option '") + argv[optind - 1] + "'");
    }
  }
  // getopt_long moves options ahead of other words, so "list --folder X" works too.
  std::vector<std::string> words(argv + optind, argv + argc);
  std::string command = "create";
  // A first word that is no command stays a word: "brax-backup mydata" makes a set of mydata.
  if (!words.empty() && (words[0] == "create" || words[0] == "list" || words[0] == "verify" ||
                         words[0] == "restore" || words[0] == "diff")) {
    command = words[0];
    words.erase(words.begin());
  }
  // create and list also take the data folder as their word.
  if ((command == "create" || command == "list") && !words.empty()) {
    // "brax-backup a b" is create with two words, so it is refused here.
    if (words.size() > 1) return usage_error("one data folder at most");
    if (folder_given) return usage_error("the data folder given twice");
    folder = words[0];
    words.clear();
  }
  if (!folder_given && folder.empty()) folder = ".";
  // Reached only when --folder was given an empty value.
  if (folder.empty()) return usage_error("the data folder name is empty");
  if ((!to.empty() || in_place) && command != "restore") return usage_error("--to and --in-place are for restore");
  if (!to.empty() && in_place) return usage_error("--to or --in-place, not both");

  // Any run-time error a command raises, such as an unlistable folder, ends with exit 2 and its
  // cause.
  try {
    if (command == "create") return run_create(folder);
    if (command == "list") return run_list(folder);
    if (command == "verify") {
      if (words.size() > 1) return usage_error("verify takes one set at most");
      return run_verify(folder, words.empty() ? std::string() : words[0]);
    }
    if (command == "restore") {
      if (words.size() != 1) return usage_error("restore takes one set");
      return run_restore(folder, words[0], to, in_place);
    }
    // Every other command has been handled; what remains is diff.
    if (words.empty() || words.size() > 2) return usage_error("diff takes one or two sets");
    return run_diff(folder, words[0], words.size() == 2 ? words[1] : std::string());
  } catch (const brax::RuntimeError& e) {
    return trouble(brax::describe_failure(e.subject(), e.code()));
  }
}
