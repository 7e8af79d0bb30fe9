#pragma once
// File > View / Edit > HandGuns, Rifles or Shotguns: the stored firearms of
// the current firearm file one at a time, to page through, change, delete
// or print.
#include "app/app.h"

namespace brax {

void browse_firearms(App& app);

}  // namespace brax
