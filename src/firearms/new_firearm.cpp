// Entry of a new firearm: ten fields in window 1, saved into the first free
// slot of the current firearm file.
#include "firearms/new_firearm.h"

#include <array>
#include <string>

#include "app/save_or_report.h"
#include "records/firearm_record.h"
#include "firearms/firearm_window.h"
#include "ui/ask_first.h"
#include "ui/form.h"

namespace brax {
namespace {

constexpr int kFile = 1;

enum : int { kSave = 1, kHelp = 2, kCancel = 3 };
struct ButtonLayout {
  int handle;
  const char* title;
  int col;
};
constexpr int kButtonRow = kFirearmButtonRow;
constexpr std::array<ButtonLayout, 3> kButtons{{{kSave, "Save", 6}, {kHelp, "Help", 32}, {kCancel, "Cancel", 57}}};

constexpr const char* kHelpText =
    "   New Record Help||"
    "Use the Tab or Enter key to move to the next field.|"
    "A click with the mouse selects a field.|"
    "Shift+Tab backs up one field.||"
    "At least a Make must be entered|"
    "for the entry to be saved.||"
    "When all information is entered use the mouse and click|"
    "< Save >";

// A new record: every field starts empty and is written as typed (texts
// cut and blank-padded, amounts as they read); the reserved
// bytes keep what the slot search left in the buffer.
void open_entry_window(App& app, RecordForm& form) {
  open_firearm_window(app, form, FirearmRecord{}, RecordOrigin::kNew);
  for (const ButtonLayout& b : kButtons)
    app.ui.open_button(b.handle, kButtonDefault, b.title, kButtonRow, b.col, 0, 0, kPushButton);
}

enum class Outcome { Leave, AddAnother };

// One window: from the drawn fields to Save, Cancel or Esc.
Outcome run_entry_window(App& app, int32_t slot, FirearmRecord& record) {
  Toolbox& ui = app.ui;
  RecordForm form = make_firearm_form(kEntryMakeSize);
  open_entry_window(app, form);
  int field = kFieldMake;  // 0: the cursor rests on the Save button
  for (;;) {
    switch (ui.wait_window_event(kSave, field)) {
      case kEventEditClicked: field = clicked_field(ui); break;
      case kEventEnter:
        if (field == 0) {
          ui.beep();
          break;
        }
        [[fallthrough]];
      case kEventTab: field = next_field(field, kFirearmFieldCount); break;
      case kEventShiftTab: field = previous_field(field, kFirearmFieldCount); break;
      case kEventEsc:
        if (form.changed(ui) && !ask_leave_without_saving(ui)) break;
        ui.close_window(kFirearmWindow);
        return Outcome::Leave;
      case kEventButton:
        switch (ui.last_dialog_event(1)) {
          case kCancel: ui.close_window(kFirearmWindow); return Outcome::Leave;
          case kHelp:
            ui.show_alert(kPrintCenter, kHelpText, 5, 9, 19, 69);
            field = kFieldMake;
            break;
          case kSave: {
            // An amount that does not read as one keeps the window, the
            // typing and the cursor in that field.
            if (const auto refused = form.refuse_unstorable(ui)) {
              field = *refused;
              break;
            }
            form.store(ui, record.bytes);
            if (ui.read_edit_field(kFieldMake).empty()) {
              ui.close_window(kFirearmWindow);
              ui.show_alert(kPrintCenter, "No Make, can not save !", 10, 25, 12, 55);
              return Outcome::Leave;
            }
            const bool saved =
                save_record_or_report(app, kFile, app.firearm_file, kFirearmRecordLength,
                                      [&](RecordFile& file) { write_firearm_record(file, slot, record); });
            if (!saved) {
              field = 0;  // the window and the typing stay for another Save
              break;
            }
            const int answer = ui.show_alert(kPrintCenter, "Add Another ?", 8, 20, 10, 60, "Yes", "No");
            if (answer == 1) {
              ui.close_window(kFirearmWindow);
              return Outcome::AddAnother;
            }
            if (answer == 2) {
              ui.close_window(kFirearmWindow);
              return Outcome::Leave;
            }
            form.saved(ui, record.bytes);
            field = 0;  // the filled-in window stays; saving again rewrites this slot
            break;
          }
          default: break;
        }
        break;
      default: break;
    }
  }
}

}  // namespace

void enter_new_firearm(App& app) {
  CloseOnExit closer(app.files, kFile);  // however the screen ends
  for (;;) {
    app.files.close_all_files();
    // The slot search only reads: a read-only file still offers the window,
    // and Save then says why it cannot write.
    RecordFile& file = app.files.open_for_reading(kFile, app.firearm_file, kFirearmRecordLength);
    FirearmRecord record;
    const int32_t slot = find_firearm_slot(file, record);
    if (run_entry_window(app, slot, record) == Outcome::Leave) return;
  }
}

}  // namespace brax
