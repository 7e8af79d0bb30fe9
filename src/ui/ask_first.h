#pragma once
// The questions every data screen asks before typing would be lost: one
// alert for the browsers (leaving a record whose fields differ from what is
// stored) and one for the entry screens (leaving an entry with something
// typed). A screen that has nothing to lose leaves without asking.
#include <cstdint>

#include "ui/toolbox.h"

namespace brax {

enum class ChangedRecordAnswer : std::uint8_t {
  kSave,     // save, then go where the user was going
  kDiscard,  // go without saving
  kCancel,   // stay on the record with the typing (also Esc)
};

// "Save the changes to Rec# N ?" with Save, Discard and Cancel; `number`
// is the "Rec#" the window shows.
ChangedRecordAnswer ask_save_changes(Toolbox& ui, std::int64_t number);

// "Leave without saving ?" with Yes and No. True for Yes; No and Esc stay.
bool ask_leave_without_saving(Toolbox& ui);

}  // namespace brax
