#pragma once
// What the data screens' forms share: a labelled edit field in its
// single-line box, the moves from field to field, and a record form that
// opens a table of such fields from a stored record and reads them back.
//
//   constexpr FormField kName{.label = "Name:", .label_at = {2, 1}, .box = {1, 7, 3, 30},
//                             .at = {2, 8}, .width = 22, .max_length = 20};
//   open_form_field(ui, 1, kName, "Smith");
//   ...
//   case kEventTab: field = next_field(field, kFieldCount); break;
//   case kEventShiftTab: field = previous_field(field, kFieldCount); break;
//   case kEventEditClicked: field = clicked_field(ui); break;
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "common/record_layout.h"
#include "records/field_text.h"
#include "ui/toolbox.h"

namespace brax {

// A cell in window coordinates.
struct FormCell {
  int row = 0, col = 0;
};
// A single-line box in window coordinates, corners included.
struct FormBox {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
};

// One field of a form: where its label stands, the box drawn around the
// field, and the edit field inside it (`width` cells shown, `max_length`
// characters taken).
struct FormField {
  const char* label = "";
  FormCell label_at{};
  FormBox box{};
  FormCell at{};
  int width = 1, max_length = 1;
  // What alerts call the field; nullptr: its label without the colon.
  const char* name = nullptr;
};

// The name an alert gives the field.
std::string field_name(const FormField& field);

// A record's number as a window shows it on its border, "Rec# 4 ", and
// with the number of records where `room` cells allow it ("Rec# 4 of 11 ").
// A number past `count` (a new record) goes without it.
std::string record_number_text(std::int64_t number, std::int64_t count = 0, int room = 0);

// In the current window: draws the box, prints the label (it may sit on the
// box's top line) and opens edit field `handle` holding `text`, in the
// window's colours. A text longer than the field's maximum is kept whole
// (the field scrolls, arrows mark the hidden part) and takes no more
// typing until it is shorter than the maximum: shown text is never cut.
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

// A form field bound to a field of a stored record.
struct RecordField {
  FormField form;
  FieldSpec stored;
  FieldConversion conversion = FieldConversion::kText;
};

// True when no text field takes more typing than its record field keeps;
// asserted beside every table of record fields.
constexpr bool typing_fits_record(std::span<const RecordField> fields) {
  for (const RecordField& f : fields)
    if (!typing_fits(f.stored, f.conversion, f.form.max_length)) return false;
  return true;
}

// Whether a text typed into the field can be stored (records/field_text.h).
inline Storable storable(const RecordField& field, std::string_view text) {
  return storable(field.stored, field.conversion, text);
}

// The alert that refuses `text` typed into the field named `name`: what
// it is not and how to type it. Only the OK button; the caller keeps its
// window and puts the cursor in the field.
void show_refused_number(Toolbox& ui, std::string_view name, std::string_view text, NumberKind kind,
                         Storable why);

// Before a save: the first of `fields` (0-based) whose text in `texts`
// cannot be stored, after its alert; nothing when every one can.
std::optional<std::size_t> refuse_unstorable(Toolbox& ui, std::span<const RecordField> fields,
                                             std::span<const std::string> texts);

// A table of record fields in the current window, as edit fields
// `first_handle`, `first_handle` + 1, ... in table order. It remembers
// what each field was opened with, so that a field the user did not change
// goes back into the record with exactly the bytes it came from (zero
// bytes, blanks, a text longer than the field takes when typed) and only
// edited fields are converted.
//
//   RecordForm form(kFields);
//   form.open(ui, record.bytes, RecordOrigin::kStored);  // labels, boxes, fields
//   ... event loop ...
//   form.store(ui, record.bytes);                        // then write the record
class RecordForm {
 public:
  explicit RecordForm(std::span<const RecordField> fields, int first_handle = 1);

  // Draws every label and box and opens every field filled from `record`.
  void open(Toolbox& ui, std::span<const std::uint8_t> record, RecordOrigin origin);
  // Refills the fields (already drawn) from another record.
  void fill(Toolbox& ui, std::span<const std::uint8_t> record, RecordOrigin origin);
  // Reads every field back into `record`: unchanged fields of a stored
  // record get their stored bytes, all others are converted. Bytes of the
  // record that no field is bound to are left alone.
  void store(const Toolbox& ui, std::span<std::uint8_t> record) const;

  // The text field `index` (0-based, table order) was opened with, and
  // whether the user changed it since.
  const std::string& opened_text(std::size_t index) const { return opened_[index].text; }
  bool changed(const Toolbox& ui, std::size_t index) const;
  // Whether any field differs from what it was opened with (or last saved).
  bool changed(const Toolbox& ui) const;
  // After `record` was written from the fields as they stand: they count as
  // unchanged again, and a later store of a stored record keeps these bytes
  // for them (a new record's fields are still all converted).
  void saved(const Toolbox& ui, std::span<const std::uint8_t> record);
  // Before a save: the handle of the first field whose text cannot be
  // stored, after its alert; nothing when every field can be.
  std::optional<int> refuse_unstorable(Toolbox& ui) const;
  int handle(std::size_t index) const { return first_handle_ + static_cast<int>(index); }
  std::size_t size() const { return fields_.size(); }
  const RecordField& field(std::size_t index) const { return fields_[index]; }

 private:
  void remember(std::span<const std::uint8_t> record, RecordOrigin origin);

  struct Opened {
    std::string text;
    std::vector<std::uint8_t> bytes;  // empty for a new record
  };

  std::vector<RecordField> fields_;
  int first_handle_;
  std::vector<Opened> opened_;
};

// Texts carried away from a form's fields (as they stood when its window
// was left) back into `record`: a text still equal to what the field showed
// of the stored record `opened` keeps its stored bytes; any other, and every
// field of a new record, is converted.
void store_edited_texts(std::span<const RecordField> fields, std::span<const std::string> texts,
                        std::span<const std::uint8_t> opened, RecordOrigin origin, std::span<std::uint8_t> record);

// The record fields a table of form fields writes.
std::vector<FieldSpec> stored_fields(std::span<const RecordField> fields);

// The text a record field is shown as in its edit field.
inline std::string shown_text(const RecordField& field, std::span<const std::uint8_t> record) {
  return shown_text(field.stored, field.conversion, field.form.width, record);
}
// Converts `text` as typed into the record field (records/field_text.h).
inline void store_text(const RecordField& field, std::string_view text, std::span<std::uint8_t> record) {
  store_text(field.stored, field.conversion, text, record);
}

}  // namespace brax
