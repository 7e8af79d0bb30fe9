/*
 * Builds the firearm form from the shared field layouts and opens the window, with its border
 * title and extra texts drawn before the form's fields.
 */
#include "firearms/firearm_window.h"

#include <vector>

namespace brax {

RecordForm make_firearm_form(MakeFieldSize make) {
  std::vector<RecordField> fields;
  for (const FirearmFieldLayout& f : firearm_form::kFields) fields.push_back(f.field);
  // kFieldMake is 1, so Make sits at index 0; its width and length are the only values changed
  // from the table.
  fields[kFieldMake - 1].form.width = make.width;
  fields[kFieldMake - 1].form.max_length = make.max_length;
  return RecordForm(fields, kFieldMake);
}

void open_firearm_window(App& app, RecordForm& form, const FirearmRecord& record, RecordOrigin origin) {
  Toolbox& ui = app.ui;
  ui.open_window(kFirearmWindow, window_at(4, 5, 23, 75));
  ui.draw_window_line(19);
  ui.locate_in_window(0, 29);
  ui.print_in_window(kPrintCut, app.category_title);
  for (const FirearmFieldLayout& f : firearm_form::kFields) {
    if (!f.extra) continue;
    ui.locate_in_window(f.extra_at.row, f.extra_at.col);
    ui.print_in_window(kPrintCut, f.extra);
  }
  form.open(ui, record.bytes, origin);
}

}  // namespace brax
