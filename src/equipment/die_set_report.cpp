/*
 * Prints the die set file's report through the shared equipment report routine.
 */
#include "equipment/equipment_reports.h"
#include "equipment/equipment_sections.h"

namespace brax {

void print_die_set_report(App& app) { print_equipment_report(app, EquipmentFile::kDieSets); }

}  // namespace brax
