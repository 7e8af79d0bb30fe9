#pragma once
// One kind of exported data as a table: named columns and rows of cells,
// written as CSV or JSON by a TableWriter. The exporters fill a row's
// cells in place, so a table of a million rows allocates per row at most
// what its texts need.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/money.h"
#include "export/columns.h"

namespace brax {

struct TableCell {
  enum class Kind : std::uint8_t { kText, kInteger, kAmount, kFlag };

  Kind kind = Kind::kText;
  std::string text;           // kText: UTF-8
  std::int64_t integer = 0;   // kInteger
  Money amount;               // kAmount
  bool flag = false;          // kFlag

  void set_text(std::string_view v) { kind = Kind::kText, text.assign(v); }
  void set_integer(std::int64_t v) { kind = Kind::kInteger, integer = v; }
  void set_amount(Money v) { kind = Kind::kAmount, amount = v; }
  void set_flag(bool v) { kind = Kind::kFlag, flag = v; }
};

class TableWriter {
 public:
  virtual ~TableWriter() = default;
  // The columns: CSV heads them by their titles, JSON keys rows by their keys.
  virtual void begin(std::span<const Column> columns) = 0;
  // One cell per column, in column order.
  void row(std::span<const TableCell> cells) {
    write_row(cells);
    ++rows_;
  }
  virtual void finish() = 0;
  std::int64_t rows() const { return rows_; }

 private:
  virtual void write_row(std::span<const TableCell> cells) = 0;
  std::int64_t rows_ = 0;
};

// A row of `columns` cells, reused from row to row.
class Row {
 public:
  explicit Row(std::size_t columns) : cells_(columns) {}
  TableCell& operator[](std::size_t i) { return cells_[i]; }
  std::span<const TableCell> cells() const { return cells_; }

 private:
  std::vector<TableCell> cells_;
};

}  // namespace brax
