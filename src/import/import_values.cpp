/*
 * Turns one imported UTF-8 value into the bytes of a record field, or into a message saying why it
 * cannot be stored. Text first becomes code page 437, using the exact mapping or else a nearest
 * plain form. Texts are then checked against the field width. Amounts are tried with the money
 * reader, and counts and unread amounts go through storable before store_text writes them. Every
 * refusal starts with the value quoted by quoted_value.
 */
#include "import/import_values.h"

#include <algorithm>
#include <cstdio>

#include "common/cp437.h"
#include "common/money.h"
#include "common/nearest_cp437.h"
#include "records/field_text.h"

namespace brax {

// On failure, `out` keeps what was converted before the bad character and `why` holds the reason.
bool utf8_to_cp437(std::string_view utf8, std::string& out, std::string& why) {
  out.clear();
  // Plain printable ASCII is the same bytes in code page 437.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    out.assign(utf8);
    return true;
  }
  while (!utf8.empty()) {
    const Utf8Char c = decode_utf8(utf8);
    // A length of 0 is how decode_utf8 reports bytes it cannot read; without this check,
    // remove_prefix(0) would never shrink `utf8`.
    if (c.length == 0) {
      why = "is not UTF-8 text";
      return false;
    }
    const std::string_view character = utf8.substr(0, c.length);
    utf8.remove_prefix(c.length);
    // An exact code page 437 byte wins; only a character without one is tried for a nearest form,
    // which is appended as a whole string.
    if (const auto byte = unicode_to_cp437(c.ch)) {
      out += static_cast<char>(*byte);
      continue;
    }
    if (const std::string_view nearest = nearest_cp437_form(c.ch); !nearest.empty()) {
      out += nearest;
      continue;
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.ch));
    // A tab with no mapping gives "holds a control character (U+0009)"; other characters appear in
    // the message as they were written.
    why = c.ch < 0x20 ? std::string("holds a control character (") + code + ")"
                      : "has a character code page 437 lacks: " + std::string(character) + " (" + code + ")";
    return false;
  }
  return true;
}

std::string quoted_value(std::string_view value) {
  // The limit counts bytes, not characters: 39 ASCII bytes then é (two bytes) cut at 40 would end
  // on é's first byte, so the loop drops it and leaves 39 bytes and a closing ...".
  constexpr std::size_t kMost = 40;
  std::string shown(value.substr(0, kMost));
  // Never cut a character in two.
  while (!shown.empty() && shown.size() < value.size() && (static_cast<unsigned char>(value[shown.size()]) & 0xC0) == 0x80)
    shown.pop_back();
  return "\"" + shown + (shown.size() < value.size() ? "...\"" : "\"");
}

std::string store_value(const FieldSpec& field, std::string_view utf8, std::span<std::uint8_t> record) {
  std::string text;
  return store_value(field, utf8, record, text);
}

std::string store_value(const FieldSpec& field, std::string_view utf8, std::span<std::uint8_t> record,
                        std::string& scratch) {
  // Plain printable ASCII is its own code page 437 text: no copy.
  std::string_view text = utf8;
  if (!std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    std::string why;
    if (!utf8_to_cp437(utf8, scratch, why)) return quoted_value(utf8) + " " + why;
    // `text` now points into `scratch`, so it stays valid only until `scratch` is next written.
    text = scratch;
  }
  switch (field.kind) {
    case FieldKind::kText:
      // The width is compared with the code page 437 length, one byte per character, not the UTF-8
      // length.
      if (text.size() > static_cast<std::size_t>(field.width))
        return quoted_value(utf8) + " is longer than the " + std::to_string(field.width) +
               " characters the field keeps";
      store_text(field, FieldConversion::kText, text, record);
      return {};
    case FieldKind::kMoney:
    case FieldKind::kInt16:
    case FieldKind::kInt32: {
      const bool amount = field.kind == FieldKind::kMoney;
      const FieldConversion conversion = amount ? FieldConversion::kCostTextOrEmpty : FieldConversion::kCount;
      // The reading of an amount as the screens store it, once; the reason
      // only for one that cannot be stored.
      if (amount) {
        // When the money reader takes the text it is written directly; otherwise storable below
        // supplies the reason, or the text is stored through store_text as a cost.
        if (const auto money = money_from_text(text)) {
          write_money(field_bytes(record, field), *money);
          return {};
        }
      }
      switch (storable(field, conversion, text)) {
        case Storable::kYes: break;
        case Storable::kNotANumber: return quoted_value(utf8) + (amount ? " is not an amount" : " is not a whole number");
        case Storable::kTooLarge:
          return quoted_value(utf8) + (amount ? " is beyond the largest amount the field keeps"
                                              : " is beyond the largest count the field keeps");
      }
      store_text(field, conversion, text, record);
      return {};
    }
    // Reserved fields take nothing and report nothing.
    case FieldKind::kReserved: break;
  }
  return {};
}

}  // namespace brax
