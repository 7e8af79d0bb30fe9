#pragma once
// What a printout becomes on its way to the system print spooler: plain
// UTF-8 text, as a dot-matrix printer would have put the bytes on paper.
// Raw printer ports never see this; they get the printout's own bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace brax {

// The printout's bytes by these rules, in this order:
//   1. what follows the last form feed, when it is only CR and LF, is
//      dropped (it would start an empty sheet);
//   2. a vertical tab becomes a line feed;
//   3. a zero byte, every other control byte except tab, LF, CR and form
//      feed, and 127 become a blank;
//   4. bytes 128-255 become the UTF-8 of their code page 437 character;
//   5. everything else is kept (CR LF line ends, form feeds between pages).
std::string spooler_text(std::string_view printout);

// The same, a piece at a time, for a printout too large to hold: add()
// appends the text of each piece (cut anywhere) to what came before, and
// the line ends after the last form feed are dropped at the end by cutting
// off the text's last dropped_at_end() bytes.
class SpoolerText {
 public:
  void add(std::string_view printout, std::string& text);
  // The CR and LF written since the last form feed, when nothing else was.
  std::uint64_t dropped_at_end() const { return tail_; }

 private:
  bool after_form_feed_ = false;
  std::uint64_t tail_ = 0;
};

}  // namespace brax
