#pragma once
// Which files of a data folder hold the user's records, and the record
// layout each one is read with. A set of backups holds exactly these;
// TEMP.DAT (the calculators' scratch text) and everything else stay out.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_layout.h"

namespace brax {

// How a data file divides into records, for comparing two copies of it.
struct DataFileLayout {
  // Record 1 when it is a header of its own length (the gauge header of a
  // shotshell file); 0 when record 1 is read like the others.
  int header_length = 0;
  std::span<const FieldSpec> header_fields;
  int record_length = 0;
  // The fields of the file's records (an equipment file: its own items, in
  // screen order); a name that comes back is told apart by its item's number.
  std::span<const FieldSpec> fields;
  std::string_view unit;  // "record" or "page"
};

// The layout of data file `name`, or nullptr when it is not one.
const DataFileLayout* data_file_layout(std::string_view name);
bool is_data_file(std::string_view name);

// The data files directly in `folder` (regular files only), sorted by
// name. Raises the run-time error when the folder cannot be listed.
std::vector<std::string> list_data_files(const std::string& folder);

// `folder` + "/" + `name`.
std::string path_in(const std::string& folder, std::string_view name);

}  // namespace brax
