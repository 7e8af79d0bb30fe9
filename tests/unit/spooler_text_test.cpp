// The text the print spooler gets, byte for byte.
#include "devices/spooler_text.h"

#include <gtest/gtest.h>

#include <string>

namespace brax {
namespace {

using namespace std::string_literals;

// Each case pairs the bytes sent to the printer with the text the spooler must get.
TEST(SpoolerText, PrintoutsAsTheyComeOutOnPaper) {
  struct Case {
    const char* what;
    std::string printout, text;
  };
  // Traced from the cases: CR and LF after the last form feed are dropped, so "A\f\r\n\r\n\n\r"
  // gives "A\f". Vertical tab becomes LF and is kept. Code page 437 bytes become their Unicode
  // letters. NUL, other control bytes and 127 become blanks.
  const Case cases[] = {
      {"an empty printout", "", ""},
      {"a page without form feed", "LINE\r\n", "LINE\r\n"},
      {"the line end after the last form feed", "A\r\n\f\r\n", "A\r\n\f"},
      {"only CR and LF after it go", "A\f\r\n\r\n\n\r", "A\f"},
      {"text after the last form feed stays", "A\f\r\nB\r\n", "A\f\r\nB\r\n"},
      {"a form feed between pages stays", "A\r\n\f\r\nB\r\n\f\r\n", "A\r\n\f\r\nB\r\n\f"},
      {"a printout of a form feed alone", "\f\r\n", "\f"},
      {"the report's page break",
       "\r\n\r\nPAGE 1 \r\n\v\r\n\v\r\n\v\r\n\v\r\nROW\r\n\f\r\n",
       "\r\n\r\nPAGE 1 \r\n\n\r\n\n\r\n\n\r\n\n\r\nROW\r\n\f"},
      {"a vertical tab after the last form feed is no line end", "A\f\v", "A\f\n"},
      {"code page 437 letters and lines", "M\x81ller \x82t\x82 \xB0\xC4\xDB \xE1 \xFF|",
       "Müller été ░─█ ß \u00A0|"},
      {"zero bytes are blanks", "SERIAL\0\0\0\0X\r\n"s, "SERIAL    X\r\n"},
      {"a printout of zero bytes alone", std::string(20, '\0'), std::string(20, ' ')},
      {"other control bytes and 127 are blanks", "\x01\x07\x08\x0E\x1B\x1F\x7F|", "       |"},
      {"tab, CR, LF and printable ASCII stay", "\t !~09AZaz\r\n", "\t !~09AZaz\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spooler_text(c.printout), c.text) << c.what;
    // A piece at a time, cut at every place into two, and a byte at a time.
    for (std::size_t cut = 0; cut <= c.printout.size(); ++cut) {
      // SpoolerText keeps its state across add calls, so the text must not depend on where the
      // input is split.
      SpoolerText pieces;
      std::string text;
      pieces.add(std::string_view(c.printout).substr(0, cut), text);
      pieces.add(std::string_view(c.printout).substr(cut), text);
      // text may end with bytes that turned out to follow the last form feed, and dropped_at_end
      // counts them so the caller cuts them off.
      text.resize(text.size() - pieces.dropped_at_end());
      EXPECT_EQ(text, c.text) << c.what << ", cut at " << cut;
    }
    SpoolerText bytes;
    std::string text;
    // One byte at a time is the finest split: a form feed and each line end after it arrive in
    // separate calls.
    for (const char ch : c.printout) bytes.add(std::string_view(&ch, 1), text);
    text.resize(text.size() - bytes.dropped_at_end());
    EXPECT_EQ(text, c.text) << c.what << ", a byte at a time";
  }
}

}  // namespace
}  // namespace brax
