// The main window of the shotshell load browser: paging through the loads
// of one gauge.
#include "loads/shotshell/browse_shotshell_loads.h"

#include <cstdint>
#include <string>

#include "records/gauge_catalogue.h"
#include "loads/kit/load_browser.h"
#include "loads/kit/load_find.h"
#include "loads/kit/load_window.h"
#include "loads/shotshell/shotshell_load_window.h"
#include "loads/kit/load_file.h"

namespace brax {
namespace {

// Enter beeps; Shift+Tab does nothing.
constexpr BrowseKeys kKeys{.enter_moves = false, .shift_tab_moves = false};

// Past the last load: beep and stay. Before the first: stay, silently.
void keep_in_range(App& app, std::int64_t& number, std::int32_t count) {
  if (number > count) {
    --number;
    app.ui.beep();
  }
  if (number < kFirstShotshellLoad) number = kFirstShotshellLoad;
}

}  // namespace

void browse_shotshell_loads(App& app) { browse_shotshell_loads_at(app, kFirstShotshellLoad); }

void browse_shotshell_loads_at(App& app, std::int32_t record) {
  Toolbox& ui = app.ui;
  CloseOnExit closer(app.files, kLoadFileNumber);  // however the browse ends
  ShotshellEntryValues& entry = app.shotshell_entry;
  app.shotshell_end = false;
  entry = {};
  app.files.close_all_files();
  {
    const RecordFile& file = app.files.open_for_reading(kLoadFileNumber, app.load_file, kGaugeHeaderLength);
    GaugeHeaderRecord header;
    read_gauge_header(file, header);
    app.gauge_title = gauge_title_for(header, app.load_file);
    if (file.length_in_bytes() == 0 && !empty_load_file_goes_on(app)) return;
  }
  app.files.close_all_files();
  const std::int32_t count = count_shotshell_records(browsed_load_file(app, kShotshellLoadRecordLength));

  const LoadWindowLayout layout = shotshell_main_layout(kBrowseButtons, 26);
  ShotshellBrowseLoad load;
  std::int64_t number = record;
  const FindFile find = shotshell_find_file(app.load_file);
  for (;;) {
    // Show the current record, read from the file again.
    keep_in_range(app, number, count);
    app.shotshell_record_number = static_cast<std::int32_t>(number);
    const RecordFile& file = browsed_load_file(app, kShotshellLoadRecordLength);
    read_shotshell_record(file, app.shotshell_record_number, load.shown);
    // A last record cut short is still stored: its bytes go back as they came.
    const std::int64_t start = std::int64_t{kShotshellLoadRecordLength} * (app.shotshell_record_number - 1);
    load.origin = start < file.length_in_bytes() ? RecordOrigin::kStored : RecordOrigin::kNew;
    show_record_fields(kShotshellMainFields, load.shown.bytes, entry.main);
    show_record_fields(kShotshellExtendedFields, load.shown.bytes, entry.extended);
    entry.keep();
    open_load_window(ui, layout, app.gauge_title, app.shotshell_record_number - 1, {}, file.count() - 1);
    ui.screen_print(13, 46, "Press [Esc] to exit");
    open_load_fields(ui, layout, entry.main);

    const auto may_leave = [&] {
      read_load_fields(ui, layout, entry.main);
      return may_leave_load(ui, entry.changed(), app.shotshell_record_number - 1, [&] {
        return !read_fields_for_save(ui, layout, entry.main) && save_shotshell_changes(app, load);
      });
    };
    switch (run_browse_window(ui, kShotshellMainFieldCount, kKeys, kShotshellExtendedWindow, find, number,
                              may_leave)) {
      case BrowseStep::kShowAgain: break;
      case BrowseStep::kLeave: close_shotshell_windows(ui); return;
      case BrowseStep::kExtendedData:
        read_load_fields(ui, layout, entry.main);
        shotshell_extended_view(app, load);
        if (app.shotshell_end) {
          ui.close_window(kShotshellMainWindow);
          return;
        }
        // Unsaved changes of the main window go: the record is read again.
        break;
    }
  }
}

}  // namespace brax
