/*
 * Turns printout bytes into spooler text one byte at a time while counting the CR and LF bytes
 * that follow the latest form feed, so a caller working piece by piece can cut them off at the
 * end.
 */
#include "devices/spooler_text.h"

#include <cstdint>

#include "common/cp437.h"
#include "common/cp437_utf8.h"

namespace brax {

void SpoolerText::add(std::string_view printout, std::string& text) {
  for (const char ch : printout) {
    const auto byte = static_cast<std::uint8_t>(ch);
    // The count lasts across add() calls. "\f\r\n" leaves 2; any other byte, even another form
    // feed, resets it.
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
  // Each counted CR or LF added exactly one byte, so cutting that many removes them.
  text.resize(text.size() - spooler.dropped_at_end());
  return text;
}

}  // namespace brax
