#include "export/json_writer.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "export/export_text.h"

namespace brax {

namespace {

using Json = nlohmann::ordered_json;

// Decimals with up to 15 significant digits come back exactly from a
// double, and the shortest form nlohmann writes is then that decimal.
constexpr std::int64_t kExactInDouble = 1'000'000'000'000'000;

Json amount_json(Money amount) {
  const std::int64_t v = amount.ten_thousandths;
  if (v % Money::kScale == 0) return v / Money::kScale;
  if (v > -kExactInDouble && v < kExactInDouble) return static_cast<double>(v) / Money::kScale;
  return amount_as_decimal(amount);
}

Json cell_json(const TableCell& cell) {
  switch (cell.kind) {
    case TableCell::Kind::kText: return cell.text;
    case TableCell::Kind::kInteger: return cell.integer;
    case TableCell::Kind::kAmount: return amount_json(cell.amount);
    case TableCell::Kind::kFlag: return cell.flag;
  }
  return nullptr;
}

Json row_json(std::span<const std::string> keys, std::span<const TableCell> cells) {
  Json object = Json::object();
  for (std::size_t i = 0; i < keys.size() && i < cells.size(); ++i) object[keys[i]] = cell_json(cells[i]);
  return object;
}

std::vector<std::string> keys_of(std::span<const std::string> columns) {
  std::vector<std::string> keys;
  for (const std::string& c : columns) keys.push_back(json_key(c));
  return keys;
}

// Stored text is UTF-8 by the time it gets here; a stray byte still must
// not stop the export.
std::string dump(const Json& json, int indent) { return json.dump(indent, ' ', false, Json::error_handler_t::replace); }

}  // namespace

void JsonWriter::begin(std::span<const std::string> columns) {
  keys_ = keys_of(columns);
  out_.write("{" + dump(Json(kind_), -1) + ": [");
}

void JsonWriter::write_row(std::span<const TableCell> cells) {
  out_.write(first_row_ ? "\n  " : ",\n  ");
  first_row_ = false;
  out_.write(dump(row_json(keys_, cells), -1));
}

void JsonWriter::finish() { out_.write(first_row_ ? "]}\n" : "\n]}\n"); }

void write_json_object(OutputFile& out, std::string_view kind, std::span<const std::string> columns,
                       std::span<const TableCell> cells) {
  Json whole = Json::object();
  whole[std::string(kind)] = row_json(keys_of(columns), cells);
  out.write(dump(whole, 2));
  out.put('\n');
}

}  // namespace brax
