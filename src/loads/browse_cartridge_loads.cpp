// The main window of the cartridge load browser: paging through the loads
// of one caliber.
#include "loads/browse_cartridge_loads.h"

#include <array>
#include <cstdint>
#include <limits>

#include "loads/cartridge_load_window.h"
#include "loads/load_browser.h"
#include "loads/load_window.h"

namespace brax {
namespace {

// The seventeen main-window fields: the bound next_field and previous_field move the focus within.
constexpr int kFieldCount = static_cast<int>(kCartridgeMainFields.size());

// Handles that last_dialog_event reports for the three buttons; kNextRecord is also handed to
// wait_window_event with the focused field.
enum : int { kNextRecord = 7, kPreviousRecord = 8, kExtendedData = 9 };
constexpr std::array<LoadButton, 3> kButtons{{
    {kNextRecord, "Next Record", {11, 35}},
    {kPreviousRecord, "Previous Record", {11, 52}},
    {kExtendedData, "Extended Data", {12, 45}},
}};

// Before the first load or past the last one: beep and stay.
void keep_in_range(App& app, std::int64_t& number, std::int32_t count) {
  // Record 1 is the caliber header, so a step back from 2 lands on 1 and is undone here with a
  // beep.
  if (number == 1) {
    number = 2;
    app.ui.beep();
  } else if (number > count) {
    // Past the end steps back one, so with count 5 a Next from 5 gives 6 and then 5 again.
    --number;
    app.ui.beep();
  }
  // With only the header stored (count 1) the step above leaves 1; this shows record 2 anyway,
  // read past the end.
  if (number <= 1) number = 2;
}

}  // namespace

void browse_cartridge_loads(App& app) {
  Toolbox& ui = app.ui;
  // Closes the load file on every return below, including the early ones.
  CloseLoadFileOnExit closer{app};
  CartridgeEntryValues& entry = app.cartridge_entry;
  app.cartridge_browse_end = false;
  app.files.close_all_files();
  CartridgeBrowseLoad load;
  {
    const RecordFile& file =
        app.files.open_for_reading(kLoadFileNumber, app.load_file, kCartridgeLoadRecordLength);
    read_cartridge_record(file, kCaliberHeaderRecord, load.header);
    // An empty file goes on only when empty_load_file_goes_on agrees; otherwise the browse ends
    // here.
    if (file.length_in_bytes() == 0 && !empty_load_file_goes_on(app)) return;
  }
  entry = {};
  entry.caliber_name = load.header.caliber_name();
  entry.max_case_length = load.header.max_case_length();
  entry.trim_to_length = load.header.trim_to_length();
  // Counted once, before paging: it is the upper bound keep_in_range holds the record number to.
  const std::int32_t count = count_cartridge_records(browsed_load_file(app, kCartridgeLoadRecordLength));

  const LoadWindowLayout layout = cartridge_main_layout(kButtons);
  // Paging starts at the first load after the header.
  std::int64_t number = 2;
  for (;;) {
    // Show the current record, read from the file again.
    keep_in_range(app, number, count);
    // The number fits: keep_in_range has held it at count, or at 2.
    app.cartridge_record = static_cast<std::int32_t>(number);
    const RecordFile& file = browsed_load_file(app, kCartridgeLoadRecordLength);
    read_cartridge_record(file, app.cartridge_record, load.shown);
    // Past the file's last record the load shown is marked new, not stored.
    load.origin = app.cartridge_record <= file.count() ? RecordOrigin::kStored : RecordOrigin::kNew;
    show_record_fields(kCartridgeMainFields, load.shown.bytes, entry.main);
    show_record_fields(kCartridgeExtendedFields, load.shown.bytes, entry.extended);
    // The window numbers loads without the header, so record 2 shows as 1.
    open_load_window(ui, layout, entry.caliber_name, app.cartridge_record - 1);
    ui.screen_print(13, 48, "Press [Esc] to exit");
    open_load_fields(ui, layout, entry.main);

    // Each record shown starts with the focus on Date Loaded.
    int field = kFieldDateLoaded;
    bool shown = true;
    while (shown) {
      switch (ui.wait_window_event(kNextRecord, field)) {
        case kEventEditClicked: field = clicked_field(ui); break;
        case kEventEnter:
        case kEventTab: field = next_field(field, kFieldCount); break;
        case kEventShiftTab: field = previous_field(field, kFieldCount); break;
        case kEventEsc: close_cartridge_windows(ui); return;
        case kEventButton:
          switch (ui.last_dialog_event(1)) {
            case kNextRecord:
              // The last number there is: no load can follow it.
              if (number < std::numeric_limits<std::int32_t>::max())
                ++number;
              else
                ui.beep();
              ui.close_window(kCartridgeExtendedWindow);
              shown = false;
              break;
            case kPreviousRecord:
              // From record 2 this gives 1, which keep_in_range turns back into 2 with a beep.
              --number;
              ui.close_window(kCartridgeExtendedWindow);
              shown = false;
              break;
            case kExtendedData:
              // The typed main fields are taken into the entry first, so the extended window works
              // on them.
              read_load_fields(ui, layout, entry.main);
              cartridge_extended_view(app, load);
              // The extended window may end the whole browse, not only itself.
              if (app.cartridge_browse_end) {
                ui.close_window(kCartridgeMainWindow);
                return;
              }
              // Unsaved changes of the main window go: the record is read again.
              shown = false;
              break;
            default: break;
          }
          break;
        default: break;
      }
    }
  }
}

}  // namespace brax
