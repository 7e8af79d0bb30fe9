/*
 * Describes the firearm file for the find window: numbering from record 1, its whole-record count,
 * and the firearm column table.
 */
#include "firearms/firearm_find.h"

namespace brax {

std::string firearm_find_heading() { return find_heading(kFirearmFindTable, "Rec#"); }

FindFile firearm_find_file(const std::string& path, std::string lead) {
  return {.path = path,
          .record_length = kFirearmRecordLength,
          .first = 1,
          .count = count_firearm_records,
          .table = &kFirearmFindTable,
          .lead = std::move(lead)};
}

}  // namespace brax
