#pragma once
// The reload category lists and the caliber lists behind them: the way to
// a caliber's or gauge's load file for a new load or for viewing its loads.
#include <optional>

#include "app/app.h"
#include "records/caliber_catalogue.h"

namespace brax {

// "Handgun Calibers", "Rifle Calibers", "Shotgun Gauges".
void choose_reload_category_for_new(App& app);
void choose_reload_category_for_view(App& app);

// A caliber list for a new load: a built-in caliber's header is written as
// record 1 of its load file, then the new-load entry runs. "Other Caliber"
// makes a caliber of the user's own first (enter_new_caliber).
void choose_caliber_for_new(App& app, const CaliberList& list);
// A caliber list for viewing: the chosen caliber's load file becomes the
// current load file; nothing is written.
void choose_caliber_for_view(App& app, const CaliberList& list);

// The "Other Caliber" dialog: the name and preset lengths of a caliber of
// the user's own, written as the header of a new load file of `list`. The
// caliber made, or nothing when the user cancelled.
std::optional<ListedCaliber> enter_new_caliber(App& app, const CaliberList& list);

// The gauge list for a new load: the chosen gauge's header is written as
// record 1 (at record length 24) of its load file, then the new-load entry
// runs.
void choose_gauge_for_new(App& app);
// The gauge list for viewing: the chosen gauge's load file becomes the
// current load file; nothing is written.
void choose_gauge_for_view(App& app);

}  // namespace brax
