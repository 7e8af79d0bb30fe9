// The main window of new shotshell load entry: sixteen fields, carried to
// the extended data window, where the load is saved.
#include "loads/shotshell/new_shotshell_load.h"

#include <array>

#include "records/cartridge_load_record.h"
#include "records/gauge_catalogue.h"
#include "loads/kit/load_window.h"
#include "records/shotshell_load_record.h"
#include "loads/shotshell/shotshell_load_window.h"
#include "loads/kit/load_file.h"
#include "ui/ask_first.h"

namespace brax {
namespace {

enum : int { kHelp = 7, kExit = 8, kExtendedData = 9 };
constexpr std::array<LoadButton, 3> kButtons{{
    {kExtendedData, "Extended Data", {11, 32}},
    {kHelp, "Help", {11, 51}},
    {kExit, "Exit", {11, 62}},
}};

constexpr int kTitleCol = 25;

constexpr const char* kHelpText =
    "New Record Help||"
    "Use the Tab key or the mouse to move between fields.|"
    "Correct typing with the arrow, Backspace and Delete keys.||"
    "At least a Load# must be entered|"
    "or the entry is not saved.||"
    "The entry is saved by clicking < Save >|"
    "in the Extended Data window.";

enum class Next { End, Extended };

// One showing of the main window, from the entry values.
Next run_main_window(App& app) {
  Toolbox& ui = app.ui;
  ShotshellEntryValues& entry = app.shotshell_entry;
  app.shotshell_end = false;
  const LoadWindowLayout layout = shotshell_main_layout(kButtons, kTitleCol);
  open_load_window(ui, layout, app.gauge_title, app.shotshell_record_number - 1);
  open_load_fields(ui, layout, entry.main);
  int field = kShotFieldDateLoaded;
  for (;;) {
    switch (ui.wait_window_event(kExtendedData, field)) {
      case kEventEditClicked: field = clicked_field(ui); break;
      case kEventTab: field = next_field(field, kShotshellMainFieldCount); break;
      // Enter does not move here, unlike the cartridge entry.
      case kEventEnter: ui.beep(); break;
      case kEventEsc:
        read_load_fields(ui, layout, entry.main);
        if (entry.changed() && !ask_leave_without_saving(ui)) break;
        close_shotshell_windows(ui);
        return Next::End;
      case kEventButton:
        switch (ui.last_dialog_event(1)) {
          case kExit: close_shotshell_windows(ui); return Next::End;
          case kHelp: ui.show_alert(kPrintCenter, kHelpText, 10, 9, 24, 69, "Ok"); break;
          case kExtendedData: read_load_fields(ui, layout, entry.main); return Next::Extended;
          default: break;
        }
        break;
      default: break;  // Shift+Tab among them
    }
  }
}

}  // namespace

void new_shotshell_load(App& app) {
  app.shotshell_entry = {};
  // The title is taken once; the record number grows by one for each load
  // added after a save.
  app.files.close_all_files();
  GaugeHeaderRecord header;
  read_gauge_header(app.files.open(kLoadFileNumber, app.load_file, kGaugeHeaderLength), header);
  app.gauge_title = gauge_title_for(header, app.load_file);
  app.files.close_all_files();
  app.shotshell_record_number =
      next_shotshell_load_number(app.files.open(kLoadFileNumber, app.load_file, kShotshellLoadRecordLength));
  // Each save opens the file again.
  app.files.close_all_files();

  while (run_main_window(app) == Next::Extended) {
    new_shotshell_extended(app);
    if (app.shotshell_end) {
      app.ui.close_window(kShotshellMainWindow);
      return;
    }
  }
}

}  // namespace brax
