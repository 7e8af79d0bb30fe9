/*
 * Builds the data screens' forms and reads them back: it draws labels and boxes, gives fields the
 * names that alerts use, shows the alert that refuses a number, and keeps a RecordForm's baseline
 * per field. A RecordForm is opened or filled from a record (remember sets the baseline), edited
 * in the caller's event loop, checked by refuse_unstorable before a save, written back by store,
 * and given a new baseline by saved. Unchanged fields of a stored record go back with their
 * original bytes. Edited fields, and every field of a new record, are converted through
 * store_edited_text.
 */
#include "ui/form.h"

#include <algorithm>
#include <stdexcept>

#include "common/numbers.h"

namespace brax {

// The count is added only for a number inside 1..count, and only when the longer text fits in
// `room`. With the default count of 0, or a number past count (a new record), the text stays
// without it.
std::string record_number_text(std::int64_t number, std::int64_t count, int room) {
  std::string text = "Rec#" + number_as_printed(number);
  if (number < 1 || number > count) return text;
  const std::string with_count = text + "of" + number_as_printed(count);
  return static_cast<int>(with_count.size()) <= room ? with_count : text;
}

void open_form_field(Toolbox& ui, int handle, const FormField& field, std::string_view text) {
  // The box first: a label may sit on its top line.
  ui.draw_window_box(field.box.row1, field.box.col1, field.box.row2, field.box.col2);
  ui.locate_in_window(field.label_at.row, field.label_at.col);
  ui.print_in_window(kPrintCut, field.label);
  ui.open_edit_field(handle, text, field.at.row, field.at.col, 0, 0, field.width, field.max_length);
  ui.name_edit_field(handle, field_name(field));
}

std::vector<FieldSpec> stored_fields(std::span<const RecordField> fields) {
  std::vector<FieldSpec> out;
  out.reserve(fields.size());
  for (const RecordField& f : fields) out.push_back(f.stored);
  return out;
}

// The explicit name wins over the label. Leading blanks are stripped, then trailing blanks and
// colons, so a label " Name: " gives "Name". An all-blank text gives an empty name.
std::string field_name(const FormField& field) {
  std::string_view name = field.name ? field.name : field.label;
  const auto first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  name.remove_prefix(first);
  // When only blanks and colons are left, find_last_not_of returns npos and npos + 1 wraps to 0,
  // so the name becomes empty.
  name = name.substr(0, name.find_last_not_of(" :") + 1);
  return std::string(name);
}

void show_refused_number(Toolbox& ui, std::string_view name, std::string_view text, NumberKind kind,
                         Storable why) {
  struct Words {
    const char* what;
    const char* example;
  };
  // Any kind other than amount or count gets the pounds wording.
  const Words words = kind == NumberKind::kAmount  ? Words{"an amount", "Type it as 1250 or 1,250.00."}
                      : kind == NumberKind::kCount ? Words{"a count", "Type it as 12 or 1,250."}
                                                   : Words{"a number of pounds", "Type it as 25 or 25 lbs."};
  // The text as typed, without the blanks around it; a "|" would break the
  // alert into lines, so such a text is not repeated.
  const auto first = text.find_first_not_of(' ');
  std::string_view typed = first == std::string_view::npos ? std::string_view() : text.substr(first);
  // On an empty view, npos + 1 wraps to 0 and the view stays empty.
  typed = typed.substr(0, typed.find_last_not_of(' ') + 1);
  std::string line = std::string(name);
  if (typed.find('|') == std::string_view::npos) line += ": " + std::string(typed);
  std::string hint;
  // A value that is too large gets no example line. Any other refusal says what the field is not
  // and how to type it.
  if (why == Storable::kTooLarge) {
    line += " is too large to keep.";
  } else {
    line += " is not " + std::string(words.what) + ".";
    hint = words.example;
  }
  // Centred, as wide as the text needs and never wider than the screen.
  const int width = std::clamp(static_cast<int>(std::max(line.size(), hint.size())) + 4, 30, 78);
  const int col1 = 2 + (78 - width) / 2;
  const int rows = hint.empty() ? 2 : 3;
  ui.show_alert(kPrintCenter, hint.empty() ? line : line + "|" + hint, 9, col1, 8 + rows, col1 + width - 1, "OK");
}

std::optional<std::size_t> refuse_unstorable(Toolbox& ui, std::span<const RecordField> fields,
                                             std::span<const std::string> texts) {
  // Only pairs present in both spans are checked. It stops at the first refused field, so at most
  // one alert is shown per call.
  for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i) {
    const Storable why = storable(fields[i], texts[i]);
    if (why == Storable::kYes) continue;
    show_refused_number(ui, field_name(fields[i].form), texts[i], number_kind(fields[i].conversion), why);
    return i;
  }
  return std::nullopt;
}

namespace {

// The single conversion path for both RecordForm::store and store_edited_texts. An empty `stored`
// span stands for a new record, which has no bytes to keep.
void store_field(const RecordField& f, const std::string& text, const std::string& opened_text,
                 std::span<const std::uint8_t> stored, std::span<std::uint8_t> record) {
  store_edited_text(f.stored, f.conversion, text, opened_text, stored, record);
}

}  // namespace

void store_edited_texts(std::span<const RecordField> fields, std::span<const std::string> texts,
                        std::span<const std::uint8_t> opened, RecordOrigin origin, std::span<std::uint8_t> record) {
  for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i) {
    const RecordField& f = fields[i];
    // The opened text is recomputed with shown_text, so it matches what the form showed only if
    // the field still shows the same record.
    const std::span<const std::uint8_t> stored =
        origin == RecordOrigin::kStored ? field_bytes(opened, f.stored) : std::span<const std::uint8_t>{};
    store_field(f, texts[i], shown_text(f, opened), stored, record);
  }
}

// The table is copied, so the form does not depend on the caller's storage. opened_ gets one slot
// per field. A field whose conversion does not fit its stored field, or whose max_length takes
// more than it keeps, throws logic_error.
RecordForm::RecordForm(std::span<const RecordField> fields, int first_handle)
    : fields_(fields.begin(), fields.end()), first_handle_(first_handle), opened_(fields.size()) {
  for (const RecordField& f : fields_) {
    if (!conversion_fits(f.stored, f.conversion)) throw std::logic_error("field " + std::string(f.stored.name) + " has the wrong conversion");
    if (!typing_fits_record(std::span(&f, 1)))
      throw std::logic_error("field " + std::string(f.stored.name) + " takes more than it keeps");
  }
}

// remember must run first: it sets the texts the fields open with, and the baseline that changed
// and store compare against.
void RecordForm::open(Toolbox& ui, std::span<const std::uint8_t> record, RecordOrigin origin) {
  remember(record, origin);
  for (std::size_t i = 0; i < fields_.size(); ++i) open_form_field(ui, handle(i), fields_[i].form, opened_[i].text);
}

// Only the edit fields are reopened, with no box or label, so this relies on open having drawn
// them in the current window.
void RecordForm::fill(Toolbox& ui, std::span<const std::uint8_t> record, RecordOrigin origin) {
  remember(record, origin);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const FormField& f = fields_[i].form;
    ui.open_edit_field(handle(i), opened_[i].text, f.at.row, f.at.col, 0, 0, f.width, f.max_length);
    ui.name_edit_field(handle(i), field_name(f));
  }
}

// Bytes are kept only for a stored record. For a new record they stay empty, which store and saved
// read as "convert every field".
void RecordForm::remember(std::span<const std::uint8_t> record, RecordOrigin origin) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    Opened& o = opened_[i];
    o.text = shown_text(fields_[i], record);
    o.bytes.clear();
    if (origin == RecordOrigin::kStored) {
      const auto b = field_bytes(record, fields_[i].stored);
      o.bytes.assign(b.begin(), b.end());
    }
  }
}

// Change is judged by text alone: typing the original text back makes the field unchanged again.
bool RecordForm::changed(const Toolbox& ui, std::size_t index) const {
  return ui.read_edit_field(handle(index)) != opened_[index].text;
}

bool RecordForm::changed(const Toolbox& ui) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (changed(ui, i)) return true;
  return false;
}

// The texts now in the fields become the baseline. Bytes are refreshed from the record just
// written, so a later store keeps them for untouched fields.
void RecordForm::saved(const Toolbox& ui, std::span<const std::uint8_t> record) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    Opened& o = opened_[i];
    o.text = ui.read_edit_field(handle(i));
    // A new record stays new: its fields are converted whatever they hold.
    if (o.bytes.empty()) continue;
    const auto b = field_bytes(record, fields_[i].stored);
    o.bytes.assign(b.begin(), b.end());
  }
}

// All texts are read first. The 0-based index of the refused field is turned into its edit field
// handle, so the caller can put the cursor there.
std::optional<int> RecordForm::refuse_unstorable(Toolbox& ui) const {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < fields_.size(); ++i) texts.push_back(ui.read_edit_field(handle(i)));
  const auto refused = brax::refuse_unstorable(ui, fields_, texts);
  if (!refused) return std::nullopt;
  return handle(*refused);
}

// Each field passes its own opened text and bytes. Bytes of `record` that no field covers are
// never written.
void RecordForm::store(const Toolbox& ui, std::span<std::uint8_t> record) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    store_field(fields_[i], ui.read_edit_field(handle(i)), opened_[i].text, opened_[i].bytes, record);
}

}  // namespace brax
