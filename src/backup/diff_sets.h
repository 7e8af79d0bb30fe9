#pragma once
// What differs between two copies of the data files (a set and the folder
// now, or two sets): per file and record, with the fields that changed,
// read through the record layouts. This is how a user finds what a
// mistake changed.
#include <string>
#include <vector>

namespace brax {

struct DataCopy {
  std::string path;                // the folder holding the files
  std::vector<std::string> files;  // its data files
};

struct DiffResult {
  // One line each: "RIFLE.DAT record 3: make, serial number",
  // "RIFLE.DAT record 9: added", "PL3.LOD: removed".
  std::vector<std::string> lines;
  // Files that could not be read, with the cause.
  std::vector<std::string> problems;
};

DiffResult diff_data_copies(const DataCopy& before, const DataCopy& after);

}  // namespace brax
