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

void SpoolerText::add(std::string_view printout, std::string& text) {
  for (const char ch : printout) {
    const auto byte = static_cast<std::uint8_t>(ch);
    if (after_form_feed_ && (byte == '\r' || byte == '\n')) {
      ++tail_;
    } else {
      after_form_feed_ = byte == '\f';
      tail_ = 0;
    }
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
}

std::string spooler_text(std::string_view printout) {
  std::string text;
  text.reserve(printout.size() + printout.size() / 8);
  SpoolerText spooler;
  spooler.add(printout, text);
  text.resize(text.size() - spooler.dropped_at_end());
  return text;
}

}  // namespace brax
