/*
 * Gives one entry point per equipment file, each passing its kind to print_equipment_report.
 */
#include "equipment/equipment_reports.h"

#include "equipment/equipment_sections.h"

namespace brax {

void print_reloading_equipment_report(App& app) { print_equipment_report(app, EquipmentFile::kReloadingEquipment); }
void print_die_set_report(App& app) { print_equipment_report(app, EquipmentFile::kDieSets); }
void print_other_accessories_report(App& app) { print_equipment_report(app, EquipmentFile::kOtherAccessories); }

}  // namespace brax
