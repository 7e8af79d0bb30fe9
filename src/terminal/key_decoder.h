#pragma once
// Bytes from a terminal in, keys and mouse actions out. Knows the common
// xterm, VT220, rxvt and Linux console key forms whatever TERM claims, and
// the xterm mouse reports (X10 and SGR). It does no I/O: the back end feeds
// it what it reads and tells it when the rest of a begun sequence is overdue.
// Its events do not depend on how the bytes were split across reads.
#include <string>
#include <string_view>
#include <vector>

#include "terminal/keys.h"

namespace brax {

class KeyDecoder {
 public:
  // How typed text beyond ASCII is encoded: UTF-8, or the encoding of the C
  // library's current locale (read with mbrtowc).
  enum class Text { kUtf8, kLocale };

  // How long a begun sequence waits for its rest: long enough for a loaded
  // machine or a slow link, short enough for a lone Esc to feel prompt.
  static constexpr int kSequenceWaitMs = 300;

  explicit KeyDecoder(Text text = Text::kUtf8) : text_(text) {}

  // Decodes `bytes` after those fed before, appending the finished events.
  void feed(std::string_view bytes, std::vector<InputEvent>& out);
  // True while a begun sequence or character waits for its rest.
  bool waiting() const { return !held_.empty() || skipping_; }
  // The rest did not come in time: a lone Esc is Esc, a cut character is
  // refused, a cut sequence is dropped.
  void expire(std::vector<InputEvent>& out);

 private:
  // Decodes one item at `at`; returns the bytes it took, or 0 when the item
  // is not complete yet (it then runs to the end of what is held).
  std::size_t decode_one(std::size_t at, std::vector<InputEvent>& out);
  std::size_t decode_escape(std::size_t at, std::vector<InputEvent>& out);
  std::size_t decode_sequence(std::size_t at, std::size_t esc_len, bool alt, std::vector<InputEvent>& out);
  std::size_t decode_text(std::size_t at, std::vector<InputEvent>& out);
  // Length of the character at `at`: 0 incomplete, -1 invalid.
  long char_length(std::size_t at, char32_t* ch) const;
  void finish_sequence(char intro, std::string_view params, char final_byte, bool alt,
                       std::vector<InputEvent>& out);
  void mouse(int code, int col, int row, bool release, bool sgr, std::vector<InputEvent>& out);

  Text text_;
  std::string held_;      // bytes of an unfinished item
  bool skipping_ = false;  // inside an over-long sequence, dropping it to its end
  bool left_down_ = false;  // an X10 release names no button: it ends a left press only
};

}  // namespace brax
