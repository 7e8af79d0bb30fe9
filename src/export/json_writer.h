#pragma once
// Tables as JSON: one object {"<kind>": [row, row, ...]} per file, a row
// being an object keyed by its columns' JSON keys, in column order. Rows
// are written one at a time, so the file never has to fit in memory.
// Texts are UTF-8 strings, counts and record numbers integers, flags true
// or false, and every amount a JSON number written with its exact decimal
// digits (1250.5, -0.25, 0, 92233720368547.7580): a reader that takes
// numbers as binary doubles rounds those beyond 15 significant digits.
#include <string>
#include <string_view>

#include "export/output_file.h"
#include "export/table.h"

namespace brax {

class JsonWriter : public TableWriter {
 public:
  JsonWriter(OutputFile& out, std::string_view kind) : out_(out), kind_(kind) {}
  void begin(std::span<const Column> columns) override;

  void finish() override;

 private:
  void write_row(std::span<const TableCell> cells) override;
  OutputFile& out_;
  std::string kind_;
  std::span<const Column> columns_;
  bool first_row_ = true;
};

// A single object {"<kind>": {key: value, ...}}, for the one-record setup.
void write_json_object(OutputFile& out, std::string_view kind, std::span<const Column> columns,
                       std::span<const TableCell> cells);

}  // namespace brax
