#pragma once
// What a printout becomes on its way to the system print spooler: plain
// UTF-8 text, as a dot-matrix printer would have put the bytes on paper.
// Raw printer ports never see this; they get the printout's own bytes.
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

}  // namespace brax
