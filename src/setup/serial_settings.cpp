// The serial port settings: port, baud rate, parity, data and stop bits,
// which together become the printer device string.
#include <string>

#include "setup/setup_dialogs.h"
#include "setup/setup_record.h"
#include "ui/form.h"

namespace brax {
namespace {

struct SerialField {
  FormField form;
  FieldSpec stored;
};

// All on window row 3, boxes on rows 2-4.
constexpr SerialField kFields[] = {
    {{"Port:", 3, 1, 2, 6, 4, 13, 3, 7, 6, 6}, setup_fields::kSerialPort},
    {{"Baud:", 3, 14, 2, 19, 4, 25, 3, 20, 5, 5}, setup_fields::kSerialBaud},
    {{"Parity:", 3, 26, 2, 33, 4, 36, 3, 34, 2, 1}, setup_fields::kSerialParity},
    {{"#Data Bits:", 3, 37, 2, 48, 4, 51, 3, 49, 2, 1}, setup_fields::kSerialDataBits},
    {{"#Stop Bits:", 3, 52, 2, 63, 4, 66, 3, 64, 2, 1}, setup_fields::kSerialStopBits},
};
constexpr int kFieldCount = 5;

enum Button { kSave = 1, kCancel, kHelp };

constexpr const char* kHelpText =
    "    Serial port setup||"
    "Look the settings up in your printer's manual.|"
    "A typical setting is 9600,n,8,1: 9600 baud,|"
    "no parity, 8 data bits and 1 stop bit.||"
    "The port can be com1:, com2:, com3: or com4:;|"
    "com1: is often taken by the mouse.||"
    "When all information is entered use the mouse and click|"
    "< Save >";

void open_serial_window(App& app, const SetupRecord& record) {
  Toolbox& ui = app.ui;
  ui.open_window(1, window_at(6, 4, 12, 70));
  ui.draw_window_line(6);
  ui.locate_in_window(0, 23);
  ui.print_in_window(kPrintCut, " Serial port settings ");
  for (int i = 0; i < kFieldCount; ++i) open_form_field(ui, i + 1, kFields[i].form, record.text(kFields[i].stored));
  ui.open_button(kSave, kButtonDefault, "Save", 7, 2, 0, 0, kPushButton);
  ui.open_button(kCancel, kButtonDefault, "Cancel", 7, 30, 0, 0, kPushButton);
  ui.open_button(kHelp, kButtonDefault, "Help", 7, 58, 0, 0, kPushButton);
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

void edit_serial_settings(App& app) {
  Toolbox& ui = app.ui;
  SetupRecord record = read_setup_record(app, kSetupFileNumber);
  open_serial_window(app, record);
  int field = 1;
  for (;;) {
    switch (ui.wait_window_event(0, field)) {
      case kEventEditClicked: field = clicked_field(ui); break;
      case kEventTab:
      case kEventEnter: field = next_field(field, kFieldCount); break;
      case kEventShiftTab: field = previous_field(field, kFieldCount); break;
      case kEventEsc: ui.close_window(1); return;
      case kEventButton:
        switch (ui.last_dialog_event(1)) {
          case kSave: {
            for (int i = 0; i < kFieldCount; ++i) record.set_text(kFields[i].stored, ui.read_edit_field(i + 1));
            record.set_text(setup_fields::kPrinterDevice, serial_device_string(record));
            if (blank(ui.read_edit_field(1))) {
              ui.close_window(1);
              ui.show_alert(kPrintCenter, "No name, can not save !", 10, 25, 12, 55, "OK");
              return;
            }
            write_setup_record(app, kSetupFileNumber, record);
            ui.close_window(1);
            return;
          }
          case kHelp:
            ui.show_alert(kPrintCenter, kHelpText, 7, 9, 19, 69, "OK");
            field = 1;
            break;
          case kCancel: ui.close_window(1); return;
        }
        break;
      default: break;
    }
  }
}

}  // namespace brax
