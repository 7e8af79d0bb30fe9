#pragma once
// The load cost calculators: File > Load cost calculator asks which one.
#include "app/app.h"

namespace brax {

// "Pistol or Rifle", "Shotgun" or "Cancel".
void choose_cost_calculator(App& app);
// Cost of one reloaded cartridge and of boxes of 50 and 20, new and with
// fired brass.
void run_cartridge_cost_calculator(App& app);
// Cost of one shotshell, a box of 25 and a case of 250.
void run_shotshell_cost_calculator(App& app);

}  // namespace brax
