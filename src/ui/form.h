#pragma once
// What the data screens' forms share: a labelled edit field in its
// single-line box.
//
//   constexpr FormField kName{"Name:", 2, 1, 1, 7, 3, 30, 2, 8, 22, 20};
//   open_form_field(ui, 1, kName, record.name());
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

// In the current window: prints the label, draws the box and opens edit
// field `handle` holding `text`, in the window's colours.
void open_form_field(Toolbox& ui, int handle, const FormField& field, std::string_view text);

}  // namespace brax
