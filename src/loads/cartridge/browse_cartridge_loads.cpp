// The main window of the cartridge load browser: paging through the loads
// of one caliber.
#include "loads/cartridge/browse_cartridge_loads.h"

#include <cstdint>

#include "loads/cartridge/cartridge_load_window.h"
#include "loads/kit/load_find.h"
#include "loads/kit/load_browser.h"
#include "loads/kit/load_window.h"
#include "loads/kit/load_file.h"
#include "records/caliber_catalogue.h"

namespace brax {
namespace {

// The bound within which the browse window moves the field focus.
constexpr int kFieldCount = static_cast<int>(kCartridgeMainFields.size());
// Enter moves on like Tab; Shift+Tab moves back.
constexpr BrowseKeys kKeys{.enter_moves = true, .shift_tab_moves = true};

// Before the first load or past the last one: beep and stay.
void keep_in_range(App& app, std::int64_t& number, std::int32_t count) {
  // Record 1 is the header: a step back from 2 returns to 2 with a beep, and a step past count
  // goes back one.
  if (number == 1) {
    number = 2;
    app.ui.beep();
  } else if (number > count) {
    --number;
    app.ui.beep();
  }
  // Also covers a starting record of 0 or less: 0 is not above count, so it becomes 2 here without
  // a beep.
  if (number <= 1) number = 2;
}

}  // namespace

// Opens on the first load after the caliber header.
void browse_cartridge_loads(App& app) { browse_cartridge_loads_at(app, kCaliberHeaderRecord + 1); }

void browse_cartridge_loads_at(App& app, std::int32_t record) {
  Toolbox& ui = app.ui;
  CloseOnExit closer(app.files, kLoadFileNumber);  // however the browse ends
  CartridgeEntryValues& entry = app.cartridge_entry;
  app.cartridge_browse_end = false;
  app.files.close_all_files();
  CartridgeBrowseLoad load;
  {
    const RecordFile& file =
        app.files.open_for_reading(kLoadFileNumber, app.load_file, kCartridgeLoadRecordLength);
    read_cartridge_record(file, kCaliberHeaderRecord, load.header);
    if (file.length_in_bytes() == 0 && !empty_load_file_goes_on(app)) return;
  }
  entry = {};
  // The title comes from the header together with the load file's name.
  entry.caliber_name = caliber_name_for(load.header, app.load_file);
  entry.max_case_length = load.header.max_case_length();
  entry.trim_to_length = load.header.trim_to_length();
  // Taken once; keep_in_range bounds every step by it.
  const std::int32_t count = count_cartridge_records(browsed_load_file(app, kCartridgeLoadRecordLength));

  const LoadWindowLayout layout = cartridge_main_layout(kBrowseButtons);
  // A given record out of range is brought back by keep_in_range before anything is shown.
  std::int64_t number = record;
  // Built once from the load file and handed to each showing of the browse window.
  const FindFile find = cartridge_find_file(app.load_file);
  for (;;) {
    // Show the current record, read from the file again.
    keep_in_range(app, number, count);
    app.cartridge_record_number = static_cast<std::int32_t>(number);
    const RecordFile& file = browsed_load_file(app, kCartridgeLoadRecordLength);
    read_cartridge_record(file, app.cartridge_record_number, load.shown);
    load.origin = app.cartridge_record_number <= file.count() ? RecordOrigin::kStored : RecordOrigin::kNew;
    show_record_fields(kCartridgeMainFields, load.shown.bytes, entry.main);
    show_record_fields(kCartridgeExtendedFields, load.shown.bytes, entry.extended);
    // The values just shown become the baseline that entry.changed() compares against.
    entry.keep();
    // Both the record number and the file's record count are shown without the header.
    open_load_window(ui, layout, entry.caliber_name, app.cartridge_record_number - 1, {}, file.count() - 1);
    ui.screen_print(13, 48, "Press [Esc] to exit");
    open_load_fields(ui, layout, entry.main);

    // Asked before leaving a record: the typed fields are taken first, so changed() sees them; the
    // save offered is true only when the fields pass and the record was written.
    const auto may_leave = [&] {
      read_load_fields(ui, layout, entry.main);
      return may_leave_load(ui, entry.changed(), app.cartridge_record_number - 1, [&] {
        return !read_fields_for_save(ui, layout, entry.main) && save_cartridge_changes(app, load);
      });
    };
    // The browse window moves number itself for Next and Previous and answers with what to do
    // next.
    switch (run_browse_window(ui, kFieldCount, kKeys, kCartridgeExtendedWindow, find, number, may_leave)) {
      case BrowseStep::kShowAgain: break;
      case BrowseStep::kLeave: close_cartridge_windows(ui); return;
      case BrowseStep::kExtendedData:
        read_load_fields(ui, layout, entry.main);
        cartridge_extended_view(app, load);
        if (app.cartridge_browse_end) {
          ui.close_window(kCartridgeMainWindow);
          return;
        }
        // Unsaved changes of the main window go: the record is read again.
        break;
    }
  }
}

}  // namespace brax
