#include "devices/spooler_text.h"

#include <cstdint>

#include "ui/cp437.h"

namespace brax {
namespace {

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

}  // namespace

std::string spooler_text(std::string_view printout) {
  const auto last_form_feed = printout.rfind('\f');
  if (last_form_feed != std::string_view::npos &&
      printout.find_first_not_of("\r\n", last_form_feed + 1) == std::string_view::npos)
    printout.remove_suffix(printout.size() - last_form_feed - 1);

  std::string text;
  text.reserve(printout.size() + printout.size() / 8);
  for (const char ch : printout) {
    const auto byte = static_cast<std::uint8_t>(ch);
    if (byte == '\v')
      text += '\n';
    else if (byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f')
      text += ch;
    else if (byte < 0x20 || byte == 0x7F)
      text += ' ';
    else if (byte >= 0x80)
      append_utf8(text, cp437_to_unicode(byte));
    else
      text += ch;
  }
  return text;
}

}  // namespace brax
