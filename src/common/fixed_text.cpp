/*
 * Writes text into fixed-width byte fields, cut and blank-padded, and reads it back for a screen
 * by cutting at the first zero byte, then dropping trailing blanks.
 */
#include "common/fixed_text.h"

#include <algorithm>

namespace brax {

void write_fixed_text(std::span<std::uint8_t> field, std::string_view text) {
  const std::size_t kept = std::min(field.size(), text.size());
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), kept, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(kept), field.end(), std::uint8_t{' '});
}

std::string_view fixed_text_raw(std::span<const std::uint8_t> field) {
  return {reinterpret_cast<const char*>(field.data()), field.size()};
}

std::string_view strip_trailing_blanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  // Empty or all-blank text has no non-blank, so npos yields an empty view.
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view text_before_zero(std::string_view text) {
  // Without a zero byte, npos and min keep the whole text.
  return text.substr(0, std::min(text.find('\0'), text.size()));
}

std::string fixed_text_shown(std::span<const std::uint8_t> field) {
  return std::string(strip_trailing_blanks(text_before_zero(fixed_text_raw(field))));
}

}  // namespace brax
