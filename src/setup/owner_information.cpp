// The owner information dialog (Options > General Setup): the name and
// address that head the printouts, and the way to the printer choice.
#include <string>
#include <vector>

#include "app/save_or_report.h"
#include "setup/setup_dialogs.h"
#include "setup/setup_file.h"
#include "ui/ask_first.h"
#include "ui/form.h"

namespace brax {
namespace {

// No field takes more than the record keeps; a stored text longer than a
// field takes (a ZIP+4) is shown whole and kept as it is unless edited.
constexpr RecordField kFields[] = {
    {.form = {.label = "Organization:",
              .label_at = {2, 1},
              .box = {1, 14, 3, 56},
              .at = {2, 15},
              .width = 40,
              .max_length = 35},
     .stored = setup_fields::kOwnerName},
    {.form =
         {.label = "Address:", .label_at = {5, 2}, .box = {4, 14, 6, 56}, .at = {5, 15}, .width = 40, .max_length = 39},
     .stored = setup_fields::kAddress},
    {.form = {.label = "City:", .label_at = {8, 2}, .box = {7, 7, 9, 30}, .at = {8, 8}, .width = 20, .max_length = 15},
     .stored = setup_fields::kCity},
    {.form =
         {.label = "State:", .label_at = {8, 32}, .box = {7, 38, 9, 42}, .at = {8, 39}, .width = 3, .max_length = 2},
     .stored = setup_fields::kState},
    {.form = {.label = "Zip:", .label_at = {8, 43}, .box = {7, 47, 9, 54}, .at = {8, 48}, .width = 6, .max_length = 5},
     .stored = setup_fields::kZip},
    {.form =
         {.label = "Ph#:", .label_at = {11, 2}, .box = {10, 6, 12, 20}, .at = {11, 7}, .width = 13, .max_length = 12},
     .stored = setup_fields::kPhone},
};
constexpr int kFieldCount = 6;
static_assert(typing_fits_record(kFields));

enum Button { kPrinterPort = 1, kSave, kHelp, kCancel };

constexpr const char* kHelpText =
    "Organization info Help||"
    "Enter the organization information, moving from|"
    "field to field with Tab or with the mouse.||"
    "Editing keys: Left and Right arrows, Home, End,|"
    "Backspace and Delete; Shift+Tab goes back a field.||"
    "<Printer Port> chooses the port and the settings|"
    "of the printer.||"
    "  When all information is correct use the mouse and click    |"
    "< Save >";

void open_owner_window(App& app, RecordForm& form, const SetupRecord& record, RecordOrigin origin) {
  Toolbox& ui = app.ui;
  ui.open_window(1, window_at(6, 11, 19, 67));
  ui.draw_window_line(13);
  ui.locate_in_window(0, 15);
  ui.print_in_window(kPrintCut, " Fire Arms Owner Information ");
  form.open(ui, record.bytes, origin);
  ui.open_button(kPrinterPort, kButtonDefault, "Printer Port:", 11, 21, 0, 0, kPushButton);
  ui.open_button(kSave, kButtonDefault, "Save", 14, 2, 0, 0, kPushButton);
  ui.open_button(kHelp, kButtonDefault, "Help", 14, 26, 0, 0, kPushButton);
  ui.open_button(kCancel, kButtonDefault, "Cancel", 14, 48, 0, 0, kPushButton);
  ui.draw_window_box(10, 38, 12, 56);
  ui.locate_in_window(11, 39);
  ui.print_in_window(kPrintCut, record.raw_text(setup_fields::kPrinterDevice));
}

enum class SaveResult { kNoName, kSaved, kFailed };

// Stores the six fields and writes the record. Nothing is written when the
// name is empty; a failed write has shown its alert.
SaveResult save_owner_fields(App& app, const RecordForm& form, SetupRecord& record) {
  if (app.ui.read_edit_field(1).empty()) return SaveResult::kNoName;
  form.store(app.ui, record.bytes);
  const std::vector<FieldSpec> written = stored_fields(kFields);
  return save_or_report(app, [&] { write_setup_record(app.files, kSetupFileNumber, record, written); }, kSavedSetup)
             ? SaveResult::kSaved
                                                                                                  : SaveResult::kFailed;
}

}  // namespace

void edit_owner_information(App& app) {
  Toolbox& ui = app.ui;
  // Each pass through the printer step reopens the dialog from the file.
  for (;;) {
    RecordOrigin origin{};
    SetupRecord record = read_setup_record(app.files, kSetupFileNumber, &origin);
    RecordForm form(kFields);
    open_owner_window(app, form, record, origin);
    int field = 1;
    bool printer_step = false;
    while (!printer_step) {
      switch (ui.wait_window_event(0, field)) {
        case kEventEditClicked:
          field = clicked_field(ui);
          break;
        case kEventTab:
        case kEventEnter:
          // Past the last field comes the printer choice, not the first field.
          if (field < kFieldCount)
            field = next_field(field, kFieldCount);
          else
            printer_step = true;
          break;
        case kEventShiftTab:
          field = previous_field(field, kFieldCount);
          break;
        case kEventEsc:
          if (form.changed(ui) && !ask_leave_without_saving(ui)) break;
          ui.close_window(1);
          return;
        case kEventButton:
          switch (ui.last_dialog_event(1)) {
            case kPrinterPort:
              printer_step = true;
              break;
            case kSave: {
              const SaveResult result = save_owner_fields(app, form, record);
              if (result == SaveResult::kFailed) break;  // the dialog stays as typed
              ui.close_window(1);
              if (result == SaveResult::kNoName)
                ui.show_alert(kPrintCenter, "No name, can not save !", 10, 25, 12, 55, "OK");
              return;
            }
            case kHelp:
              ui.show_alert(kPrintCenter, kHelpText, 7, 7, 21, 69, "OK");
              field = 1;
              break;
            case kCancel:
              ui.close_window(1);
              return;
          }
          break;
        default:
          break;
      }
      // An empty name is not written, but the printer choice still runs; a
      // failed write stays in the dialog so nothing typed is lost.
      if (printer_step && save_owner_fields(app, form, record) == SaveResult::kFailed) printer_step = false;
    }
    ui.close_window(1);
    choose_printer_port(app);
  }
}

}  // namespace brax
