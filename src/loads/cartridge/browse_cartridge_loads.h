#pragma once
// The cartridge load browser: the stored loads of the current load file,
// one at a time, corrected and saved in place, with their range notes and
// load sheet.
#include <cstdint>

#include "app/app.h"
#include "records/cartridge_load_record.h"
#include "ui/form.h"

namespace brax {

// Runs from the caliber list for viewing once the current load file is set.
void browse_cartridge_loads(App& app);
// The same, opening on record `record` (the search of all files).
void browse_cartridge_loads_at(App& app, std::int32_t record);

// What the extended window works on: the caliber header and the load shown.
struct CartridgeBrowseLoad {
  CartridgeLoadRecord header;
  CartridgeLoadRecord shown;
  RecordOrigin origin = RecordOrigin::kNew;  // kNew: read past the end
};

// The browser's extended data window over the entry values; sets the
// browse end flag when it ends the whole browse.
void cartridge_extended_view(App& app, CartridgeBrowseLoad& load);

// Save Changes from the entry values as they stand; false after a failed
// write, which was reported.
bool save_cartridge_changes(App& app, CartridgeBrowseLoad& load);

}  // namespace brax
