/*
 * Asks which load cost calculator to run and runs it; Cancel or Esc returns without opening
 * either.
 */
#include "calculators/cost_calculators.h"

namespace brax {

void choose_cost_calculator(App& app) {
  switch (app.ui.show_alert(kPrintCenter, "Load Cost - Please Make Your Selection", 6, 6, 8, 74, "Pistol or Rifle",
                            "Shotgun", "Cancel")) {
    case 1: run_cartridge_cost_calculator(app); break;
    case 2: run_shotshell_cost_calculator(app); break;
    default: break;  // "Cancel" or Esc
  }
}

}  // namespace brax
