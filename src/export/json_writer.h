#pragma once
// Tables as JSON: one object {"<kind>": [row, row, ...]} per file, a row
// being an object keyed by its column titles (json_key). Rows are written
// one at a time, so the file never has to fit in memory. Texts are UTF-8,
// counts numbers, flags true or false, amounts numbers (whole dollars as
// integers); an amount a double cannot hold to the ten-thousandth is
// written as its exact decimal in a string.
#include <string>
#include <string_view>
#include <vector>

#include "export/output_file.h"
#include "export/table.h"

namespace brax {

class JsonWriter : public TableWriter {
 public:
  JsonWriter(OutputFile& out, std::string_view kind) : out_(out), kind_(kind) {}
  void begin(std::span<const std::string> columns) override;

  void finish() override;

 private:
  void write_row(std::span<const TableCell> cells) override;
  OutputFile& out_;
  std::string kind_;
  std::vector<std::string> keys_;
  bool first_row_ = true;
};

// A single object {"<kind>": {key: value, ...}}, for the one-record setup.
void write_json_object(OutputFile& out, std::string_view kind, std::span<const std::string> columns,
                       std::span<const TableCell> cells);

}  // namespace brax
