#pragma once
// How stored values read in an export: text as the screens show it, in
// Unicode; amounts as plain decimals.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/money.h"

namespace brax {

// A stored text field as UTF-8: up to its first zero byte, trailing blanks
// dropped, each code page 437 byte as its Unicode character. Replaces `out`.
void field_as_utf8(std::span<const std::uint8_t> field, std::string& out);
std::string field_as_utf8(std::span<const std::uint8_t> field);

// An amount with at most four decimals and no trailing zeros, no blank in
// front: 1250.5, 0, -0.25.
std::string amount_as_decimal(Money amount);

// A column title as a JSON key: lower case, every run of other characters
// one underscore ("Serial number" -> "serial_number", "Trim-to length" ->
// "trim_to_length").
std::string json_key(std::string_view title);

// A field name from a record layout as a column title: first letter upper case.
std::string column_title(std::string_view field_name);

}  // namespace brax

namespace brax {

// A date as users type it, as ISO 8601 (YYYY-MM-DD): M/D/YY, M/D/YYYY and
// YYYY-MM-DD (months and days of one or two digits), a valid day of that
// month; two-digit years 00-29 are 20xx, 30-99 19xx. Anything else, a
// year or a month alone among them ("2018", "11/2020"), gives "".
std::string iso_date(std::string_view typed);

// The key a range-notes file was named from: its name without ".RNG", each
// "%XX" back to the byte it stands for, up to a zero byte, as UTF-8.
std::string range_note_key(std::string_view file_name);

}  // namespace brax
