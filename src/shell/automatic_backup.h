#pragma once
// The main program's automatic backup: before the first write of a session
// that changes a data file, a set of the data files as they were.
#include <string>

#include "app/app.h"

namespace brax {

// From now on, the first changing write of a data file in `folder` makes a
// set first (keeping `keep` sets; 0 makes none). A set that cannot be made
// is said once, in an alert, and the write goes on.
void make_backup_before_first_change(App& app, int keep, const std::string& folder = ".");

// brax31s: the automatic backup as BRAX_BACKUPS says, then the program.
void run_brax_with_backups(App& app);

}  // namespace brax
