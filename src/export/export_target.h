#pragma once
// Where an export goes, written so that it is there whole or not at all:
// every file is written into a hidden folder beside the target
// (.brax-export-XXXXXX) and moved into place only when all are complete.
// A run that fails or is stopped removes that folder, so it leaves nothing.
#include <ctime>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brax {

// An export that cannot be written: `what()` is the whole line to tell.
struct ExportFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ExportTarget {
 public:
  // `out_dir` empty: a new folder brax-export-YYYYMMDD-HHMMSS in the
  // current directory (with -2, -3, ... after it when that name is taken).
  // Otherwise that folder, made when missing; when it exists, none of
  // `files` may be in it yet. Raises ExportFailure.
  ExportTarget(const std::string& out_dir, std::time_t now, std::span<const std::string> files);
  // Removes the hidden folder and what is in it unless committed.
  ~ExportTarget();
  ExportTarget(const ExportTarget&) = delete;
  ExportTarget& operator=(const ExportTarget&) = delete;

  // Where file `name` is written until the commit.
  std::string staged(std::string_view name) const;
  // Moves the files into place; returns the folder they are in. Raises
  // ExportFailure, and then nothing of the export is left.
  std::string commit();

 private:
  enum class Mode { kNewDefault, kNewNamed, kIntoExisting };
  void move_files_into(const std::string& dir);
  void remove_staging();

  Mode mode_;
  std::string out_dir_, default_name_, staging_;
  std::vector<std::string> files_;
  bool committed_ = false;
};

// "brax-export-YYYYMMDD-HHMMSS" for the local time `now`.
std::string default_export_folder(std::time_t now);

}  // namespace brax
