/*
 * Draws a load screen in one call: window, title, "Rec#" and number, boxed shown values, then edit
 * fields with their units and texts, then buttons. read_load_window reads the fields back, taking
 * field i of the table as edit handle i + 1. Fields or value boxes without a matching text are
 * left empty.
 */
#include "loads/load_window.h"

#include "common/numbers.h"

namespace brax {
namespace {

void print_at(Toolbox& ui, int row, int col, std::string_view text) {
  ui.locate_in_window(row, col);
  ui.print_in_window(kPrintCut, text);
}

}  // namespace

void open_load_window(Toolbox& ui, const LoadWindowLayout& layout, std::string_view title, std::int32_t number,
                      std::span<const std::string> texts, std::span<const std::string> shown_texts) {
  ui.open_window(layout.handle, layout.window);
  print_at(ui, 0, layout.title_col, title);
  // The number is placed by screen row and column, not window ones, so it can sit on the border.
  ui.screen_print(layout.number_row, layout.number_col, "Rec#" + number_as_printed(number));

  for (std::size_t i = 0; i < layout.shown.size(); ++i) {
    const LoadShownValue& s = layout.shown[i];
    ui.draw_window_box(s.box_row1, s.box_col1, s.box_row2, s.box_col2);
    print_at(ui, s.label_row, s.label_col, s.label);
    if (i < shown_texts.size()) print_at(ui, s.value_row, s.value_col, shown_texts[i]);
    if (s.unit) print_at(ui, s.unit_row, s.unit_col, s.unit);
  }
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const LoadField& f = layout.fields[i];
    // A field's unit is printed before its field opens, and a null unit prints nothing.
    if (f.unit) print_at(ui, f.unit_row, f.unit_col, f.unit);
    open_form_field(ui, static_cast<int>(i) + 1, f.form, i < texts.size() ? std::string_view(texts[i]) : "");
  }
  for (const LoadButton& b : layout.buttons) ui.open_button(b.handle, kButtonDefault, b.title, b.row, b.col, 0, 0, kPushButton);
}

void read_load_window(const Toolbox& ui, const LoadWindowLayout& layout, std::span<std::string> texts) {
  for (std::size_t i = 0; i < layout.fields.size() && i < texts.size(); ++i)
    texts[i] = ui.read_edit_field(static_cast<int>(i) + 1);
}

}  // namespace brax
