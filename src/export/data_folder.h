#pragma once
// The folder the data files are read from. Nothing here creates, changes
// or removes a file in it: files are opened for reading only, a missing
// one is simply absent (the screens would create it empty; an export must
// not), and it works the same on read-only media.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_file.h"

namespace brax {

class DataFolder {
 public:
  explicit DataFolder(std::string path);

  const std::string& path() const { return path_; }
  // The path of `name` inside the folder.
  std::string path_of(std::string_view name) const;
  // `name` as messages name it: as it is in the current directory, with
  // the folder in front elsewhere.
  std::string shown(std::string_view name) const;
  // Whether anything by that name is there (an unreadable file too).
  bool has(std::string_view name) const;
  // Opens `name` for reading with records of `record_length` bytes;
  // raises the run-time error when it cannot (missing: 53).
  std::unique_ptr<RecordFile> open(std::string_view name, int record_length) const;
  // The names of the range-notes files (ending in ".RNG"), sorted.
  // Raises the run-time error when the folder cannot be listed.
  std::vector<std::string> range_note_files() const;
  // Every name in the folder, sorted. Raises as range_note_files.
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

}  // namespace brax
