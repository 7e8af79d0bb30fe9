#pragma once
// The drawing every load screen shares: a window with its title in the top
// border, "Rec#" and the record number on that border, labelled and boxed
// edit fields from a table, values shown but not edited, push buttons.
// Each screen brings its tables and keeps its own keys.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/record_layout.h"
#include "loads/cartridge_load_record.h"
#include "ui/form.h"
#include "ui/toolbox.h"

namespace brax {

// How a field's text goes into its record field and comes back.
enum class LoadValue : std::uint8_t {
  kText,   // cut and blank-padded
  kCount,  // a 32-bit count, shown " 12", typed by the leading-number rule
};

// One edit field: where it stands, the unit printed beside it ("grains",
// "in."), and the record field it fills.
struct LoadField {
  FormField form;
  const char* unit;  // nullptr: none
  int unit_row, unit_col;
  FieldSpec stored;
  LoadValue value;
};

// A value a window prints in its box without letting it be edited.
struct LoadShownValue {
  const char* label;
  int label_row, label_col;
  int box_row1, box_col1, box_row2, box_col2;
  int value_row, value_col;
  const char* unit;
  int unit_row, unit_col;
};

struct LoadButton {
  int handle;
  const char* title;
  int row, col;
};

struct LoadWindowLayout {
  int handle;
  WindowParams window;
  int title_col;         // the title on the top border at (0, title_col)
  int number_row;        // "Rec#" and the number, at this screen cell
  int number_col;
  std::span<const LoadField> fields;  // edit field handles 1..size, in this order
  std::span<const LoadShownValue> shown;
  std::span<const LoadButton> buttons;
};

// Opens the window (replacing one with the same handle) and draws it:
// title, "Rec#" with `number`, the shown values from `shown_texts`, then
// the fields holding `texts` (one per field) and the buttons in their
// default state.
void open_load_window(Toolbox& ui, const LoadWindowLayout& layout, std::string_view title, std::int32_t number,
                      std::span<const std::string> texts, std::span<const std::string> shown_texts = {});

// The edit fields' texts as they stand, one per field.
void read_load_window(const Toolbox& ui, const LoadWindowLayout& layout, std::span<std::string> texts);

// The texts a record's fields show, one per field.
template <int Length>
void show_load_fields(const FixedRecord<Length>& record, std::span<const LoadField> fields,
                      std::span<std::string> texts) {
  for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i)
    texts[i] = fields[i].value == LoadValue::kCount ? count_text(record.int32(fields[i].stored))
                                                    : record.text(fields[i].stored);
}

// Typed texts into a record's fields: texts cut and padded, counts converted.
template <int Length>
void store_load_fields(std::span<const LoadField> fields, std::span<const std::string> texts,
                       FixedRecord<Length>& record) {
  for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i) {
    if (fields[i].value == LoadValue::kCount)
      record.set_int32(fields[i].stored, count_from_text(texts[i]));
    else
      record.set_text(fields[i].stored, texts[i]);
  }
}

}  // namespace brax
