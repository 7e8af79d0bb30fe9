#pragma once
// File > New / Add and File > View / Edit for reloading equipment
// (RELOAD.ACC), die sets (DIESET.ACC) and other accessories (OTHER.ACC).
#include "app/app.h"

namespace brax {

void add_reloading_equipment(App& app);
void browse_reloading_equipment(App& app);
void add_die_sets(App& app);
void browse_die_sets(App& app);
void add_other_accessories(App& app);
void browse_other_accessories(App& app);

}  // namespace brax
