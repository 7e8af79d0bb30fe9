#pragma once
// File > New / Add > HandGuns, Rifles or Shotguns: the entry screen for a
// new firearm record in the current firearm file.
#include "app/app.h"

namespace brax {

void enter_new_firearm(App& app);

}  // namespace brax
