// The key decoder: byte sequences of common terminals and the events they
// give, in one read, split across reads, byte by byte, and in bursts.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace brax {
namespace {

std::string describe(const InputEvent& ev) {
  const std::string at = std::string("(") + std::to_string(ev.row) + "," + std::to_string(ev.col) + ")";
  switch (ev.type) {
    case InputEvent::Type::MouseDown: return "press" + at;
    case InputEvent::Type::MouseUp: return "release" + at;
    case InputEvent::Type::WheelUp: return "wheel-up" + at;
    case InputEvent::Type::WheelDown: return "wheel-down" + at;
    case InputEvent::Type::Terminate: return "terminate";
    case InputEvent::Type::Key: break;
  }
  const int k = ev.key;
  if (k >= 32 && k < 127) return std::string(1, static_cast<char>(k));
  if (k > 127 && k <= 255) return "cp" + std::to_string(k);
  if (k >= kKeyF1 && k < kKeyF1 + 12) return std::string("F") + std::to_string(k - kKeyF1 + 1);
  if (k >= kKeyAltA && k < kKeyAltA + 26) return std::string("Alt+") + static_cast<char>('a' + k - kKeyAltA);
  if (k >= kKeyCtrlA && k < kKeyCtrlA + 26) return std::string("Ctrl+") + static_cast<char>('a' + k - kKeyCtrlA);
  switch (k) {
    case kKeyEnter: return "Enter";
    case kKeyTab: return "Tab";
    case kKeyBackTab: return "BackTab";
    case kKeyEsc: return "Esc";
    case kKeyBackspace: return "Backspace";
    case kKeyDelete: return "Delete";
    case kKeyInsert: return "Insert";
    case kKeyUp: return "Up";
    case kKeyDown: return "Down";
    case kKeyLeft: return "Left";
    case kKeyRight: return "Right";
    case kKeyHome: return "Home";
    case kKeyEnd: return "End";
    case kKeyPgUp: return "PgUp";
    case kKeyPgDn: return "PgDn";
    case kKeyUntypable: return "untypable";
    default: return "key" + std::to_string(k);
  }
}

std::string describe(const std::vector<InputEvent>& events) {
  std::string out;
  for (const auto& ev : events) {
    if (!out.empty()) out += ' ';
    out += describe(ev);
  }
  return out;
}

// The events of `bytes` read at once, then the wait for more running out.
std::string decode(const std::string& bytes, KeyDecoder::Text text = KeyDecoder::Text::kUtf8) {
  KeyDecoder d(text);
  std::vector<InputEvent> out;
  d.feed(bytes, out);
  d.expire(out);
  return describe(out);
}

struct Case {
  const char* name;
  std::string bytes;
  const char* events;
};

const Case kCases[] = {
    // Plain keys and text.
    {"letters", "aZ 9~", "a Z   9 ~"},
    {"controls", "\t\r\n\x7f\x08", "Tab Enter Enter Backspace Backspace"},
    {"ctrl letters", "\x01\x0c\x1a", "Ctrl+a Ctrl+l Ctrl+z"},
    {"utf-8 text in code page 437", "\xc3\xa9\xe2\x96\x91", "cp130 cp176"},
    {"utf-8 outside code page 437", "A\xe2\x9c\x93" "B", "A untypable B"},  // a check mark
    // Typographic characters, pasted from a word processor, in their plain form.
    {"curly quotes", "\xe2\x80\x98" "a\xe2\x80\x99\xe2\x80\x9c" "b\xe2\x80\x9d", "' a ' \" b \""},
    {"dashes", "1\xe2\x80\x93" "2\xe2\x80\x94" "3", "1 - 2 - 3"},
    {"ellipsis", "a\xe2\x80\xa6", "a . . ."},
    {"no-break space", "1\xc2\xa0" "2", "1   2"},
    {"euro sign", "\xe2\x82\xac" "5", "E U R 5"},
    {"broken utf-8 keeps the rest", "A\xe9" "BCD", "A untypable B C D"},
    {"cut utf-8 at the end", "A\xc3", "A untypable"},
    // Esc and Alt.
    {"lone Esc", "\x1b", "Esc"},
    {"Esc Esc", "\x1b\x1b", "Esc Esc"},
    {"Alt+letter", "\x1bx\x1bH", "Alt+x Alt+h"},
    {"Alt+digit is no key", "\x1b" "1", ""},
    {"Alt+Enter is no key", "\x1b\r", ""},
    {"Alt+Shift+O", "\x1bO", "Alt+o"},
    {"Alt+non-ASCII is no key", "\x1b\xc3\xa9x", "x"},
    // Cursor and editing keys, xterm normal and application mode, VT220, rxvt.
    {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", "Up Down Right Left"},
    {"application arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", "Up Down Right Left"},
    {"home and end", "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
     "Home End Home End Home End Home End"},
    {"editing keypad", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "Insert Delete PgUp PgDn"},
    {"shift tab", "\x1b[Z", "BackTab"},
    {"shifted moves still move", "\x1b[1;2C\x1b[3;2~\x1b[a\x1b[2$", "Right Delete Up Insert"},
    {"ctrl and alt moves are no keys", "\x1b[1;5C\x1b[1;8C\x1b[1;3A\x1bOa\x1b[5;5~", ""},
    {"keypad application keys", "\x1bOM\x1bOp\x1bOy\x1bOk\x1bOX", "Enter 0 9 + ="},
    // Function keys in every common form.
    {"F1-F4 xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", "F1 F2 F3 F4"},
    {"F1-F4 VT220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", "F1 F2 F3 F4"},
    {"F1-F5 Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", "F1 F2 F3 F4 F5"},
    {"F5-F12", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~", "F5 F6 F7 F8 F9 F10 F11 F12"},
    {"modified function keys are no keys", "\x1b[15;2~\x1b[1;5P\x1bO2P\x1b[17;3~", ""},
    // Sequences of keys this program does not have are ignored whole.
    {"menu key", "a\x1b[29~b", "a b"},
    {"F13 and begin", "a\x1b[25~\x1b[E\x1bOE" "b", "a b"},
    {"focus reports", "\x1b[I\x1b[O" "a", "a"},
    {"rxvt alt+arrow", "\x1b\x1b[A" "a", "a"},
    {"device reports", "\x1b[?1;2c\x1b[12;40R" "a", "a"},
    {"over-long sequence", "\x1b[" + std::string(60, '1') + "~a", "a"},
    {"sequence broken by a control", "\x1b[1\x1b[A", "Up"},
    {"cut sequence at the end", "a\x1b[1;", "a"},
    // Mouse, X10 and SGR.
    {"x10 click", "\x1b[M !!\x1b[M#!!", "press(1,1) release(1,1)"},
    {"x10 click at 80,25", "\x1b[M p9\x1b[M#p9", "press(25,80) release(25,80)"},
    {"x10 release after a right press", "\x1b[M\"!!\x1b[M#!!", ""},
    {"x10 wheel", "\x1b[M`%&\x1b[Ma%&", "wheel-up(6,5) wheel-down(6,5)"},
    {"x10 motion", "\x1b[M@%&", ""},
    {"sgr click", "\x1b[<0;12;3M\x1b[<0;12;3m", "press(3,12) release(3,12)"},
    {"sgr far cells", "\x1b[<0;300;200M", "press(200,300)"},
    {"sgr other buttons and wheel", "\x1b[<2;5;5M\x1b[<2;5;5m\x1b[<64;5;5M\x1b[<65;5;5M", "wheel-up(5,5) wheel-down(5,5)"},
    {"urxvt click", "\x1b[32;7;4M\x1b[35;7;4M", "press(4,7) release(4,7)"},
    // Bursts: everything in one read arrives, in order.
    {"burst of keys and clicks", "ab\x1b[M !!\x1b[M#!!\x1b[15~\x1bx\x1b",
     "a b press(1,1) release(1,1) F5 Alt+x Esc"},
    {"two clicks in one read", "\x1b[<0;3;1M\x1b[<0;3;1m\x1b[<0;9;1M\x1b[<0;9;1m",
     "press(1,3) release(1,3) press(1,9) release(1,9)"},
};

TEST(KeyDecoder, DecodesTheTableInOneRead) {
  for (const auto& c : kCases) EXPECT_EQ(decode(c.bytes), c.events) << c.name;
}

// However the bytes are split across reads (with no pause long enough to
// end a wait), the events are the same.
TEST(KeyDecoder, GivesTheSameEventsForEverySplit) {
  for (const auto& c : kCases) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      KeyDecoder d;
      std::vector<InputEvent> out;
      d.feed(c.bytes.substr(0, cut), out);
      d.feed(c.bytes.substr(cut), out);
      d.expire(out);
      EXPECT_EQ(describe(out), c.events) << c.name << ", cut after " << cut;
    }
    KeyDecoder d;
    std::vector<InputEvent> out;
    for (char b : c.bytes) d.feed(std::string(1, b), out);
    d.expire(out);
    EXPECT_EQ(describe(out), c.events) << c.name << ", byte by byte";
  }
}

TEST(KeyDecoder, ABegunSequenceWaitsAndALoneEscActsOnlyWhenTheWaitEnds) {
  KeyDecoder d;
  std::vector<InputEvent> out;
  d.feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.waiting());
  d.feed("[1", out);
  d.feed("7~", out);  // F6 split three ways is F6, not Esc and "[17~"
  EXPECT_EQ(describe(out), "F6");
  EXPECT_FALSE(d.waiting());

  out.clear();
  d.feed("\x1b", out);
  d.expire(out);
  d.feed("[17~", out);  // after the wait: Esc, then typed text
  EXPECT_EQ(describe(out), "Esc [ 1 7 ~");

  out.clear();
  d.feed("\x1b[M !", out);  // a mouse report cut short, then the wait ends
  EXPECT_TRUE(d.waiting());
  d.expire(out);
  d.feed("x", out);
  EXPECT_EQ(describe(out), "x");
}

TEST(KeyDecoder, LocaleTextIsReadInTheLocalesEncoding) {
  // The C locale is ASCII: a byte beyond it is refused alone and the rest of
  // the burst arrives.
  const std::string old = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C");
  EXPECT_EQ(decode("A\xe9" "BCD\x1b[A", KeyDecoder::Text::kLocale), "A untypable B C D Up");
  if (std::setlocale(LC_CTYPE, "C.UTF-8")) {
    EXPECT_EQ(decode("A\xc3\xa9" "B\xe2\x9c\x93\xe2\x82\xac", KeyDecoder::Text::kLocale), "A cp130 B untypable E U R");
  }
  std::setlocale(LC_CTYPE, old.c_str());
}

}  // namespace
}  // namespace brax
