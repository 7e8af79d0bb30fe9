// The serial port settings: port, baud rate, parity, data and stop bits,
// which together become the printer device string.
#include <string>
#include <vector>

#include "app/save_or_report.h"
#include "setup/setup_dialogs.h"
#include "setup/setup_file.h"
#include "ui/ask_first.h"
#include "ui/form.h"

namespace brax {
namespace {

// All on window row 3, boxes on rows 2-4.
constexpr RecordField kFields[] = {
    {.form = {.label = "Port:", .label_at = {3, 1}, .box = {2, 6, 4, 13}, .at = {3, 7}, .width = 6, .max_length = 5},
     .stored = setup_fields::kSerialPort},
    {.form = {.label = "Baud:", .label_at = {3, 14}, .box = {2, 19, 4, 25}, .at = {3, 20}, .width = 5, .max_length = 4},
     .stored = setup_fields::kSerialBaud},
    {.form =
         {.label = "Parity:", .label_at = {3, 26}, .box = {2, 33, 4, 36}, .at = {3, 34}, .width = 2, .max_length = 1},
     .stored = setup_fields::kSerialParity},
    {.form = {.label = "#Data Bits:",
              .label_at = {3, 37},
              .box = {2, 48, 4, 51},
              .at = {3, 49},
              .width = 2,
              .max_length = 1},
     .stored = setup_fields::kSerialDataBits},
    {.form = {.label = "#Stop Bits:",
              .label_at = {3, 52},
              .box = {2, 63, 4, 66},
              .at = {3, 64},
              .width = 2,
              .max_length = 1},
     .stored = setup_fields::kSerialStopBits},
};
// The number of fields Tab, Enter and Shift+Tab step through; it has to match the five entries of
// kFields, since next_field and previous_field are given only this count.
constexpr int kFieldCount = 5;
static_assert(typing_fits_record(kFields));

// Button ids start at 1 because last_dialog_event(1) returns the id given to open_button, and the
// switch on Save, Cancel and Help compares against these numbers.
enum Button { kSave = 1, kCancel, kHelp };

// In the alert text each '|' starts a new line, and '||' leaves an empty one.
constexpr const char* kHelpText =
    "    Serial port setup||"
    "Look the settings up in your printer's manual.|"
    "A typical setting is 9600,n,8,1: 9600 baud,|"
    "no parity, 8 data bits and 1 stop bit.||"
    "The port can be com1:, com2:, com3: or com4:;|"
    "com1: is often taken by the mouse.||"
    "When all information is entered use the mouse and click|"
    "< Save >";

// Window 1 is opened first and its title drawn, then the form's edit fields over the record's
// bytes, then the three buttons on window row 7 at columns 2, 30 and 58.
void open_serial_window(App& app, RecordForm& form, const SetupRecord& record, RecordOrigin origin) {
  Toolbox& ui = app.ui;
  ui.open_window(1, window_at(6, 4, 12, 70));
  ui.draw_window_line(6);
  ui.locate_in_window(0, 23);
  ui.print_in_window(kPrintCut, " Serial port settings ");
  form.open(ui, record.bytes, origin);
  ui.open_button(kSave, kButtonDefault, "Save", 7, 2, 0, 0, kPushButton);
  ui.open_button(kCancel, kButtonDefault, "Cancel", 7, 30, 0, 0, kPushButton);
  ui.open_button(kHelp, kButtonDefault, "Help", 7, 58, 0, 0, kPushButton);
}

// True for an empty text as well as an all-space one, since find_first_not_of then finds nothing.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

void edit_serial_settings(App& app) {
  Toolbox& ui = app.ui;
  RecordOrigin origin{};
  SetupRecord record = read_setup_record(app.files, kSetupFileNumber, &origin);
  RecordForm form(kFields);
  open_serial_window(app, form, record, origin);
  // Edit fields are numbered from 1, so the cursor starts in Port.
  int field = 1;
  for (;;) {
    switch (ui.wait_window_event(0, field)) {
      case kEventEditClicked:
        field = clicked_field(ui);
        break;
      case kEventTab:
      case kEventEnter:
        field = next_field(field, kFieldCount);
        break;
      case kEventShiftTab:
        field = previous_field(field, kFieldCount);
        break;
      case kEventEsc:
        // When the fields were changed and the user declines to leave, the break keeps the dialog
        // open with what was typed.
        if (form.changed(ui) && !ask_leave_without_saving(ui)) break;
        ui.close_window(1);
        return;
      case kEventButton:
        switch (ui.last_dialog_event(1)) {
          case kSave: {
            // The typed values go into the record before serial_device_string builds the printer
            // device string from them.
            form.store(ui, record.bytes);
            record.set_text(setup_fields::kPrinterDevice, serial_device_string(record));
            // Edit field 1 is Port; with it blank the window closes, nothing is written, and the
            // record changed in memory is dropped.
            if (blank(ui.read_edit_field(1))) {
              ui.close_window(1);
              ui.show_alert(kPrintCenter, "No name, can not save !", 10, 25, 12, 55, "OK");
              return;
            }
            // Only the five serial fields and the printer device are written back; the rest of
            // SETUP.INF stays as read.
            std::vector<FieldSpec> written = stored_fields(kFields);
            written.push_back(setup_fields::kPrinterDevice);
            if (!save_or_report(app, [&] { write_setup_record(app.files, kSetupFileNumber, record, written); },
                                kSavedSetup))
              break;  // the dialog stays as typed
            ui.close_window(1);
            return;
          }
          case kHelp:
            ui.show_alert(kPrintCenter, kHelpText, 7, 9, 19, 69, "OK");
            // After the help alert the cursor goes back to the Port field.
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
  }
}

}  // namespace brax
