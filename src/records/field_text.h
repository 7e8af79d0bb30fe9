#pragma once
// How a stored field and the text a screen shows of it turn into each
// other: the shown text, the stored text, and what fits. The toolbox's
// forms bind these to edit fields; the records know nothing of boxes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "common/record_layout.h"

namespace brax {

// How a field's text and its stored record field turn into each other.
enum class FieldConversion : std::uint8_t {
  // Fixed-length text: shown without trailing blanks and ending at its
  // first zero byte; stored cut to the field's width and blank-padded.
  kText,
  // Money shown nowhere in the field (it starts empty; the screen shows the
  // amount itself). A text typed there is stored as the amount it reads
  // (money_from_text); a field left or made empty keeps the stored amount
  // (0 for a record that did not exist).
  kMoney,
  // Money shown as its decimal text (money_as_text: " 0", " 12.5"), stored
  // as the amount it reads.
  kCostText,
  // The same, but a zero cost shows as an empty field (a cost still to be
  // typed); an empty field stores 0.
  kCostTextOrEmpty,
  // A whole-number count (16 or 32 bits) shown as " 5" or "-5" (without
  // the blank when the digits alone fill the shown width), stored rounded
  // with halves to even.
  kCount,
};

// Whether the record a form is opened on was in the file.
enum class RecordOrigin : std::uint8_t {
  kStored,  // read from the file: unchanged fields keep their bytes
  kNew,     // read past the end or a new record: every field is written
};

// Whether a text typed into a field can be stored as what it reads. A
// text field takes anything; an amount or a count only a number (or
// nothing) that its stored field can hold.
enum class Storable : std::uint8_t { kYes, kNotANumber, kTooLarge };

// Whether `conversion` can be applied to a field of `stored`'s kind and width.
bool conversion_fits(const FieldSpec& stored, FieldConversion conversion);

// True when a text of `max_length` characters typed for the field fits
// what the record keeps (only text fields are cut).
constexpr bool typing_fits(const FieldSpec& stored, FieldConversion conversion, int max_length) {
  return conversion != FieldConversion::kText || max_length <= stored.width;
}

// The kind of number a field reads, for the alert that refuses one.
constexpr NumberKind number_kind(FieldConversion conversion) {
  return conversion == FieldConversion::kCount ? NumberKind::kCount : NumberKind::kAmount;
}

// The text the field is shown as in `shown_width` cells.
std::string shown_text(const FieldSpec& stored, FieldConversion conversion, int shown_width,
                       std::span<const std::uint8_t> record);
// Converts `text` as typed into the record field (no memory of the stored
// bytes). A text that cannot be stored (see storable) leaves the field's
// bytes as they are: it is never written as another number.
void store_text(const FieldSpec& stored, FieldConversion conversion, std::string_view text,
                std::span<std::uint8_t> record);
Storable storable(const FieldSpec& stored, FieldConversion conversion, std::string_view text);

// One field back into the record: a text still as it was shown from a
// stored record (or an amount field left empty) keeps `kept` exactly;
// anything else, and every field of a new record (`kept` empty), is
// converted.
void store_edited_text(const FieldSpec& stored, FieldConversion conversion, std::string_view text,
                       std::string_view opened_text, std::span<const std::uint8_t> kept,
                       std::span<std::uint8_t> record);

}  // namespace brax
