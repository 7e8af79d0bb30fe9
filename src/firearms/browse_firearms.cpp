// The firearm browser: the entry screen's window showing one stored record,
// with the record number in the top border and the stored amounts written
// over their (empty) amount fields.
#include "firearms/browse_firearms.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/save_or_report.h"
#include "common/money.h"
#include "common/numbers.h"
#include "firearms/firearm_find.h"
#include "firearms/firearm_printout.h"
#include "records/firearm_record.h"
#include "firearms/firearm_window.h"
#include "ui/find_window.h"
#include "ui/form.h"

namespace brax {
namespace {

constexpr int kFile = 1;

enum : int { kNext = 1, kPrevious, kSaveChanges, kPrint, kDelete, kHelp, kExit };
struct ButtonLayout {
  int handle;
  const char* title;
  int col;
};
constexpr std::array<ButtonLayout, 7> kButtons{{
    {kNext, "Next", 1},
    {kPrevious, "Previous", 9},
    {kSaveChanges, "Save Changes", 21},
    {kPrint, "Print", 37},
    {kDelete, "Delete", 46},
    {kHelp, "Help", 56},
    {kExit, "Exit", 64},
}};

// Screen cells (not window cells): "Rec#" sits in the top border, the
// amounts over the first cell of their edit fields.
struct ScreenPlace {
  int row, col;
};
constexpr ScreenPlace kRecordNumberAt{3, 5};
constexpr ScreenPlace kPurchasePriceAt{14, 24};
constexpr ScreenPlace kReplacementCostAt{20, 48};

constexpr const char* kHelpText =
    "View/Edit Help||"
    "< Next > and < Previous > page through the stored records.|"
    "To make changes use the Tab or Enter key to move to the|"
    "next field, Shift+Tab to back up one field, or click a|"
    "field with the mouse. A price left empty keeps its amount.||"
    "Changes are stored only when you click < Save Changes >.||"
    "< Print > prints only this record.||"
    "< Delete > frees this record's space; the program reuses|"
    "it for the next new item you add.||"
    "< Exit > or Esc returns to the Main Menu.";

void show_no_data(App& app) {
  const int answer = app.ui.show_alert(kPrintCenter, "No data in this file !", 8, 20, 10, 60, "Ok", "Help");
  if (answer != 2) return;
  app.ui.show_alert(kPrintCenter,
                    "No data in this file !|"
                    "  You must first select [New/Add] from the Menu  |"
                    "and enter data to be stored in this file.        ",
                    8, 15, 11, 65, "Ok");
}

// The browser keeps its file open for reading, so a read-only file or
// folder can still be browsed and printed; only a save opens it for writing.
RecordFile& reopen_firearm_file(App& app) {
  app.files.close_all_files();
  return app.files.open_for_reading(kFile, app.firearm_file, kFirearmRecordLength);
}

// Writes the record at the current number; false after the alert of a
// failed write. Either way the file is open for reading again afterwards.
bool write_current_record(App& app, const FirearmRecord& record) {
  const bool saved = save_record_or_report(app, kFile, app.firearm_file, kFirearmRecordLength, [&](RecordFile& file) {
    write_firearm_record(file, app.firearm_record_number, record);
  });
  reopen_firearm_file(app);
  return saved;
}

// The shown amount fills exactly the amount field's ten cells. One too
// large for "$$#####.##" loses its cents, and one too large for that fills
// the cells with "#" after the "%" that says it does not fit: the stored
// amount is unchanged and prints whole.
constexpr int kAmountCells = 10;
std::string amount_in_field(Money amount) {
  std::string text = format_amount(AmountFormat::k10_2, amount);
  if (static_cast<int>(text.size()) <= kAmountCells) return text;
  text.resize(text.size() - 3);  // "%$1234567890" without ".12"
  if (static_cast<int>(text.size()) <= kAmountCells) return text.insert(0, kAmountCells - text.size(), ' ');
  std::string too_wide(kAmountCells, '#');
  too_wide.front() = '%';
  return too_wide;
}

class Browser {
 public:
  Browser(App& app, int32_t count)
      : app_(app), ui_(app.ui), count_(count), form_(make_firearm_form(kBrowserMakeSize)) {}

  void run(int32_t first) {
    show(first);
    for (;;) {
      show_amounts_over_empty_fields();
      switch (ui_.wait_window_event(kNext, field_)) {
        case kEventEditClicked: field_ = clicked_field(ui_); break;
        case kEventEnter:
          if (field_ == 0) break;  // on a button Enter does nothing
          [[fallthrough]];
        case kEventTab: field_ = next_field(field_, kFirearmFieldCount); break;
        case kEventShiftTab: field_ = previous_field(field_, kFirearmFieldCount); break;
        case kEventEsc: ui_.close_window(kFirearmWindow); return;
        case kEventFind: find_record(); break;
        case kEventPreview:
          app_.preview_next_printout = true;
          on_button(kPrint);
          app_.preview_next_printout = false;
          break;
        case kEventButton:
          if (!on_button(ui_.last_dialog_event(1))) return;
          break;
        default: break;
      }
    }
  }

 private:
  // False when the browser ends.
  bool on_button(int button) {
    switch (button) {
      case kNext: show(std::int64_t{app_.firearm_record_number} + 1); break;
      case kPrevious: show(std::int64_t{app_.firearm_record_number} - 1); break;
      case kSaveChanges: return save_changes();
      case kPrint:
        print_firearm_record(app_);
        reopen_firearm_file(app_);
        field_ = kFieldMake;
        break;
      case kDelete: delete_record(); break;
      case kHelp:
        ui_.show_alert(kPrintCenter, kHelpText, 4, 9, 20, 69, "Ok");
        field_ = kFieldMake;
        break;
      case kExit: ui_.close_window(kFirearmWindow); return false;
      default: break;
    }
    return true;
  }

  // Ctrl+F: the chosen record is shown as paging to it would show it; Esc
  // leaves the record in view as it was.
  void find_record() {
    if (const auto record = find_in_file(ui_, firearm_find_file(app_.firearm_file), firearm_find_heading()))
      show(*record);
  }

  // Reads and shows record `wanted`, held to 1..count with a beep.
  void show(std::int64_t wanted) {
    if (wanted > count_) {
      wanted = count_;
      ui_.beep();
    } else if (wanted < 1) {
      wanted = 1;
      ui_.beep();
    }
    app_.firearm_record_number = static_cast<int32_t>(wanted);
    read_firearm_record(app_.files.get(kFile), app_.firearm_record_number, record_);

    // The amount fields start empty: the stored amounts are written over them.
    open_firearm_window(app_, form_, record_, RecordOrigin::kStored);
    for (const ButtonLayout& b : kButtons)
      ui_.open_button(b.handle, kButtonDefault, b.title, kFirearmButtonRow, b.col, 0, 0, kPushButton);
    ui_.screen_print(kRecordNumberAt.row, kRecordNumberAt.col, "Rec#" + number_as_printed(app_.firearm_record_number),
                     kBlack, kLightGray);
    field_ = kFieldMake;
  }

  // An amount field left empty stands for the stored amount, so that amount
  // stays in view there whenever the cursor is not in the field.
  void show_amounts_over_empty_fields() {
    const struct {
      int field;
      ScreenPlace at;
      Money amount;
    } amounts[] = {{kFieldPurchasePrice, kPurchasePriceAt, record_.purchase_price()},
                   {kFieldReplacementCost, kReplacementCostAt, record_.replacement_cost()}};
    for (const auto& a : amounts)
      if (a.field != field_ && ui_.read_edit_field(a.field).empty())
        ui_.screen_print(a.at.row, a.at.col, amount_in_field(a.amount), kBlack, kLightGray);
  }

  // Fields left as they were keep their stored bytes; an amount that does
  // not read as one, or a failed write, keeps the window with the edits for
  // another try.
  bool save_changes() {
    if (const auto refused = form_.refuse_unstorable(ui_)) {
      field_ = *refused;
      return true;
    }
    FirearmRecord edited = record_;
    form_.store(ui_, edited.bytes);
    if (ui_.read_edit_field(kFieldMake).empty()) {
      ui_.close_window(kFirearmWindow);
      ui_.show_alert(kPrintCenter, "No Make, can not save !", 10, 25, 12, 55, "OK");
      return false;
    }
    if (!write_current_record(app_, edited)) {
      field_ = kFieldMake;
      return true;
    }
    show(app_.firearm_record_number);
    return true;
  }

  // The cleared buffer keeps the record's reserved bytes; after either
  // answer the record is read back from the file and shown.
  void delete_record() {
    record_.mark_deleted();
    const int answer = ui_.show_alert(kPrintCenter, "Are You Sure ?", 10, 25, 12, 55, "Yes", "Cancel");
    if (answer == 1) write_current_record(app_, record_);
    show(app_.firearm_record_number);
  }

  App& app_;
  Toolbox& ui_;
  const int32_t count_;
  FirearmRecord record_;
  RecordForm form_;
  int field_ = kFieldMake;  // 0: the cursor rests on a button
};

}  // namespace

void browse_firearms(App& app) { browse_firearms_at(app, 1); }

void browse_firearms_at(App& app, int32_t record) {
  CloseOnExit closer(app.files, kFile);  // however the browser ends
  RecordFile& file = reopen_firearm_file(app);
  // Only whole records count: a file holding a partial record alone is empty.
  const int32_t count = count_firearm_records(file);
  if (count == 0) {
    show_no_data(app);
    return;
  }
  Browser(app, count).run(record);
}

}  // namespace brax
