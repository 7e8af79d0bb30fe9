// The owner information dialog (Options > General Setup): the name and
// address that head the printouts, and the way to the printer choice.
#include <string>

#include "setup/setup_dialogs.h"
#include "setup/setup_record.h"
#include "ui/form.h"

namespace brax {
namespace {

struct OwnerField {
  FormField form;
  FieldSpec stored;
};

constexpr OwnerField kFields[] = {
    {{"Organization:", 2, 1, 1, 14, 3, 56, 2, 15, 40, 39}, setup_fields::kOwnerName},
    {{"Address:", 5, 2, 4, 14, 6, 56, 5, 15, 40, 39}, setup_fields::kAddress},
    {{"City:", 8, 2, 7, 7, 9, 30, 8, 8, 20, 20}, setup_fields::kCity},
    {{"State:", 8, 32, 7, 38, 9, 42, 8, 39, 3, 2}, setup_fields::kState},
    {{"Zip:", 8, 43, 7, 47, 9, 54, 8, 48, 6, 5}, setup_fields::kZip},
    {{"Ph#:", 11, 2, 10, 6, 12, 20, 11, 7, 13, 12}, setup_fields::kPhone},
};
constexpr int kFieldCount = 6;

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

void open_owner_window(App& app, const SetupRecord& record) {
  Toolbox& ui = app.ui;
  ui.open_window(1, window_at(6, 11, 19, 67));
  ui.draw_window_line(13);
  ui.locate_in_window(0, 15);
  ui.print_in_window(kPrintCut, " Fire Arms Owner Information ");
  for (int i = 0; i < kFieldCount; ++i) open_form_field(ui, i + 1, kFields[i].form, record.text(kFields[i].stored));
  ui.open_button(kPrinterPort, kButtonDefault, "Printer Port:", 11, 21, 0, 0, kPushButton);
  ui.open_button(kSave, kButtonDefault, "Save", 14, 2, 0, 0, kPushButton);
  ui.open_button(kHelp, kButtonDefault, "Help", 14, 26, 0, 0, kPushButton);
  ui.open_button(kCancel, kButtonDefault, "Cancel", 14, 48, 0, 0, kPushButton);
  ui.draw_window_box(10, 38, 12, 56);
  ui.locate_in_window(11, 39);
  ui.print_in_window(kPrintCut, record.raw_text(setup_fields::kPrinterDevice));
}

// Stores the six fields as typed and writes the record; false when the
// name is empty and nothing was written.
bool save_owner_fields(App& app, SetupRecord& record) {
  const std::string name = app.ui.read_edit_field(1);
  if (name.empty()) return false;
  for (int i = 0; i < kFieldCount; ++i) record.set_text(kFields[i].stored, app.ui.read_edit_field(i + 1));
  write_setup_record(app, kSetupFileNumber, record);
  return true;
}

}  // namespace

void edit_owner_information(App& app) {
  Toolbox& ui = app.ui;
  // Each pass through the printer step reopens the dialog from the file.
  for (;;) {
    SetupRecord record = read_setup_record(app, kSetupFileNumber);
    open_owner_window(app, record);
    int field = 1;
    bool printer_step = false;
    while (!printer_step) {
      switch (ui.wait_window_event(0, field)) {
        case kEventEditClicked: field = clicked_field(ui); break;
        case kEventTab:
        case kEventEnter:
          // Past the last field comes the printer choice, not the first field.
          if (field < kFieldCount)
            field = next_field(field, kFieldCount);
          else
            printer_step = true;
          break;
        case kEventShiftTab: field = previous_field(field, kFieldCount); break;
        case kEventEsc: ui.close_window(1); return;
        case kEventButton:
          switch (ui.last_dialog_event(1)) {
            case kPrinterPort: printer_step = true; break;
            case kSave:
              if (save_owner_fields(app, record)) {
                ui.close_window(1);
              } else {
                ui.close_window(1);
                ui.show_alert(kPrintCenter, "No name, can not save !", 10, 25, 12, 55, "OK");
              }
              return;
            case kHelp:
              ui.show_alert(kPrintCenter, kHelpText, 7, 7, 21, 69, "OK");
              field = 1;
              break;
            case kCancel: ui.close_window(1); return;
          }
          break;
        default: break;
      }
    }
    // An empty name is not written, but the printer choice still runs.
    save_owner_fields(app, record);
    ui.close_window(1);
    choose_printer_port(app);
  }
}

}  // namespace brax
