#include "firearms/firearm_window.h"

namespace brax {

void open_firearm_window(App& app, const std::array<std::string, kFirearmFieldCount>& texts, MakeFieldSize make) {
  Toolbox& ui = app.ui;
  ui.open_window(kFirearmWindow, window_at(4, 5, 23, 75));
  ui.draw_window_line(19);
  ui.locate_in_window(0, 29);
  ui.print_in_window(kPrintCut, app.category_title);

  for (int field = 1; field <= kFirearmFieldCount; ++field) {
    const FirearmFieldLayout& f = firearm_field_layout(field);
    if (f.extra) {
      ui.locate_in_window(f.extra_row, f.extra_col);
      ui.print_in_window(kPrintCut, f.extra);
    }
    FormField form = f.form;
    if (field == kFieldMake) {
      form.width = make.width;
      form.max_length = make.max_length;
    }
    open_form_field(ui, field, form, texts[static_cast<std::size_t>(field - 1)]);
  }
}

void read_firearm_texts(const Toolbox& ui, FirearmRecord& record) {
  record.set_make(ui.read_edit_field(kFieldMake));
  record.set_model(ui.read_edit_field(kFieldModel));
  record.set_serial_number(ui.read_edit_field(kFieldSerialNumber));
  record.set_caliber(ui.read_edit_field(kFieldCaliber));
  record.set_barrel_length(ui.read_edit_field(kFieldBarrelLength));
  record.set_date_purchased(ui.read_edit_field(kFieldDatePurchased));
  record.set_accessories(ui.read_edit_field(kFieldAccessories));
  record.set_note(ui.read_edit_field(kFieldNote));
}

}  // namespace brax
