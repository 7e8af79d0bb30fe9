#pragma once
// Rows of a JSON file as brax-export writes it: {"firearms": [{...}, ...]}
// (or a bare array of row objects), read as a stream so a file of any size
// takes the same memory. Every value is handed on as the text it was
// written as: strings as they are, numbers exactly as written (1250.5,
// never a binary double), true and false as "yes" and "no", null as empty.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brax {

struct JsonRow {
  std::int64_t line = 0;  // where the row's object begins
  std::vector<std::pair<std::string, std::string>> fields;
  // A key whose value is an object or a list, which no column holds.
  std::string nested_key;
};

struct JsonRowsResult {
  bool ok = true;
  std::int64_t line = 0;  // where reading stopped, when not ok
  std::string error;      // what was wrong there
};

// Calls `kind(name)` with the key of the top-level object (once, before
// any row; not for a bare array) and `row` for each row object in order.
// Either may return false to stop. Raises the run-time error when the file
// cannot be read. `consumed` is kept up to date with the bytes read.
JsonRowsResult read_json_rows(const std::string& path, const std::function<bool(std::string_view)>& kind,
                              const std::function<bool(const JsonRow&)>& row, std::int64_t& consumed);

}  // namespace brax
