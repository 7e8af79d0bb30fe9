/*
 * Describes each kind of load file to the find window: its record length, the first record to
 * list, the function that counts records and the column table.
 */
#include "loads/kit/load_find.h"

namespace brax {

FindFile cartridge_find_file(const std::string& path, std::string lead) {
  // Cartridge loads are listed from the record after the caliber header.
  return {.path = path,
          .record_length = kCartridgeLoadRecordLength,
          .first = kCaliberHeaderRecord + 1,
          .count = count_cartridge_records,
          .table = &kCartridgeFindTable,
          .lead = std::move(lead)};
}

// Shotshell loads are listed from kFirstShotshellLoad, past the gauge header.
FindFile shotshell_find_file(const std::string& path, std::string lead) {
  return {.path = path,
          .record_length = kShotshellLoadRecordLength,
          .first = kFirstShotshellLoad,
          .count = count_shotshell_records,
          .table = &kShotshellFindTable,
          .lead = std::move(lead)};
}

// Range notes pages are listed from record 1, and their lines take no lead text.
FindFile range_note_find_file(const std::string& path) {
  return {.path = path,
          .record_length = kRangeNoteRecordLength,
          .first = 1,
          .count = count_range_note_pages,
          .table = &kRangeNoteFindTable,
          .lead = {}};
}

}  // namespace brax
