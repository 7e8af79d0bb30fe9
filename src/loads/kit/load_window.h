#pragma once
// The drawing every load screen shares: a window with its title in the top
// border, "Rec#" and the record number on that border, units beside some
// fields, values shown but not edited, push buttons, and the edit fields
// of a table of record fields. Each screen brings its tables and keeps its
// own keys.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/form.h"
#include "ui/toolbox.h"

namespace brax {

// A fixed text in the window ("grains" after a weight, "in.").
struct LoadText {
  const char* text;
  FormCell at;
};

// A value a window prints in its labelled box without letting it be edited.
struct LoadShownValue {
  const char* label;
  FormCell label_at;
  FormBox box;
  FormCell value_at;
  const char* unit;
  FormCell unit_at;
};

struct LoadButton {
  int handle;
  const char* title;
  FormCell at;
};

struct LoadWindowLayout {
  int handle;
  WindowParams window;
  int title_col;       // the title on the top border at (0, title_col)
  FormCell number_at;  // "Rec#" and the number, at this screen cell
  std::span<const RecordField> fields;  // edit field handles 1..size, in this order
  std::span<const LoadText> texts;
  std::span<const LoadShownValue> shown;
  std::span<const LoadButton> buttons;
  int button_state = kButtonDefault;
  // "Rec#" in the window's own colours rather than the screen's.
  bool number_in_window_colours = false;
};

// Opens the window (replacing one with the same handle) and draws all but
// the edit fields: title, "Rec#" with `number` (and "of `count`" where it
// fits before the title; 0: the number alone), the fixed texts, the shown
// values from `shown_values`, the buttons in their default state.
void open_load_window(Toolbox& ui, const LoadWindowLayout& layout, std::string_view title, std::int32_t number,
                      std::span<const std::string> shown_values = {}, std::int32_t count = 0);

// Labels, boxes and edit fields 1..n holding `values`, one per field.
void open_load_fields(Toolbox& ui, const LoadWindowLayout& layout, std::span<const std::string> values);
// The edit fields' texts as they stand, one per field.
void read_load_fields(const Toolbox& ui, const LoadWindowLayout& layout, std::span<std::string> values);

// What a save reads: the edit fields' texts into `values`, then the
// handle of the first field whose text cannot be stored, after its alert
// (the caller keeps the window and puts the cursor there); nothing when
// every field can be stored.
std::optional<int> read_fields_for_save(Toolbox& ui, const LoadWindowLayout& layout, std::span<std::string> values);

// The question after a new load is saved: "Yes" for an empty entry on the
// next record, "No" to end the entry, Esc to stay where the saved load is.
enum class AddAnother { kYes, kNo, kStay };
AddAnother ask_add_another(Toolbox& ui);

// The texts a record's fields show, one per field of `fields`.
void show_record_fields(std::span<const RecordField> fields, std::span<const std::uint8_t> record,
                        std::span<std::string> values);
// Texts as typed into the record's fields, each by its conversion.
void store_record_fields(std::span<const RecordField> fields, std::span<const std::string> values,
                         std::span<std::uint8_t> record);

}  // namespace brax
