#pragma once
// The shotshell load browser: the stored loads of the current gauge file,
// one at a time, corrected and saved in place, with their range notes and
// load sheet.
#include <cstdint>

#include "app/app.h"
#include "records/shotshell_load_record.h"
#include "ui/form.h"

namespace brax {

// Runs from the gauge list for viewing once the current load file is set.
void browse_shotshell_loads(App& app);
// The same, opening on record `record` (the search of all files).
void browse_shotshell_loads_at(App& app, std::int32_t record);

// The load the extended window works on, as read from the file.
struct ShotshellBrowseLoad {
  ShotshellLoadRecord shown;
  RecordOrigin origin = RecordOrigin::kNew;  // kNew: wholly past the end
};

// The browser's extended data window over the entry values; sets the
// shotshell end flag when it ends the whole browse.
void shotshell_extended_view(App& app, ShotshellBrowseLoad& load);

// Save Changes from the entry values as they stand; false after a failed
// write, which was reported.
bool save_shotshell_changes(App& app, ShotshellBrowseLoad& load);

}  // namespace brax
