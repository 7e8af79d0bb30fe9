/*
 * Reads, writes and counts equipment pages through RecordFile, and picks the page the next new
 * item is written into.
 */
#include "records/equipment_page.h"

#include <algorithm>

#include "common/runtime_error.h"

namespace brax {

int32_t equipment_page_count(const RecordFile& file) { return file.count(); }

void read_equipment_page(const RecordFile& file, int32_t number, EquipmentPage& page) {
  file.read(number, page.bytes);
}

void write_equipment_page(RecordFile& file, int32_t number, const EquipmentPage& page,
                          std::span<const FieldSpec> written) {
  file.write(number, page.bytes, written);
}

int32_t find_page_to_fill(const RecordFile& file, std::span<const FieldSpec> item_costs) {
  // A missing or empty file reads page 1, whose bytes read as zero, so its costs are zero and page
  // 1 is returned.
  const int32_t last = std::max(equipment_page_count(file), int32_t{1});
  EquipmentPage page;
  read_equipment_page(file, last, page);
  // Item 1's cost is skipped. An empty item_costs stays empty, so none_of is true and the page
  // counts as full.
  const auto from_item_2 = item_costs.subspan(std::min<std::size_t>(1, item_costs.size()));
  const bool full = std::none_of(from_item_2.begin(), from_item_2.end(), [&page](const FieldSpec& cost) { return page.money(cost) == Money{}; });
  if (!full) return last;
  // Page numbers are 32-bit: a file this long has no page left.
  if (last == INT32_MAX) throw RuntimeError(kErrBadRecordNumber, file.name());
  return last + 1;
}

}  // namespace brax
