/*
 * Turns two fixed centred alerts into the screens' choices: button 1 is Save or Yes, button 2
 * Discard; any other answer, Cancel, No or Esc, means stay where the user is.
 */
#include "ui/ask_first.h"

#include <string>

namespace brax {

ChangedRecordAnswer ask_save_changes(Toolbox& ui, std::int64_t number) {
  const std::string text = "Save the changes to Rec# " + std::to_string(number) + " ?";
  switch (ui.show_alert(kPrintCenter, text, 10, 20, 12, 60, "Save", "Discard", "Cancel")) {
    case 1: return ChangedRecordAnswer::kSave;
    case 2: return ChangedRecordAnswer::kDiscard;
    default: return ChangedRecordAnswer::kCancel;
  }
}

bool ask_leave_without_saving(Toolbox& ui) {
  return ui.show_alert(kPrintCenter, "Leave without saving ?", 10, 25, 12, 55, "Yes", "No") == 1;
}

}  // namespace brax
