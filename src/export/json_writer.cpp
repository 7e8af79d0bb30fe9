#include "export/json_writer.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "export/export_text.h"

namespace brax {

namespace {

// A JSON string. Stored text is UTF-8 by the time it gets here; a stray
// byte still must not stop the export.
void write_string(OutputFile& out, std::string_view text) {
  out.write(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void write_value(OutputFile& out, const TableCell& cell) {
  switch (cell.kind) {
    case TableCell::Kind::kText: write_string(out, cell.text); return;
    case TableCell::Kind::kInteger: {
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, cell.integer).ptr;
      out.write({digits, static_cast<std::size_t>(end - digits)});
      return;
    }
    // The decimal itself is the number: no trip through a double.
    case TableCell::Kind::kAmount: out.write(amount_as_decimal(cell.amount)); return;
    case TableCell::Kind::kFlag: out.write(cell.flag ? "true" : "false"); return;
  }
}

// A new line and `blanks` blanks. Built piece by piece: GCC at -O2 and up
// warns (-Wrestrict) on "x" + std::string.
std::string new_line(int blanks) {
  std::string text(1, '\n');
  text.append(static_cast<std::size_t>(blanks), ' ');
  return text;
}

// {"key": value, ...} on one line, or indented by `indent` blanks.
void write_object(OutputFile& out, std::span<const Column> columns, std::span<const TableCell> cells, int indent) {
  const std::string gap = indent > 0 ? new_line(indent) : std::string();
  out.put('{');
  for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
    if (i != 0) out.write(indent > 0 ? "," : ", ");
    out.write(gap);
    write_string(out, columns[i].json);
    out.write(": ");
    write_value(out, cells[i]);
  }
  if (indent > 0) out.write(new_line(indent - 2));
  out.put('}');
}

}  // namespace

void JsonWriter::begin(std::span<const Column> columns) {
  columns_ = columns;
  out_.put('{');
  write_string(out_, kind_);
  out_.write(": [");
}

void JsonWriter::write_row(std::span<const TableCell> cells) {
  out_.write(first_row_ ? "\n  " : ",\n  ");
  first_row_ = false;
  write_object(out_, columns_, cells, 0);
}

void JsonWriter::finish() { out_.write(first_row_ ? "]}\n" : "\n]}\n"); }

void write_json_object(OutputFile& out, std::string_view kind, std::span<const Column> columns,
                       std::span<const TableCell> cells) {
  out.write("{\n  ");
  write_string(out, kind);
  out.write(": ");
  write_object(out, columns, cells, 4);
  out.write("\n}\n");
}

}  // namespace brax
