// The extended data window of new cartridge load entry: the measured and
// running data, and the Save that appends the load.
#include <array>
#include <string>

#include "app/save_or_report.h"
#include "records/cartridge_load_record.h"
#include "loads/cartridge/cartridge_load_window.h"
#include "loads/kit/load_window.h"
#include "loads/cartridge/new_cartridge_load.h"
#include "loads/kit/load_file.h"

namespace brax {
namespace {

constexpr int kFieldCount = static_cast<int>(kCartridgeExtendedFields.size());

enum : int { kSave = 6, kHelp = 7, kExit = 8, kBack = 9 };
// On the bottom border line.
constexpr std::array<LoadButton, 4> kButtons{{
    {kSave, "Save", {7, 6}},
    {kBack, "^Back^", {7, 23}},
    {kHelp, "Help", {7, 43}},
    {kExit, "Exit", {7, 59}},
}};

LoadWindowLayout extended_window() { return cartridge_extended_layout(kButtons, 1); }

// The load as saved: every field the entry owns over zero bytes, the
// caliber's preset lengths (and the trim-to length's first four
// characters) with it, blanks for the caliber name.
CartridgeLoadRecord load_from_entry(const CartridgeEntryValues& entry) {
  CartridgeLoadRecord load;
  // A new record: every field is written by its rule.
  store_record_fields(kCartridgeMainFields, entry.main, load.bytes);
  store_record_fields(kCartridgeExtendedFields, entry.extended, load.bytes);
  load.set_text(cartridge_field::kMaxCaseLength, entry.max_case_length);
  load.set_text(cartridge_field::kTrimToLength, entry.trim_to_length);
  load.set_text(cartridge_field::kTrimShort, entry.trim_to_length);  // cut to its four bytes
  load.set_text(cartridge_field::kCaliberName, "");
  return load;
}

}  // namespace

void new_cartridge_extended(App& app) {
  Toolbox& ui = app.ui;
  CartridgeEntryValues& entry = app.cartridge_entry;
  app.cartridge_entry_end = false;
  const LoadWindowLayout layout = extended_window();
  open_cartridge_extended(ui, layout, entry, app.cartridge_record_number - 1);
  int field = 1;
  for (;;) {
    switch (ui.wait_window_event(kSave, field)) {
      case kEventEditClicked: field = clicked_field(ui); break;
      case kEventEnter:
      case kEventTab: field = next_field(field, kFieldCount); break;
      case kEventShiftTab: field = previous_field(field, kFieldCount); break;
      // Back to the main window without taking this window's fields; it
      // stays on screen below the main window.
      case kEventEsc: return;
      case kEventButton:
        switch (ui.last_dialog_event(1)) {
          case kBack: read_load_fields(ui, layout, entry.extended); return;
          case kHelp:
            show_new_load_help(ui);
            field = 1;
            break;
          case kExit:
            close_cartridge_windows(ui);
            app.cartridge_entry_end = true;
            return;
          case kSave: {
            if (const auto refused = read_fields_for_save(ui, layout, entry.extended)) {
              field = *refused;
              break;
            }
            const CartridgeLoadRecord load = load_from_entry(entry);
            // Blanks are a lot number; only an empty field is refused.
            if (entry.main[kFieldMyLot - 1].empty()) {
              ui.show_alert(kPrintCenter, "No Lot#, can not save !", 10, 25, 12, 55, "OK");
              ui.close_window(kCartridgeExtendedWindow);
              return;
            }
            // A failed write has left the file as it was: the alert says
            // why, and the window keeps everything for another try.
            const auto write = [&](RecordFile& file) { write_cartridge_record(file, app.cartridge_record_number, load); };
            if (!save_record_or_report(app, kLoadFileNumber, app.load_file, kCartridgeLoadRecordLength, write, 1)) break;
            switch (ask_add_another(ui)) {
              case AddAnother::kYes:
                ++app.cartridge_record_number;
                ui.close_window(kCartridgeExtendedWindow);
                entry.main = {};
                entry.extended = {};
                entry.keep();
                return;
              case AddAnother::kNo:
                close_cartridge_windows(ui);
                app.cartridge_entry_end = true;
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
      default: break;
    }
  }
}

}  // namespace brax
