// The reload category list, for a new load and for viewing: one list, two
// ways on.
#include <string>
#include <vector>

#include "loads/choices/reload_lists.h"

namespace brax {
namespace {

// Positions in the category list as show_list_box returns them, counting from 1; any other return,
// as on Cancel, falls to the default case of both switches and does nothing.
enum : int { kHandguns = 1, kRifles = 2, kShotguns = 3 };

// Both the new-load and the viewing path show this one list, so the cases of both switches must
// follow its order.
int choose_category(App& app) {
  static const std::vector<std::string> kCategories = {"Handgun Calibers", "Rifle Calibers", "Shotgun Gauges"};
  return app.ui.show_list_box(kCategories);
}

}  // namespace

// Handgun and rifle calibers go through the caliber list with their own catalogue; shotgun gauges
// go to the one gauge list.
void choose_reload_category_for_new(App& app) {
  switch (choose_category(app)) {
    case kHandguns: choose_caliber_for_new(app, kHandgunCaliberList); break;
    case kRifles: choose_caliber_for_new(app, kRifleCaliberList); break;
    case kShotguns: choose_gauge_for_new(app); break;
    default: break;
  }
}

void choose_reload_category_for_view(App& app) {
  switch (choose_category(app)) {
    case kHandguns: choose_caliber_for_view(app, kHandgunCaliberList); break;
    case kRifles: choose_caliber_for_view(app, kRifleCaliberList); break;
    case kShotguns: choose_gauge_for_view(app); break;
    default: break;
  }
}

}  // namespace brax
