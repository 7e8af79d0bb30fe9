#include "firearms/firearm_window.h"

namespace brax {

void open_firearm_window(App& app, const std::array<std::string, kFirearmFieldCount>& texts, MakeFieldSize make) {
  Toolbox& ui = app.ui;
  WindowSpec spec;
  spec.row1 = 4;
  spec.col1 = 5;
  spec.row2 = 23;
  spec.col2 = 75;
  spec.text_fg = spec.border_fg = kBlack;
  spec.text_bg = spec.border_bg = kLightGray;
  spec.highlight = kWhite;
  spec.movable = spec.closable = spec.sizable = false;
  spec.modal = true;
  spec.border = 2;
  ui.open_window(kFirearmWindow, spec);
  ui.draw_window_line(19);
  ui.locate_in_window(0, 29);
  ui.print_in_window(kPrintCut, app.category_title);

  for (int field = 1; field <= kFirearmFieldCount; ++field) {
    const FirearmFieldLayout& f = firearm_field_layout(field);
    ui.locate_in_window(f.label_row, f.label_col);
    ui.print_in_window(kPrintCut, f.label);
    if (f.extra) {
      ui.locate_in_window(f.extra_row, f.extra_col);
      ui.print_in_window(kPrintCut, f.extra);
    }
    ui.draw_window_box(f.box_row1, f.box_col1, f.box_row2, f.box_col2);
    const bool is_make = field == kFieldMake;
    ui.open_edit_field(field, texts[static_cast<std::size_t>(field - 1)], f.row, f.col, 0, 0,
                       is_make ? make.width : f.width, is_make ? make.max_length : f.max_length);
  }
}

}  // namespace brax
