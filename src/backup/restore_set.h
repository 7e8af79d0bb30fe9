#pragma once
// Putting a set's files back: into a new folder (the data folder stays as
// it is), or into the data folder itself after a set of its present state,
// so a restore can be undone like any other change.
#include <string>
#include <vector>

#include "backup/backup_sets.h"

namespace brax {

struct RestoreResult {
  std::string error;                   // why nothing (more) was restored; empty when all went back
  std::vector<std::string> restored;   // the files put back
  std::vector<std::string> left_alone; // data files there that the set does not hold
  std::string before;                  // in place: the set of the state before
  bool ok() const { return error.empty(); }
};

// The set's files into `to`, a folder that is made (or is empty).
RestoreResult restore_backup_set(const BackupSet& set, const std::string& to);

// The set's files back into `folder` (the caller holds its lock), each
// file replaced whole by a rename, after a set of the present state.
RestoreResult restore_backup_set_in_place(const std::string& folder, const BackupSet& set,
                                          const BackupOptions& options);

// The default folder of a restore: restored-SET beside the data folder.
std::string default_restore_folder(const std::string& folder, const std::string& set);

}  // namespace brax
