#include "export/export_text.h"

#include <cctype>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/cp437_utf8.h"

namespace brax {

void field_as_utf8(std::span<const std::uint8_t> field, std::string& out) {
  out.clear();
  append_cp437_as_utf8(out, strip_trailing_blanks(text_before_zero(fixed_text_raw(field))));
}

std::string field_as_utf8(std::span<const std::uint8_t> field) {
  std::string out;
  field_as_utf8(field, out);
  return out;
}

std::string amount_as_decimal(Money amount) {
  std::string text = money_as_text(amount);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string json_key(std::string_view title) {
  std::string key;
  bool gap = false;
  for (const char ch : title) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      if (gap && !key.empty()) key += '_';
      key += static_cast<char>(std::tolower(c));
      gap = false;
    } else {
      gap = true;
    }
  }
  return key;
}

std::string column_title(std::string_view field_name) {
  std::string title(field_name);
  if (!title.empty()) title.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(title.front())));
  return title;
}

}  // namespace brax
