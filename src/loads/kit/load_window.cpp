/*
 * Draws a load screen's window from a layout table and moves texts between its edit fields and a
 * record's bytes. open_load_window draws everything but the edit fields, and open_load_fields then
 * opens them. Field i of the layout's field table is edit handle i + 1 in open, read and save
 * alike. show_record_fields and store_record_fields convert between record bytes and those texts
 * field by field, stopping at the shorter span.
 */
#include "loads/kit/load_window.h"

#include "common/numbers.h"

namespace brax {
namespace {

void print_at(Toolbox& ui, FormCell at, std::string_view text) {
  ui.locate_in_window(at.row, at.col);
  ui.print_in_window(kPrintCut, text);
}

}  // namespace

AddAnother ask_add_another(Toolbox& ui) {
  // Button 1 is "Yes" and button 2 is "No"; any other result the alert returns becomes kStay.
  switch (ui.show_alert(kPrintCenter, "Add Another ?|", 8, 20, 10, 60, "Yes", "No")) {
    case 1: return AddAnother::kYes;
    case 2: return AddAnother::kNo;
    default: return AddAnother::kStay;
  }
}

void open_load_window(Toolbox& ui, const LoadWindowLayout& layout, std::string_view title, std::int32_t number,
                      std::span<const std::string> shown_values, std::int32_t count) {
  ui.open_window(layout.handle, layout.window);
  print_at(ui, {0, layout.title_col}, title);
  // Up to a blank before the title on the same border.
  const int room = layout.window.col1 - 1 + layout.title_col - layout.number_at.col - 1;
  // The count and the room decide whether "of count" is added after the number.
  const std::string record_number = record_number_text(number, count, room);
  if (layout.number_in_window_colours)
    ui.screen_print(layout.number_at.row, layout.number_at.col, record_number, layout.window.text_fg,
                    layout.window.text_bg);
  else
    ui.screen_print(layout.number_at.row, layout.number_at.col, record_number);
  // Fixed texts are printed before the boxes, so a box drawn over one of their cells draws last.
  for (const LoadText& t : layout.texts) print_at(ui, t.at, t.text);
  for (std::size_t i = 0; i < layout.shown.size(); ++i) {
    const LoadShownValue& s = layout.shown[i];
    ui.draw_window_box(s.box.row1, s.box.col1, s.box.row2, s.box.col2);
    print_at(ui, s.label_at, s.label);
    // A shown value without a matching text still gets its box and label; only the value cell
    // stays empty.
    if (i < shown_values.size()) print_at(ui, s.value_at, shown_values[i]);
    // A null unit means the shown value has no unit text.
    if (s.unit) print_at(ui, s.unit_at, s.unit);
  }
  // Every button takes the layout's one button_state.
  for (const LoadButton& b : layout.buttons)
    ui.open_button(b.handle, layout.button_state, b.title, b.at.row, b.at.col, 0, 0, kPushButton);
}

void open_load_fields(Toolbox& ui, const LoadWindowLayout& layout, std::span<const std::string> values) {
  // Fields past the end of values open empty rather than reading out of range.
  for (std::size_t i = 0; i < layout.fields.size(); ++i)
    open_form_field(ui, static_cast<int>(i) + 1, layout.fields[i].form,
                    i < values.size() ? std::string_view(values[i]) : std::string_view());
}

void read_load_fields(const Toolbox& ui, const LoadWindowLayout& layout, std::span<std::string> values) {
  // Reads only as many fields as both spans allow; extra strings in values keep their old texts.
  for (std::size_t i = 0; i < layout.fields.size() && i < values.size(); ++i)
    values[i] = ui.read_edit_field(static_cast<int>(i) + 1);
}

std::optional<int> read_fields_for_save(Toolbox& ui, const LoadWindowLayout& layout, std::span<std::string> values) {
  read_load_fields(ui, layout, values);
  const auto refused = refuse_unstorable(ui, layout.fields, values);
  if (!refused) return std::nullopt;
  // refuse_unstorable gives a 0-based table index; adding 1 turns it into the edit handle, so
  // index 2 becomes field 3.
  return static_cast<int>(*refused) + 1;
}

void show_record_fields(std::span<const RecordField> fields, std::span<const std::uint8_t> record,
                        std::span<std::string> values) {
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) values[i] = shown_text(fields[i], record);
}

void store_record_fields(std::span<const RecordField> fields, std::span<const std::string> values,
                         std::span<std::uint8_t> record) {
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) store_text(fields[i], values[i], record);
}

}  // namespace brax
