/*
 * Converts one record field between its stored bytes and the text an edit field shows, picking the
 * rule by FieldConversion. shown_text fills a field when a form opens, storable checks typed text
 * before it is accepted, and store_edited_text writes it back, either copying the kept bytes or
 * calling store_text. Every path goes through bound_bytes, so a table entry with no width throws a
 * logic_error rather than being read or written.
 */
#include "records/field_text.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "common/fixed_text.h"
#include "common/money.h"

namespace brax {

namespace {

// A field a form binds has bytes: an empty one is a table error too.
template <typename Byte>
std::span<Byte> bound_bytes(std::span<Byte> record, const FieldSpec& f) {
  // Only a positive width passes, so every conversion below gets at least one byte to read or
  // write.
  if (f.width <= 0) throw std::logic_error("field " + std::string(f.name) + " lies outside the record");
  return field_bytes(record, f);
}

// Any width other than 2 is held to the 32-bit range. For example, 40000 fails for a 2-byte field
// but fits a 4-byte one.
bool count_fits(std::size_t bytes, std::int64_t n) {
  if (bytes == 2) return n >= std::numeric_limits<std::int16_t>::min() && n <= std::numeric_limits<std::int16_t>::max();
  return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

// Money conversions need exactly Money::kBytes, and counts need the width that matches their 16-
// or 32-bit kind, so a form can reject a mismatched binding before any bytes are read.
bool conversion_fits(const FieldSpec& stored, FieldConversion conversion) {
  switch (conversion) {
    case FieldConversion::kText:
      return stored.kind == FieldKind::kText;
    case FieldConversion::kMoney:
    case FieldConversion::kCostText:
    case FieldConversion::kCostTextOrEmpty:
      return stored.kind == FieldKind::kMoney && stored.width == Money::kBytes;
    case FieldConversion::kCount:
      return (stored.kind == FieldKind::kInt16 && stored.width == 2) ||
             (stored.kind == FieldKind::kInt32 && stored.width == 4);
  }
  // Reached only for a value outside the listed enumerators.
  return false;
}

std::string shown_text(const FieldSpec& stored, FieldConversion conversion, int shown_width,
                       std::span<const std::uint8_t> record) {
  // The field is bound before the switch, so even kMoney, which shows nothing, throws on a bad
  // table entry.
  const auto bytes = bound_bytes(record, stored);
  switch (conversion) {
    case FieldConversion::kText:
      return fixed_text_shown(bytes);
    case FieldConversion::kMoney:
      return {};
    case FieldConversion::kCostText:
      return money_as_text(read_money(bytes));
    case FieldConversion::kCostTextOrEmpty: {
      const Money cost = read_money(bytes);
      // Only an exact zero amount shows empty; any non-zero amount, however small, is written out.
      return cost == Money{} ? std::string() : money_as_text(cost);
    }
    case FieldConversion::kCount: {
      // Every digit shows: the sign's blank goes when the digits alone fill the field.
      std::string text = count_as_text(read_little_endian(bytes));
      // For example, with shown_width 2, a text " 12" is three characters and starts with a blank,
      // so it becomes "12". A text that already fits keeps its blank.
      if (static_cast<int>(text.size()) > shown_width && text.front() == ' ') text.erase(0, 1);
      return text;
    }
  }
  return {};
}

void store_text(const FieldSpec& stored, FieldConversion conversion, std::string_view text,
                std::span<std::uint8_t> record) {
  const auto bytes = bound_bytes(record, stored);
  switch (conversion) {
    case FieldConversion::kText:
      write_fixed_text(bytes, text);
      break;
    case FieldConversion::kMoney:
    case FieldConversion::kCostText:
    case FieldConversion::kCostTextOrEmpty:
      // A text that money_from_text cannot read leaves the stored amount untouched.
      if (const auto amount = money_from_text(text)) write_money(bytes, *amount);
      break;
    case FieldConversion::kCount: {
      const auto n = typed_whole_number(text, NumberKind::kCount);
      // The range check uses the bound field's own size, so a 2-byte field never receives a value
      // outside 16 bits.
      if (n && count_fits(bytes.size(), *n)) write_little_endian(bytes, static_cast<std::int32_t>(*n));
      break;
    }
  }
}

// Mirrors store_text's checks, so any text reported kYes is one that store_text will actually
// write.
Storable storable(const FieldSpec& stored, FieldConversion conversion, std::string_view text) {
  if (conversion == FieldConversion::kText) return Storable::kYes;
  const NumberKind kind = number_kind(conversion);
  // A text that reads as no number at all is reported before any range check.
  if (read_typed_number(text, kind).reading == TypedNumber::Reading::kRefused) return Storable::kNotANumber;
  if (conversion == FieldConversion::kCount) {
    const auto n = typed_whole_number(text, kind);
    return n && count_fits(static_cast<std::size_t>(stored.width), *n) ? Storable::kYes : Storable::kTooLarge;
  }
  return money_from_text(text) ? Storable::kYes : Storable::kTooLarge;
}

void store_edited_text(const FieldSpec& stored, FieldConversion conversion, std::string_view text,
                       std::string_view opened_text, std::span<const std::uint8_t> kept,
                       std::span<std::uint8_t> record) {
  // An emptied kMoney field never goes through store_text: it either keeps the stored amount or
  // becomes zero.
  const bool money_left_empty = conversion == FieldConversion::kMoney && text.empty();
  // Copies kept.size() bytes into the field, so `kept` must be no longer than the field. An empty
  // `kept`, as for a new record, always falls through to conversion.
  if (!kept.empty() && (text == opened_text || money_left_empty))
    std::copy(kept.begin(), kept.end(), bound_bytes(record, stored).begin());
  else if (money_left_empty)
    write_money(bound_bytes(record, stored), Money{});
  else
    store_text(stored, conversion, text, record);
}

}  // namespace brax
