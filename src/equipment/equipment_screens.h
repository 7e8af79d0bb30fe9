#pragma once
// File > New / Add and File > View / Edit for reloading equipment
// (RELOAD.ACC), die sets (DIESET.ACC) and other accessories (OTHER.ACC).
#include <cstdint>

#include "app/app.h"

namespace brax {

void add_reloading_equipment(App& app);
void browse_reloading_equipment(App& app);
void add_die_sets(App& app);
void browse_die_sets(App& app);
void add_other_accessories(App& app);
void browse_other_accessories(App& app);
// The browsers opened on page `page` (the search of all files).
void browse_reloading_equipment_at(App& app, int32_t page);
void browse_die_sets_at(App& app, int32_t page);
void browse_other_accessories_at(App& app, int32_t page);

}  // namespace brax
