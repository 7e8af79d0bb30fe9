#pragma once
// One value of an imported row into its record field, by the rules the
// entry screens apply to what is typed: texts in code page 437 (with the
// nearest plain form of typographic characters) and no longer than the
// field keeps, amounts and counts by the typed-number reader. A value that
// cannot be stored is refused with the reason, never stored as something
// else.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/record_layout.h"

namespace brax {

// `utf8` as code page 437 bytes into `out`. False, with the reason in
// `why` ("has a character code page 437 lacks: ✓ (U+2713)"), when it is
// not UTF-8 or holds a character without a code page 437 form.
bool utf8_to_cp437(std::string_view utf8, std::string& out, std::string& why);

// Checks `utf8` for `field` and stores it there in `record`: a text cut to
// nothing and blank-padded, an amount or a count as the screens store what
// is typed (an empty value is 0). Returns the reason it cannot be stored,
// quoting the value ("\"1,5\" is not an amount"), or empty when stored.
std::string store_value(const FieldSpec& field, std::string_view utf8, std::span<std::uint8_t> record);
// The same with `scratch` for the code page 437 text, kept from call to call.
std::string store_value(const FieldSpec& field, std::string_view utf8, std::span<std::uint8_t> record,
                        std::string& scratch);

// `value` quoted for a message: in double quotes, at most 40 characters.
std::string quoted_value(std::string_view value);

}  // namespace brax
