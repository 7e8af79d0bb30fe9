#pragma once
// Fixed-length text fields: exactly their width in bytes, one byte per
// character (code page 437), left-aligned and blank-padded.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brax {

// Writes `text` into `field`: cut to the field's width, padded with blanks.
void write_fixed_text(std::span<std::uint8_t> field, std::string_view text);

// The field's bytes exactly as stored (blanks and zero bytes included), for
// printouts that send fields unchanged.
std::string_view fixed_text_raw(std::span<const std::uint8_t> field);

std::string_view strip_trailing_blanks(std::string_view text);
// The text up to (not including) its first zero byte.
std::string_view text_before_zero(std::string_view text);

// A field as a screen shows it: the text ends at its first zero byte and
// trailing blanks are removed, so a field of zero bytes (read past the end
// of a file) shows as empty.
std::string fixed_text_shown(std::span<const std::uint8_t> field);

}  // namespace brax
