/*
 * Prints the other-accessories report through the shared equipment report flow.
 */
#include "equipment/equipment_reports.h"
#include "equipment/equipment_sections.h"

namespace brax {

void print_other_accessories_report(App& app) { print_equipment_report(app, EquipmentFile::kOtherAccessories); }

}  // namespace brax
