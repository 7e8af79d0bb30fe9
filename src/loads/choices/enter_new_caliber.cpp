// "Other Caliber" for a new load: the name and the two preset lengths of a
// caliber of the user's own, saved as the header of a new load file.
#include <optional>
#include <string>

#include "app/save_or_report.h"
#include "loads/choices/reload_lists.h"
#include "ui/form.h"

namespace brax {
namespace {

constexpr const char* kDataFolder = ".";

// Bound to the caliber header's own fields, as the built-in calibers write
// them: the stored name and the lengths as they are written (".615").
constexpr RecordField kFields[] = {
    {.form = {.label = "Caliber Name:",
              .label_at = {2, 2},
              .box = {1, 16, 3, 46},
              .at = {2, 17},
              .width = 29,
              .max_length = 28},
     .stored = cartridge_field::kCaliberName},
    {.form = {.label = "Max case Length:",
              .label_at = {5, 2},
              .box = {4, 19, 6, 26},
              .at = {5, 20},
              .width = 6,
              .max_length = 5},
     .stored = cartridge_field::kMaxCaseLength},
    {.form = {.label = "Trim to Length:",
              .label_at = {5, 29},
              .box = {4, 45, 6, 52},
              .at = {5, 46},
              .width = 6,
              .max_length = 5},
     .stored = cartridge_field::kTrimToLength},
};
constexpr int kFieldCount = 3;
static_assert(typing_fits_record(kFields));

enum Button { kSave = 1, kHelp, kCancel };

constexpr const char* kHelpText =
    "   Other Caliber Help||"
    "Adds a caliber of your own to this list: its name|"
    "(up to 28 characters) and the maximum case length|"
    "and trim-to length that its new loads start with,|"
    "written as the list's are: 2.030 or .615.||"
    "The name must differ from every caliber of the list.|"
    "Save makes the caliber's load file and goes on to|"
    "the entry of its first load.  Cancel or Esc adds nothing.";

void open_caliber_window(Toolbox& ui, RecordForm& form, const CartridgeLoadRecord& header) {
  ui.open_window(1, window_at(8, 13, 15, 66));
  ui.draw_window_line(7);
  ui.locate_in_window(0, 19);
  ui.print_in_window(kPrintCut, " Other Caliber ");
  form.open(ui, header.bytes, RecordOrigin::kNew);
  ui.open_button(kSave, kButtonDefault, "Save", 8, 4, 0, 0, kPushButton);
  ui.open_button(kHelp, kButtonDefault, "Help", 8, 24, 0, 0, kPushButton);
  ui.open_button(kCancel, kButtonDefault, "Cancel", 8, 42, 0, 0, kPushButton);
}

void refuse(Toolbox& ui, const std::string& text) {
  ui.beep();
  ui.show_alert(kPrintCenter, text, 9, 16, 12, 64, "OK");
}

// Whether the typed caliber cannot be saved, after the alert that says why.
// The fields take no control characters, so what passes is a caliber header.
bool refused(App& app, const CaliberList& list, const CartridgeLoadRecord& header) {
  const std::string name = header.caliber_name();
  if (name.find_first_not_of(' ') == std::string::npos) {
    refuse(app.ui, "No Caliber Name, can not save !");
    return true;
  }
  if (const auto same = caliber_named(list_calibers(list, kDataFolder), name)) {
    refuse(app.ui, "\"" + same->caption + "\" is in this list already,|give the caliber another name !");
    return true;
  }
  return false;
}

}  // namespace

std::optional<ListedCaliber> enter_new_caliber(App& app, const CaliberList& list) {
  Toolbox& ui = app.ui;
  CartridgeLoadRecord header;
  RecordForm form(kFields);
  open_caliber_window(ui, form, header);
  int field = 1;
  for (;;) {
    switch (ui.wait_window_event(0, field)) {
      case kEventEditClicked: field = clicked_field(ui); break;
      case kEventTab:
      case kEventEnter: field = next_field(field, kFieldCount); break;
      case kEventShiftTab: field = previous_field(field, kFieldCount); break;
      case kEventEsc: ui.close_window(1); return std::nullopt;
      case kEventButton:
        switch (ui.last_dialog_event(1)) {
          case kSave: {
            header = CartridgeLoadRecord{};
            form.store(ui, header.bytes);
            if (refused(app, list, header)) {
              field = 1;
              break;
            }
            std::optional<ListedCaliber> made;
            app.files.close_all_files();
            if (!save_or_report(app, [&] { made = add_user_caliber(list, kDataFolder, header, app.files.io()); }))
              break;  // the dialog stays as typed
            if (!made) {
              refuse(ui, "No room for another caliber in this list:|the file numbers are used up.");
              break;
            }
            ui.close_window(1);
            return made;
          }
          case kHelp:
            ui.show_alert(kPrintCenter, kHelpText, 6, 11, 18, 69, "Ok");
            field = 1;
            break;
          case kCancel: ui.close_window(1); return std::nullopt;
        }
        break;
      default: break;
    }
  }
}

}  // namespace brax
