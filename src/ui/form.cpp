#include "ui/form.h"

namespace brax {

void open_form_field(Toolbox& ui, int handle, const FormField& field, std::string_view text) {
  // The box first: a label may sit on its top line.
  ui.draw_window_box(field.box_row1, field.box_col1, field.box_row2, field.box_col2);
  ui.locate_in_window(field.label_row, field.label_col);
  ui.print_in_window(kPrintCut, field.label);
  ui.open_edit_field(handle, text, field.row, field.col, 0, 0, field.width, field.max_length);
}

}  // namespace brax
