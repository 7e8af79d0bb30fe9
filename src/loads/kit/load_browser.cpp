// The empty-file alert, the held load file and the window events of the
// load browsers.
#include "loads/kit/load_browser.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "app/save_or_report.h"
#include "ui/find_window.h"
#include "ui/form.h"
#include "ui/toolbox.h"
#include "loads/kit/load_file.h"

namespace brax {
namespace {

// Main window button numbers; they take the same values, 7 to 9, as the first extended window
// buttons, and each event loop below reads them only for its own window.
enum : int { kNextRecord = 7, kPreviousRecord = 8, kExtendedData = 9 };
enum : int { kPrintLoad = 7, kRangeNotes = 8, kBack = 9, kHelp = 10, kExit = 11, kSaveChanges = 12 };

// Moves between fields. False for a key the window ignores.
bool move_field(Toolbox& ui, int event, int field_count, BrowseKeys keys, int& field) {
  // True means the event is used up, even when Enter only beeps or Shift+Tab does nothing, so the
  // caller waits again rather than testing the event as Esc, Find or a button.
  switch (event) {
    case kEventEditClicked: field = clicked_field(ui); return true;
    case kEventTab: field = next_field(field, field_count); return true;
    case kEventEnter:
      if (keys.enter_moves)
        field = next_field(field, field_count);
      else
        ui.beep();
      return true;
    case kEventShiftTab:
      if (keys.shift_tab_moves) field = previous_field(field, field_count);
      return true;
    default: return false;
  }
}

}  // namespace

// The button numbers match the enum above, so last_dialog_event reports them as the switch in
// run_browse_window expects.
const std::array<LoadButton, 3> kBrowseButtons{{
    {kNextRecord, "Next Record", {11, 35}},
    {kPreviousRecord, "Previous Record", {11, 52}},
    {kExtendedData, "Extended Data", {12, 45}},
}};

const std::array<LoadButton, 6> kExtendedViewButtons{{
    {kSaveChanges, "Save Changes", {7, 1}},
    {kPrintLoad, "Print Load", {7, 17}},
    {kRangeNotes, "Range Notes", {7, 31}},
    {kBack, "^Back^", {7, 46}},
    {kHelp, "Help", {7, 56}},
    {kExit, "Exit", {7, 64}},
}};

bool empty_load_file_goes_on(App& app) {
  switch (app.ui.show_alert(kPrintCenter, "No data in this file !|", 8, 20, 10, 60, "Ok", "Help")) {
    // Ok closes every file first so the empty load file can be removed; an error from remove is
    // ignored and the browse ends either way.
    case 1: {
      app.files.close_all_files();
      std::error_code ignored;  // on read-only media nothing was created
      std::filesystem::remove(app.load_file, ignored);
      return false;
    }
    // Help explains how to fill the file and ends the browse, leaving the file in place.
    case 2:
      app.ui.show_alert(kPrintCenter,
                        "No data in this file !|  You must first select [New] from the main Menu|"
                        "and enter data to be stored in this file.        ",
                        8, 15, 11, 65, "Ok");
      return false;
    // Any other answer, such as Esc, lets the browse go on over the empty file.
    default: return true;
  }
}

// Reuses whatever file is open under kLoadFileNumber, whatever its record length; otherwise opens
// app.load_file for reading at record_length.
RecordFile& browsed_load_file(App& app, int record_length) {
  if (app.files.is_open(kLoadFileNumber)) return app.files.get(kLoadFileNumber);
  return app.files.open_for_reading(kLoadFileNumber, app.load_file, record_length);
}

// The reopen runs whether or not the write succeeded, so the browser holds the file for reading
// again either way.
bool save_browsed_load(App& app, int record_length, const std::function<void(RecordFile&)>& write) {
  const bool saved = save_record_or_report(app, kLoadFileNumber, app.load_file, record_length, write);
  browsed_load_file(app, record_length);
  return saved;
}

BrowseStep run_browse_window(Toolbox& ui, int field_count, BrowseKeys keys, int extended_window,
                             const FindFile& find, std::int64_t& number) {
  // Editing starts at field 1 on each call; the field reached is not kept when the call returns.
  int field = 1;
  for (;;) {
    const int event = ui.wait_window_event(kNextRecord, field);
    if (move_field(ui, event, field_count, keys, field)) continue;
    if (event == kEventEsc) return BrowseStep::kLeave;
    // A load picked in the find window becomes the record number; a cancelled find leaves the
    // window as it was and goes on waiting.
    if (event == kEventFind) {
      if (const auto record = find_in_file(ui, find, find_heading(*find.table, "Rec#"))) {
        number = *record;
        ui.close_window(extended_window);
        return BrowseStep::kShowAgain;
      }
      continue;
    }
    if (event != kEventButton) continue;
    switch (ui.last_dialog_event(1)) {
      // Next stops at the largest 32-bit value with a beep, but still returns kShowAgain so the
      // record is drawn again.
      case kNextRecord:
        // The last number there is: no load can follow it.
        if (number < std::numeric_limits<std::int32_t>::max())
          ++number;
        else
          ui.beep();
        ui.close_window(extended_window);
        return BrowseStep::kShowAgain;
      // Previous can take the number below the first load; bringing it back in range is left to
      // the caller.
      case kPreviousRecord:
        --number;
        ui.close_window(extended_window);
        return BrowseStep::kShowAgain;
      case kExtendedData: return BrowseStep::kExtendedData;
      default: break;
    }
  }
}

// Unlike run_browse_window, `field` belongs to the caller, so calling again after Help or Print
// Load goes on at the same field.
ExtendedStep wait_extended_step(Toolbox& ui, int field_count, BrowseKeys keys, int& field) {
  for (;;) {
    const int event = ui.wait_window_event(kSaveChanges, field);
    if (move_field(ui, event, field_count, keys, field)) continue;
    if (event == kEventEsc) return ExtendedStep::kEsc;
    // Alt+V arrives as its own event, not as a button of the window.
    if (event == kEventPreview) return ExtendedStep::kPreviewLoad;
    if (event != kEventButton) continue;
    switch (ui.last_dialog_event(1)) {
      case kBack: return ExtendedStep::kBack;
      case kExit: return ExtendedStep::kExit;
      case kHelp: return ExtendedStep::kHelp;
      case kSaveChanges: return ExtendedStep::kSaveChanges;
      case kPrintLoad: return ExtendedStep::kPrintLoad;
      case kRangeNotes: return ExtendedStep::kRangeNotes;
      default: break;
    }
  }
}

}  // namespace brax
