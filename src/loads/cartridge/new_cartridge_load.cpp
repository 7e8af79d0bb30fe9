// The main window of new cartridge load entry: seventeen fields, carried
// to the extended data window, where the load is saved.
#include "loads/cartridge/new_cartridge_load.h"

#include <array>

#include "loads/kit/bullet_abbreviations.h"
#include "records/cartridge_load_record.h"
#include "loads/cartridge/cartridge_load_window.h"
#include "loads/kit/load_window.h"
#include "loads/kit/load_file.h"
#include "ui/ask_first.h"

namespace brax {
namespace {

// Ties the window tables to the entry's arrays, so entry.main[kFieldMyLot - 1] and the field
// handles index the same slots.
static_assert(kCartridgeMainFields.size() == CartridgeEntryValues::kMainFields);
static_assert(kCartridgeExtendedFields.size() == CartridgeEntryValues::kExtendedFields);

constexpr int kFieldCount = static_cast<int>(kCartridgeMainFields.size());

// Handles last_dialog_event reports for this window's buttons.
enum : int { kHelp = 7, kExit = 8, kExtendedData = 9 };
constexpr std::array<LoadButton, 3> kButtons{{
    {kExtendedData, "Extended Data", {11, 35}},
    {kHelp, "Help", {11, 53}},
    {kExit, "Exit", {11, 62}},
}};

LoadWindowLayout main_window() { return cartridge_main_layout(kButtons); }

constexpr const char* kHelpText =
    "   New Record Help||"
    "Use the Tab key or the mouse to move between fields.|"
    "Correct typing with the arrow, Backspace and Delete keys.||"
    "At least a Lot# must be entered|"
    "or the entry is not saved.||"
    "The entry is saved by clicking < Save >|"
    "in the Extended Data window.";

// What follows one showing of the main window: the entry ends, or the extended window opens.
enum class Next { End, Extended };

// One showing of the main window, from the entry values.
Next run_main_window(App& app) {
  Toolbox& ui = app.ui;
  CartridgeEntryValues& entry = app.cartridge_entry;
  const LoadWindowLayout layout = main_window();
  // Opened from the entry values each time, so values typed before the extended window show again
  // on return.
  open_load_window(ui, layout, entry.caliber_name, app.cartridge_record_number - 1);
  open_load_fields(ui, layout, entry.main);
  int field = kFieldDateLoaded;
  for (;;) {
    switch (ui.wait_window_event(kExtendedData, field)) {
      case kEventEditClicked: field = clicked_field(ui); break;
      case kEventEnter:
      case kEventTab: field = next_field(field, kFieldCount); break;
      case kEventShiftTab: field = previous_field(field, kFieldCount); break;
      case kEventEsc:
        // The typed fields are taken first so changed() counts edits not yet read.
        read_load_fields(ui, layout, entry.main);
        // Declining the question leaves the window open as it was.
        if (entry.changed() && !ask_leave_without_saving(ui)) break;
        close_cartridge_windows(ui);
        return Next::End;
      case kEventButton:
        switch (ui.last_dialog_event(1)) {
          // Exit closes without the question Esc asks.
          case kExit: close_cartridge_windows(ui); return Next::End;
          case kHelp:
            show_new_load_help(ui);
            field = kFieldDateLoaded;
            break;
          // The main fields go into the entry before the extended window, where the save takes
          // them from.
          case kExtendedData: read_load_fields(ui, layout, entry.main); return Next::Extended;
          default: break;
        }
        break;
      default: break;
    }
  }
}

}  // namespace

// The help box, with the abbreviation table offered beside the text.
void show_new_load_help(Toolbox& ui) { show_help_with_abbreviations(ui, kHelpText, 5, 9, 19, 69); }

void new_cartridge_load(App& app) {
  CloseOnExit closer(app.files, kLoadFileNumber);  // however the entry ends
  CartridgeEntryValues& entry = app.cartridge_entry;
  // Each entry starts from empty values, whatever a previous entry left.
  entry = {};
  app.files.close_all_files();
  // Opened for writing, not only reading: the extended window's Save writes through this file
  // number.
  RecordFile& file = app.files.open(kLoadFileNumber, app.load_file, kCartridgeLoadRecordLength);
  // Record 1 is the caliber header: the title, the preset lengths and
  // what every field starts with.
  CartridgeLoadRecord header;
  read_cartridge_record(file, kCaliberHeaderRecord, header);
  entry.caliber_name = header.caliber_name();
  entry.max_case_length = header.max_case_length();
  entry.trim_to_length = header.trim_to_length();
  // The header's own field bytes become the starting values of every field.
  show_record_fields(kCartridgeMainFields, header.bytes, entry.main);
  show_record_fields(kCartridgeExtendedFields, header.bytes, entry.extended);
  // The record the new load will be written to.
  app.cartridge_record_number = next_cartridge_load_number(file);
  // Marks the header's values as unchanged, so only typing makes Esc ask.
  entry.keep();

  // The main window shows again after each extended window that did not end the entry, such as
  // after Add Another, with the record number moved on and the fields cleared.
  while (run_main_window(app) == Next::Extended) {
    new_cartridge_extended(app);
    if (app.cartridge_entry_end) {
      app.ui.close_window(kCartridgeMainWindow);
      return;
    }
  }
}

}  // namespace brax
