#pragma once
// Tables as CSV by RFC 4180 for a spreadsheet: UTF-8 with a byte-order
// mark (so spreadsheets do not guess another code page), a header row,
// CRLF after every row, every text in double quotes (a quote inside
// doubled; "yes" and "no" are texts too), numbers and amounts bare.
#include "export/output_file.h"
#include "export/table.h"

namespace brax {

class CsvWriter : public TableWriter {
 public:
  explicit CsvWriter(OutputFile& out) : out_(out) {}
  void begin(std::span<const Column> columns) override;

  void finish() override {}

 private:
  void write_row(std::span<const TableCell> cells) override;
  void quoted(std::string_view text);
  void end_row();

  OutputFile& out_;
};

}  // namespace brax
