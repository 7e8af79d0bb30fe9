/*
 * Builds the find window's file description and its heading for one kind of equipment file.
 */
#include "equipment/equipment_find.h"

namespace brax {

// Pages are numbered from 1, and counting is left to equipment_page_count, passed as a function.
FindFile equipment_find_file(const EquipmentFind& kind, std::string lead) {
  return {.path = std::string(kind.file),
          .record_length = kEquipmentPageLength,
          .first = 1,
          .count = equipment_page_count,
          .table = &kind.table,
          .lead = std::move(lead)};
}

std::string equipment_find_heading(const EquipmentFind& kind) { return find_heading(kind.table, "Page"); }

}  // namespace brax
