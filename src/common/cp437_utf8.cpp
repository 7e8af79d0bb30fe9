#include "common/cp437_utf8.h"

#include "common/cp437.h"

namespace brax {

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Code page 437 reaches no further than the basic plane.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void append_cp437_as_utf8(std::string& out, std::string_view bytes) {
  for (const char ch : bytes) {
    const auto byte = static_cast<std::uint8_t>(ch);
    // Printable ASCII is itself; everything else goes through the table.
    if (byte >= 0x20 && byte < 0x7F)
      out += ch;
    else
      append_utf8(out, cp437_to_unicode(byte));
  }
}

}  // namespace brax
