#pragma once
// What the data screens' forms share: a labelled edit field in its
// single-line box, and the moves from field to field.
//
//   constexpr FormField kName{"Name:", 2, 1, 1, 7, 3, 30, 2, 8, 22, 20};
//   open_form_field(ui, 1, kName, record.name());
//   ...
//   case kEventTab: field = next_field(field, kFieldCount); break;
//   case kEventShiftTab: field = previous_field(field, kFieldCount); break;
//   case kEventEditClicked: field = clicked_field(ui); break;
#include <string_view>

#include "ui/toolbox.h"

namespace brax {

// Window coordinates of one field: where its label starts, the box drawn
// around the field, and the edit field inside it (`width` cells shown,
// `max_length` characters taken).
struct FormField {
  const char* label;
  int label_row, label_col;
  int box_row1, box_col1, box_row2, box_col2;
  int row, col, width, max_length;
};

// In the current window: draws the box, prints the label (it may sit on the
// box's top line) and opens edit field `handle` holding `text`, in the
// window's colours.
void open_form_field(Toolbox& ui, int handle, const FormField& field, std::string_view text);

// Field numbers are the edit field handles 1..count; 0 stands for the
// buttons, where the cursor rests after some steps.

// Tab (and Enter where a screen lets it move): the next field, the first
// one after the last, the first one from the buttons.
constexpr int next_field(int current, int count) { return current % count + 1; }

// Shift+Tab: the field before, never before the first; from the buttons,
// back into the last field.
constexpr int previous_field(int current, int count) {
  if (current == 0) return count;
  return current > 1 ? current - 1 : current;
}

// The field a click chose (after kEventEditClicked).
inline int clicked_field(const Toolbox& ui) { return ui.last_dialog_event(2); }

}  // namespace brax
