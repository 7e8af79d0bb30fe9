/*
 * Writes tables as CSV: begin writes the byte-order mark and the quoted header row, then each
 * write_row writes one row of cells, with texts and flags quoted and integers and amounts bare,
 * each row ended by end_row.
 */
#include "export/csv_writer.h"

#include <charconv>

#include "export/export_text.h"

namespace brax {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

void CsvWriter::begin(std::span<const Column> columns) {
  // Written before the header only, so the mark appears once, at the very start of the output.
  out_.write(kByteOrderMark);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i != 0) out_.put(',');
    quoted(columns[i].csv);
  }
  end_row();
}

void CsvWriter::write_row(std::span<const TableCell> cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i != 0) out_.put(',');
    const TableCell& cell = cells[i];
    switch (cell.kind) {
      case TableCell::Kind::kText: quoted(cell.text); break;
      case TableCell::Kind::kInteger: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, cell.integer).ptr;
        out_.write({digits, static_cast<std::size_t>(end - digits)});
        break;
      }
      case TableCell::Kind::kAmount: out_.write(amount_as_decimal(cell.amount)); break;
      case TableCell::Kind::kFlag: quoted(cell.flag ? "yes" : "no"); break;
    }
  }
  end_row();
}

void CsvWriter::quoted(std::string_view text) {
  out_.put('"');
  // Copies up to and including each quote, then puts a second one, so a"b is written as "a""b".
  for (std::size_t from = 0;;) {
    const std::size_t quote = text.find('"', from);
    if (quote == std::string_view::npos) {
      out_.write(text.substr(from));
      break;
    }
    out_.write(text.substr(from, quote + 1 - from));
    out_.put('"');
    from = quote + 1;
  }
  out_.put('"');
}

void CsvWriter::end_row() {
  out_.put('\r');
  out_.put('\n');
}

}  // namespace brax
