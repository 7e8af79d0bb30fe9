#pragma once
// What a load's and a range-notes page's line in the find window shows: a
// cartridge load its number, lot number, date, powder and charge and
// bullet; a shotshell load its number, load number, date, powder and
// charge and shot; a page of range notes its number and its dated notes.
#include <string>

#include "records/cartridge_load_record.h"
#include "records/range_note_record.h"
#include "records/shotshell_load_record.h"
#include "records/find_lines.h"

namespace brax {

namespace load_find {

inline constexpr FindColumn kCartridgeColumns[] = {
    {cartridge_field::kMyLot, "Lot #", 12},
    {cartridge_field::kDateLoaded, "Date", 8},
    {cartridge_field::kPowderMaker, "Powder, charge and bullet", 0, " "},
    {cartridge_field::kPowderType, "", 0, " "},
    {cartridge_field::kChargeWeight, "", 0, "  "},
    {cartridge_field::kBulletMaker, "", 0, " "},
    {cartridge_field::kBulletWeight, "", 0, " "},
    {cartridge_field::kBulletType, "", 0, " "},
};

inline constexpr FindColumn kShotshellColumns[] = {
    {shotshell_field::kLoadNumber, "Load #", 8},
    {shotshell_field::kDateLoaded, "Date", 8},
    {shotshell_field::kPowderMaker, "Powder, charge and shot", 0, " "},
    {shotshell_field::kPowderType, "", 0, " "},
    {shotshell_field::kChargeWeight, "", 0, "  "},
    {shotshell_field::kShotMaker, "", 0, " "},
    {shotshell_field::kShotSize, "", 0, " "},
    {shotshell_field::kShotWeight, "", 0, " "},
};

constexpr std::array<FindColumn, 2 * kRangeNotesPerPage> range_note_columns() {
  std::array<FindColumn, 2 * kRangeNotesPerPage> columns{};
  for (int i = 1; i <= kRangeNotesPerPage; ++i) {
    columns[static_cast<std::size_t>(2 * i - 2)] = {range_note_field::date(i), i == 1 ? "Dates and notes" : "", 0, " "};
    columns[static_cast<std::size_t>(2 * i - 1)] = {range_note_field::note(i), "", 0, "  "};
  }
  return columns;
}
inline constexpr auto kRangeNoteColumns = range_note_columns();

}  // namespace load_find

// The browsers show a load's record number less one: the header is record 1.
inline constexpr FindTable kCartridgeFindTable{.columns = load_find::kCartridgeColumns, .number_cells = 6, .number_shift = 1};
inline constexpr FindTable kShotshellFindTable{.columns = load_find::kShotshellColumns, .number_cells = 6, .number_shift = 1};
inline constexpr FindTable kRangeNoteFindTable{.columns = load_find::kRangeNoteColumns, .number_cells = 6};

// The load file `path` as the find window lists it; `lead` leads its lines.
FindFile cartridge_find_file(const std::string& path, std::string lead = {});
FindFile shotshell_find_file(const std::string& path, std::string lead = {});
FindFile range_note_find_file(const std::string& path);

}  // namespace brax
