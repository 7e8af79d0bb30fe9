#pragma once
// File > View / Edit > HandGuns, Rifles or Shotguns: the stored firearms of
// the current firearm file one at a time, to page through, change, delete
// or print.
#include <cstdint>

#include "app/app.h"

namespace brax {

void browse_firearms(App& app);
// The same, opening on record `record` (the search of all files).
void browse_firearms_at(App& app, int32_t record);

}  // namespace brax
