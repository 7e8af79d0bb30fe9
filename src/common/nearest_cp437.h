#pragma once
// Typographic characters that code page 437 lacks, as the plain forms a
// typewriter would have used: what word processors and spreadsheets put in
// place of quotes, dashes and ellipses ('’' for "'", '–' for "-", '…' for
// "..."). Text from outside the program goes through here before a
// character is refused.
#include <string_view>

namespace brax {

// The code page 437 text (one or more bytes, all printable ASCII) standing
// in for `ch`, or empty when there is none. Characters code page 437 has
// are not in the table: they are stored as themselves.
std::string_view nearest_cp437_form(char32_t ch);

// Decodes one UTF-8 character from the front of `text`: its code point and
// length, or length 0 for a malformed or overlong sequence, a surrogate or
// a code point beyond U+10FFFF.
struct Utf8Char {
  char32_t ch = 0;
  std::size_t length = 0;
};
Utf8Char decode_utf8(std::string_view text);

}  // namespace brax
