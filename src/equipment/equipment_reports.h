#pragma once
// File > Print > "Reloading Equipment", "Die Sets " and "Other Accessories":
// every page of the file with each item's cost, and the file's total.
#include "app/app.h"

namespace brax {

void print_reloading_equipment_report(App& app);
void print_die_set_report(App& app);
void print_other_accessories_report(App& app);

}  // namespace brax
