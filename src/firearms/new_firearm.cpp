// Entry of a new firearm: ten fields in window 1, saved into the first free
// slot of the current firearm file.
#include "firearms/new_firearm.h"

#include <array>
#include <string>

#include "common/money.h"
#include "firearms/firearm_record.h"

namespace brax {
namespace {

constexpr int kWindow = 1;
constexpr int kFile = 1;
constexpr int kFieldCount = 10;

// Window-interior coordinates. `extra` is the second text some fields
// carry ("inches" after the barrel length, "$" inside the amount boxes).
struct FieldLayout {
  const char* label;
  int label_row, label_col;
  const char* extra;
  int extra_row, extra_col;
  int box_row1, box_col1, box_row2, box_col2;
  int row, col, width, max_length;
};

constexpr std::array<FieldLayout, kFieldCount> kFields{{
    {"Make: ", 2, 2, nullptr, 0, 0, 1, 8, 3, 36, 2, 9, 21, 20},
    {"Model:", 2, 39, nullptr, 0, 0, 1, 46, 3, 69, 2, 48, 21, 20},
    {"Serial #:", 5, 2, nullptr, 0, 0, 4, 11, 6, 35, 5, 12, 20, 20},
    {"Caliber:", 5, 37, nullptr, 0, 0, 4, 46, 6, 68, 5, 47, 21, 20},
    {"Barrel Length:", 8, 2, "inches", 8, 25, 7, 17, 9, 23, 8, 18, 5, 4},
    {"Date Purchased:", 8, 36, nullptr, 0, 0, 7, 51, 9, 63, 8, 52, 11, 10},
    {"Purchase Price: ", 11, 2, "$", 11, 19, 10, 18, 12, 30, 11, 20, 10, 9},
    {"Accessories: ", 11, 32, nullptr, 0, 0, 10, 45, 12, 70, 11, 46, 24, 23},
    {"Note:", 14, 2, nullptr, 0, 0, 13, 8, 15, 70, 14, 9, 58, 57},
    {"Replacement Cost Including Accessories:", 17, 2, "$", 17, 43, 16, 42, 18, 54, 17, 44, 10, 9},
}};

// Field numbers (1-based, as the edit field handles).
enum : int {
  kMake = 1, kModel, kSerialNumber, kCaliber, kBarrelLength,
  kDatePurchased, kPurchasePrice, kAccessories, kNote, kReplacementCost,
};

enum : int { kSave = 1, kHelp = 2, kCancel = 3 };
struct ButtonLayout {
  int handle;
  const char* title;
  int col;
};
constexpr int kButtonRow = 20;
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

void open_entry_window(App& app) {
  Toolbox& ui = app.ui;
  WindowSpec spec;
  spec.row1 = 4;
  spec.col1 = 5;
  spec.row2 = 23;
  spec.col2 = 75;
  spec.text_fg = spec.border_fg = kBlack;
  spec.text_bg = spec.border_bg = kLightGray;
  spec.highlight = kWhite;
  spec.movable = spec.closable = spec.sizable = false;
  spec.modal = true;
  spec.border = 2;
  ui.open_window(kWindow, spec);
  ui.draw_window_line(19);
  ui.locate_in_window(0, 29);
  ui.print_in_window(kPrintCut, app.category_title);

  for (int i = 0; i < kFieldCount; ++i) {
    const FieldLayout& f = kFields[static_cast<std::size_t>(i)];
    ui.locate_in_window(f.label_row, f.label_col);
    ui.print_in_window(kPrintCut, f.label);
    if (f.extra) {
      ui.locate_in_window(f.extra_row, f.extra_col);
      ui.print_in_window(kPrintCut, f.extra);
    }
    ui.draw_window_box(f.box_row1, f.box_col1, f.box_row2, f.box_col2);
    ui.open_edit_field(i + 1, "", f.row, f.col, 0, 0, f.width, f.max_length);
  }
  for (const ButtonLayout& b : kButtons) ui.open_button(b.handle, kButtonDefault, b.title, kButtonRow, b.col, 0, 0, kPushButton);
}

// Texts cut and blank-padded into the buffer, amounts by the leading-number
// rule; the reserved bytes keep what the slot search left there.
void read_fields_into(const Toolbox& ui, FirearmRecord& record) {
  record.set_make(ui.read_edit_field(kMake));
  record.set_model(ui.read_edit_field(kModel));
  record.set_serial_number(ui.read_edit_field(kSerialNumber));
  record.set_caliber(ui.read_edit_field(kCaliber));
  record.set_barrel_length(ui.read_edit_field(kBarrelLength));
  record.set_date_purchased(ui.read_edit_field(kDatePurchased));
  record.set_purchase_price(money_from_text(ui.read_edit_field(kPurchasePrice)));
  record.set_accessories(ui.read_edit_field(kAccessories));
  record.set_note(ui.read_edit_field(kNote));
  record.set_replacement_cost(money_from_text(ui.read_edit_field(kReplacementCost)));
}

// The firearm file is closed however the screen ends.
struct CloseFileOnExit {
  App& app;
  ~CloseFileOnExit() { app.files.close(kFile); }
};

enum class Outcome { Leave, AddAnother };

// One window: from the drawn fields to Save, Cancel or Esc.
Outcome run_entry_window(App& app, int32_t slot, FirearmRecord& record) {
  Toolbox& ui = app.ui;
  open_entry_window(app);
  int field = kMake;  // 0: the cursor rests on the Save button
  for (;;) {
    switch (ui.wait_window_event(kSave, field)) {
      case kEventEditClicked: field = ui.last_dialog_event(2); break;
      case kEventEnter:
        if (field == 0) {
          ui.beep();
          break;
        }
        [[fallthrough]];
      case kEventTab: field = field % kFieldCount + 1; break;
      case kEventShiftTab:
        // From the buttons, back into the last field.
        if (field == 0) field = kFieldCount;
        else if (field > 1) --field;
        break;
      case kEventEsc: ui.close_window(kWindow); return Outcome::Leave;
      case kEventButton:
        switch (ui.last_dialog_event(1)) {
          case kCancel: ui.close_window(kWindow); return Outcome::Leave;
          case kHelp:
            ui.show_alert(kPrintCenter, kHelpText, 5, 9, 19, 69);
            field = kMake;
            break;
          case kSave: {
            read_fields_into(ui, record);
            if (ui.read_edit_field(kMake).empty()) {
              ui.close_window(kWindow);
              ui.show_alert(kPrintCenter, "No Make, can not save !", 10, 25, 12, 55);
              return Outcome::Leave;
            }
            app.files.close_all_files();
            RecordFile& file = app.files.open(kFile, app.firearm_file, kFirearmRecordLength);
            write_firearm_record(file, slot, record);
            app.files.close(kFile);
            const int answer = ui.show_alert(kPrintCenter, "Add Another ?", 8, 20, 10, 60, "Yes", "No");
            if (answer == 1) {
              ui.close_window(kWindow);
              return Outcome::AddAnother;
            }
            if (answer == 2) {
              ui.close_window(kWindow);
              return Outcome::Leave;
            }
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
  CloseFileOnExit closer{app};
  for (;;) {
    app.files.close_all_files();
    RecordFile& file = app.files.open(kFile, app.firearm_file, kFirearmRecordLength);
    FirearmRecord record;
    const int32_t slot = find_firearm_slot(file, record);
    if (run_entry_window(app, slot, record) == Outcome::Leave) return;
  }
}

}  // namespace brax
