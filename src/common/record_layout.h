#pragma once
// Record layouts as tables of (offset, width, kind), declared once per
// record type, and a fixed-size record buffer with typed field access.
// Screens and reports go through the named fields, never through offsets.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "common/money.h"

namespace brax {

enum class FieldKind : std::uint8_t {
  kText,      // fixed-length text
  kMoney,     // 8 bytes, see money.h
  kInt16,     // signed, little-endian
  kInt32,     // signed, little-endian
  kReserved,  // kept as read, never interpreted
};

struct FieldSpec {
  int offset;
  int width;
  FieldKind kind;
  std::string_view name;
  // A text field the program itself leaves as zero bytes (never written by
  // any screen), whose fill is therefore zero rather than blanks.
  bool zero_fill = false;
};

// Gives the bytes of `record` from `stored` on, which were never in the
// file and still hold the zeros they read as, their field's fill: blanks in
// a text field, zero in every other. Bytes that hold anything else (a value
// typed and converted) stay.
inline void fill_unstored(std::span<std::uint8_t> record, std::size_t stored, std::span<const FieldSpec> layout) {
  for (const FieldSpec& f : layout) {
    if (f.kind != FieldKind::kText || f.zero_fill) continue;
    const std::size_t begin = static_cast<std::size_t>(f.offset);
    const std::size_t end = std::min(begin + static_cast<std::size_t>(f.width), record.size());
    for (std::size_t i = std::max(begin, stored); i < end; ++i)
      if (record[i] == 0) record[i] = ' ';
  }
}

// The width a kind requires, or 0 when any width will do.
constexpr int required_width(FieldKind kind) {
  switch (kind) {
    case FieldKind::kMoney: return Money::kBytes;
    case FieldKind::kInt16: return 2;
    case FieldKind::kInt32: return 4;
    default: return 0;
  }
}

// True when the fields follow each other without gap or overlap from
// offset 0, each has a width its kind allows, and together they fill
// exactly `record_length` bytes. Used in a static_assert beside each table.
template <std::size_t N>
constexpr bool layout_is_valid(const std::array<FieldSpec, N>& fields, int record_length) {
  int at = 0;
  for (const FieldSpec& f : fields) {
    if (f.offset != at || f.width <= 0) return false;
    if (required_width(f.kind) != 0 && required_width(f.kind) != f.width) return false;
    at += f.width;
  }
  return at == record_length;
}

// The bytes of field `f` in `record`: the one checked way to take a
// field's bytes. A field outside the record is a table error, never a read
// or write past the buffer.
template <typename Byte>
std::span<Byte> field_bytes(std::span<Byte> record, const FieldSpec& f) {
  if (f.offset < 0 || f.width < 0 || static_cast<std::size_t>(f.offset) + static_cast<std::size_t>(f.width) > record.size())
    throw std::logic_error("field " + std::string(f.name) + " lies outside the record");
  return record.subspan(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width));
}
inline std::span<const std::uint8_t> field_bytes(std::span<const std::uint8_t> record, const FieldSpec& f) {
  return field_bytes<const std::uint8_t>(record, f);
}
inline std::span<std::uint8_t> field_bytes(std::span<std::uint8_t> record, const FieldSpec& f) {
  return field_bytes<std::uint8_t>(record, f);
}

// A signed little-endian whole number of 2 or 4 bytes, and its writing.
// The one decoder of stored counts.
inline std::int32_t read_little_endian(std::span<const std::uint8_t> b) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < b.size() && i < 4; ++i) v |= static_cast<std::uint32_t>(b[i]) << (8 * i);
  if (b.size() == 2) return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
  return static_cast<std::int32_t>(v);
}
inline void write_little_endian(std::span<std::uint8_t> b, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < b.size() && i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The bytes of one record, read and written whole.
template <int Length>
class FixedRecord {
 public:
  static constexpr int kLength = Length;

  std::array<std::uint8_t, Length> bytes{};

  std::span<std::uint8_t> field(const FieldSpec& f) { return field_bytes(std::span<std::uint8_t>(bytes), f); }
  std::span<const std::uint8_t> field(const FieldSpec& f) const {
    return field_bytes(std::span<const std::uint8_t>(bytes), f);
  }

  // Text as a screen shows it (fixed_text_shown).
  std::string text(const FieldSpec& f) const { return fixed_text_shown(field(f, FieldKind::kText)); }
  // Text exactly as stored.
  std::string_view raw_text(const FieldSpec& f) const { return fixed_text_raw(field(f)); }
  void set_text(const FieldSpec& f, std::string_view value) { write_fixed_text(field(f, FieldKind::kText), value); }

  Money money(const FieldSpec& f) const { return read_money(field(f, FieldKind::kMoney)); }
  void set_money(const FieldSpec& f, Money value) { write_money(field(f, FieldKind::kMoney), value); }

  std::int32_t int32(const FieldSpec& f) const { return read_little_endian(field(f, FieldKind::kInt32)); }
  void set_int32(const FieldSpec& f, std::int32_t value) { write_little_endian(field(f, FieldKind::kInt32), value); }
  std::int16_t int16(const FieldSpec& f) const {
    return static_cast<std::int16_t>(read_little_endian(field(f, FieldKind::kInt16)));
  }
  void set_int16(const FieldSpec& f, std::int16_t value) { write_little_endian(field(f, FieldKind::kInt16), value); }

 private:
  // A field of the wrong kind is a programming error, like one outside the
  // record (field_bytes).
  std::span<std::uint8_t> field(const FieldSpec& f, FieldKind kind) {
    if (f.kind != kind) throw std::logic_error("field " + std::string(f.name) + " used as another kind");
    return field(f);
  }
  std::span<const std::uint8_t> field(const FieldSpec& f, FieldKind kind) const {
    if (f.kind != kind) throw std::logic_error("field " + std::string(f.name) + " used as another kind");
    return field(f);
  }
};

}  // namespace brax
