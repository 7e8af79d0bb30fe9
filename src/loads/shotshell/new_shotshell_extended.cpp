// The extended data window of new shotshell load entry: dram equivalent,
// velocity, remarks, and the Save that writes the load.
#include <array>

#include "app/save_or_report.h"
#include "records/cartridge_load_record.h"
#include "loads/kit/load_window.h"
#include "loads/shotshell/new_shotshell_load.h"
#include "records/shotshell_load_record.h"
#include "loads/shotshell/shotshell_load_window.h"
#include "loads/kit/load_file.h"

namespace brax {
namespace {

enum : int { kSave = 6, kHelp = 7, kExit = 8, kBack = 9 };
// On the bottom border line.
constexpr std::array<LoadButton, 4> kButtons{{
    {kSave, "Save", {7, 6}},
    {kBack, "^Back^", {7, 23}},
    {kHelp, "Help", {7, 43}},
    {kExit, "Exit", {7, 59}},
}};

constexpr const char* kHelpText =
    "Extended ReLoad Data||"
    "The load is saved from this window.|"
    "To change the main window, go ^Back^ to it first.|"
    "< Save > stores the whole entry: both windows.";

// The load as saved: all 19 values over zero bytes, blanks in the field
// nothing uses.
ShotshellLoadRecord load_from_entry(const ShotshellEntryValues& entry) {
  ShotshellLoadRecord load;
  store_record_fields(kShotshellMainFields, entry.main, load.bytes);
  store_record_fields(kShotshellExtendedFields, entry.extended, load.bytes);
  load.set_text(shotshell_field::kNotUsed, "");
  return load;
}

}  // namespace

void new_shotshell_extended(App& app) {
  Toolbox& ui = app.ui;
  ShotshellEntryValues& entry = app.shotshell_entry;
  const LoadWindowLayout layout = shotshell_extended_layout(kButtons);
  open_load_window(ui, layout, kShotshellExtendedTitle, app.shotshell_record_number - 1);
  open_load_fields(ui, layout, entry.extended);
  int field = kShotFieldDramEquivalent;
  for (;;) {
    switch (ui.wait_window_event(kSave, field)) {
      case kEventEditClicked: field = clicked_field(ui); break;
      case kEventTab: field = next_field(field, kShotshellExtendedFieldCount); break;
      case kEventEnter: ui.beep(); break;
      // Back without this window's typing; it stays on screen below.
      case kEventEsc: return;
      case kEventButton:
        switch (ui.last_dialog_event(1)) {
          case kBack: read_load_fields(ui, layout, entry.extended); return;
          case kHelp: ui.show_alert(kPrintCenter, kHelpText, 7, 9, 14, 69, "Ok"); break;
          case kExit:
            close_shotshell_windows(ui);
            app.shotshell_end = true;
            return;
          case kSave: {
            if (const auto refused = read_fields_for_save(ui, layout, entry.extended)) {
              field = *refused;
              break;
            }
            const ShotshellLoadRecord load = load_from_entry(entry);
            // Blanks are a load number; only an empty field is refused.
            if (entry.main[kShotFieldLoadNumber - 1].empty()) {
              ui.show_alert(kPrintCenter, "No Load #, can not save !", 10, 25, 12, 55, "OK");
              close_shotshell_windows(ui);
              return;
            }
            // A failed write has left the file as it was: the alert says
            // why, and the window keeps everything for another try.
            const auto write = [&](RecordFile& file) { write_shotshell_record(file, app.shotshell_record_number, load); };
            if (!save_record_or_report(app, kLoadFileNumber, app.load_file, kShotshellLoadRecordLength, write, 1)) break;
            // Like the cartridge entry: the next load goes on the next
            // record, never over the one just saved.
            switch (ask_add_another(ui)) {
              case AddAnother::kYes:
                ++app.shotshell_record_number;
                ui.close_window(kShotshellExtendedWindow);
                entry.main = {};
                entry.extended = {};
                entry.keep();
                return;
              case AddAnother::kNo:
                close_shotshell_windows(ui);
                app.shotshell_end = true;
                return;
              case AddAnother::kStay:  // a further Save rewrites the same record
                entry.keep();
                break;
            }
            break;
          }
          default: break;
        }
        break;
      default: break;  // Shift+Tab among them
    }
  }
}

}  // namespace brax
