#pragma once
// What brax-import does: check every row of every file, then write them
// all into the data folder, or nothing.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "import/import_columns.h"

namespace brax {

struct ImportOptions {
  std::vector<std::string> files;
  std::optional<ImportKind> kind;  // --kind: for every file
  bool dry_run = false;
  bool ignore_unknown = false;
  std::string data_folder = ".";
};

// Exit statuses.
inline constexpr int kImportDone = 0;
inline constexpr int kImportRefused = 1;  // rows refused: nothing written
inline constexpr int kImportTrouble = 2;  // a file could not be read or written, the folder is in use, or a wrong command line

// Makes the backup set before the first change to the folder: true when it
// was made (its name in `said`) or none is to be made (`said` empty); false,
// with the reason in `said`, when it could not be made. None given: no
// backup is made.
using BackupStep = bool (*)(const std::string& folder, std::string& said);

// The backup step of the program: a set of the data files as brax31s makes
// one before its first change, kept by the same rule (BRAX_BACKUPS; 0: no
// set).
bool make_import_backup(const std::string& folder, std::string& said);

// Reads every file, refusing on `err` each row that cannot be stored
// ("guns.csv:17: Purchase price \"1,5\" is not an amount"); when nothing is
// refused, writes every row under the folder lock (after `backup`) and
// tells on `out` where the rows went. The progress line goes to `err` when
// `on_terminal`. Data files are written through `io`.
int run_import(const ImportOptions& options, std::ostream& out, std::ostream& err, bool on_terminal,
               BackupStep backup = nullptr, FileIo& io = system_file_io());

}  // namespace brax
