#include "import/import_values.h"

#include <cstdio>

#include "common/cp437.h"
#include "common/nearest_cp437.h"
#include "records/field_text.h"

namespace brax {

bool utf8_to_cp437(std::string_view utf8, std::string& out, std::string& why) {
  out.clear();
  while (!utf8.empty()) {
    const Utf8Char c = decode_utf8(utf8);
    if (c.length == 0) {
      why = "is not UTF-8 text";
      return false;
    }
    const std::string_view character = utf8.substr(0, c.length);
    utf8.remove_prefix(c.length);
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
    why = c.ch < 0x20 ? std::string("holds a control character (") + code + ")"
                      : "has a character code page 437 lacks: " + std::string(character) + " (" + code + ")";
    return false;
  }
  return true;
}

std::string quoted_value(std::string_view value) {
  constexpr std::size_t kMost = 40;
  std::string shown(value.substr(0, kMost));
  // Never cut a character in two.
  while (!shown.empty() && shown.size() < value.size() && (static_cast<unsigned char>(value[shown.size()]) & 0xC0) == 0x80)
    shown.pop_back();
  return "\"" + shown + (shown.size() < value.size() ? "...\"" : "\"");
}

std::string store_value(const FieldSpec& field, std::string_view utf8, std::span<std::uint8_t> record) {
  std::string text, why;
  if (!utf8_to_cp437(utf8, text, why)) return quoted_value(utf8) + " " + why;
  switch (field.kind) {
    case FieldKind::kText:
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
    case FieldKind::kReserved: break;
  }
  return {};
}

}  // namespace brax
