#pragma once
// File > Print > "Print All": the three firearm files, the three equipment
// files and a last page with the replacement cost of everything.
#include "app/app.h"

namespace brax {

void print_complete_inventory(App& app);

}  // namespace brax
