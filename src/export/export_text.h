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
