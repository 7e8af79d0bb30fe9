#pragma once
// An equipment file on paper, as the equipment reports and the complete
// inventory both print it: a sheet header, one block per page (pages 1 to
// 3 on the first sheet, every later page on the second) and the file's
// total line.
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/app.h"
#include "common/money.h"
#include "common/record_file.h"
#include "records/equipment_page.h"
#include "setup/printer_output.h"

namespace brax {

enum class EquipmentFile { kReloadingEquipment, kDieSets, kOtherAccessories };

// The report a section is printed in. The equipment reports head each
// sheet with the owner block, the complete inventory with the owner's name
// line only and an empty line before each other-accessories block.
enum class EquipmentReportFrame { kEquipmentReport, kCompleteInventory };

std::string_view equipment_file_name(EquipmentFile kind);

// Prints every whole page of `file` (of `kind`) and ejects the last sheet.
// Returns the section total, or nothing when the file holds no whole page:
// then the block of an empty page is printed and no total line.
std::optional<MoneyTotal> print_equipment_section(Printout& printout, const RecordFile& file, EquipmentFile kind,
                                                  EquipmentReportFrame frame);

// The whole equipment report of one file, inside the printout's error trap.
void print_equipment_report(App& app, EquipmentFile kind);

}  // namespace brax
